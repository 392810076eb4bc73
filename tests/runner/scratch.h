// A fresh folder for a test that runs the runners, removed with what it
// holds at the end of the test.
#ifndef TESTS_RUNNER_SCRATCH_H
#define TESTS_RUNNER_SCRATCH_H

#include <stdlib.h>

#include <string>

#include <gtest/gtest.h>

struct Scratch {
  std::string dir;
  Scratch() {
    char templ[] = "/tmp/runner_test.XXXXXX";
    dir = mkdtemp(templ);
  }
  ~Scratch() {
    std::string cmd = "rm -rf '" + dir + "'";
    EXPECT_EQ(system(cmd.c_str()), 0);
  }
  std::string operator/(const std::string &name) const {
    return dir + "/" + name;
  }
};

#endif
