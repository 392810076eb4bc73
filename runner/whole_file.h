// A file written whole or not at all: under a temporary name beside it, and
// renamed once complete, so that a failed write, a full disk or
// SIGINT/SIGTERM leave the file that was there and no partial one behind.
#ifndef RUNNER_WHOLE_FILE_H
#define RUNNER_WHOLE_FILE_H

#include <stdio.h>

#include <string>

struct WholeFile {
  std::string path, temp;
  FILE *file = nullptr;
  int write_errno = 0; // first failed write's errno, or 0
  int slot = -1;       // its place among the files an interruption removes
};

// Opens a temporary file for PATH. On failure, says why on stderr and
// returns false with nothing left on disk.
bool whole_open(WholeFile *f, const char *path);

// Flushes the file to the disk and gives it its name. On failure (or after
// a failed write), says why, removes it and returns false.
bool whole_commit(WholeFile *f);

// Removes the temporary file; the target is untouched.
void whole_abandon(WholeFile *f);

#endif
