// The runner's files: PNG snapshots and animated GIF clips of its window.
//
// Each file is written under a temporary name beside it and renamed once
// complete: a failed write, a full disk or SIGINT/SIGTERM leave the file
// that was there and no partial one behind.
#ifndef RUNNER_CLIP_H
#define RUNNER_CLIP_H

#include <stdint.h>
#include <stdio.h>

#include <string>

#include "clip_encoder.h"

// A file being written whole or not at all.
struct WholeFile {
  std::string path, temp;
  FILE *file = nullptr;
  int write_errno = 0; // first failed write's errno, or 0
  int slot = -1;       // its place among the files an interruption removes
};

// Writes WIDTH x HEIGHT pixels (0x00RRGGBB, row after row) to PATH as an
// 8-bit RGB PNG. On failure, says why on stderr and returns false, the file
// that was there untouched.
bool snapshot_write(const char *path, const uint32_t *pixels, int width,
                    int height);

struct Clip {
  ClipEncoder encoder;
  WholeFile out;
  int every = 0;
};

// Starts a clip of WIDTH x HEIGHT window pixels at PATH (see encoder_open).
// On failure, says why on stderr and returns false with nothing left on
// disk.
bool clip_open(Clip *clip, const char *path, int every, int scale, int width,
               int height);

// Adds the window's picture shown from TICK on (see encoder_frame). On
// failure the clip is abandoned (see clip_abandon) and false returned.
bool clip_frame(Clip *clip, const uint32_t *pixels, int w, int h,
                uint64_t tick);

// Ends the clip at END_TICK and moves it to its name. On failure the clip is
// abandoned and false returned.
bool clip_close(Clip *clip, uint64_t end_tick);

// Removes the temporary file and frees everything; the target is untouched.
void clip_abandon(Clip *clip);

#endif
