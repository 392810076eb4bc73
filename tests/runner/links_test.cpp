// The runner given a page's link through a file and through its standard
// input, as a page gives or a user pastes it: at the link's bounds, and
// wrapped over lines.
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "links.h"
#include "pf/pace.h"
#include "scratch.h"

namespace {

std::string read_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::string &path, const std::string &text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Runs the motor's runner in DIR with ARGS (a shell's words); its exit code.
int run(const Scratch &s, const std::string &args) {
  const std::string cmd = "cd '" + s.dir +
                          "' && '" RUNNER_DIR "/moteur-runner' " + args +
                          " 2>err.txt";
  const int status = system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A fragment of exactly N characters: the supply switched on, then ticks
// one or twelve at a time; its ticks in *TICKS.
std::string fragment_of_length(size_t n, uint64_t *ticks) {
  std::string f = "left%2020%2020;";
  *ticks = 0;
  // "tick%201;" is 9 characters, "tick%2012;" 10: 9a + 10b fills the rest.
  size_t rest = n - f.size(), tens = 0;
  while ((rest - 10 * tens) % 9 != 0)
    tens++;
  for (size_t i = 0; i < tens; i++, *ticks += 12)
    f += "tick%2012;";
  for (size_t i = 0; i < (rest - 10 * tens) / 9; i++, *ticks += 1)
    f += "tick%201;";
  return f;
}

// An address as a mail wraps it: a line every 76 characters, tabs before
// some, a newline at the end.
std::string wrapped(const std::string &address) {
  std::string out;
  for (size_t i = 0; i < address.size(); i += 76)
    out += address.substr(i, 76) + (i / 76 % 3 == 0 ? "\r\n\t" : "\n");
  return "  " + out;
}

TEST(RunnerLinks, AtTheBoundsThroughAFileAndTheStandardInput) {
  uint64_t ticks = 0;
  const std::string longest =
      fragment_of_length(scenario::kLinkMaxChars, &ticks);
  ASSERT_EQ(longest.size(), scenario::kLinkMaxChars);
  std::string hours; // three hours and one tick, a second at a time
  for (uint64_t s = 0; s < scenario::kLinkMaxTicks / pf::kTicksPerSecond; s++)
    hours += "tick%201s;";
  hours += "tick%201";
  const std::string page = "http://127.0.0.1:8000/moteur.html#";
  const struct {
    const char *name;
    std::string address;
    int code;
    std::string says; // on stderr, or empty when it plays
  } kCases[] = {
      {"the longest link", page + longest, 0, ""},
      {"the longest, wrapped", wrapped(page + longest), 0, ""},
      {"one character more", page + longest + ";", 2,
       "longer than " + std::to_string(scenario::kLinkMaxChars) +
           " characters"},
      {"three hours and a tick", page + hours, 2,
       "more than " + std::to_string(scenario::kLinkMaxTicks) + " ticks"},
  };
  Scratch s;
  // What the longest link plays: the same ticks as one command.
  ASSERT_EQ(run(s, "-e 'left 20 20; tick " + std::to_string(ticks) +
                       "; snapshot want.png'"),
            0);
  const std::string want = read_file(s / "want.png");
  ASSERT_FALSE(want.empty());
  for (const auto &c : kCases) {
    write_file(s / "link.txt", c.address);
    for (const char *how :
         {"--link-file link.txt", "--link-file - <link.txt"}) {
      unlink((s / "got.png").c_str());
      EXPECT_EQ(run(s, std::string(how) + " -e 'snapshot got.png'"), c.code)
          << c.name << ", " << how;
      const std::string err = read_file(s / "err.txt");
      if (!c.says.empty()) {
        EXPECT_NE(err.find(c.says), std::string::npos)
            << c.name << ", " << how << ": " << err;
        EXPECT_TRUE(read_file(s / "got.png").empty()) << c.name;
      } else {
        EXPECT_EQ(err, "") << c.name << ", " << how;
        EXPECT_TRUE(read_file(s / "got.png") == want) << c.name << ", " << how;
      }
    }
  }
}

TEST(RunnerLinks, AMissingLinkFileIsSaid) {
  Scratch s;
  EXPECT_EQ(run(s, "--link-file nowhere.txt"), 2);
  EXPECT_NE(read_file(s / "err.txt").find("nowhere.txt"), std::string::npos);
}

} // namespace
