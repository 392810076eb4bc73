// The runner's clips: the encoder's animated GIF (clip_encoder.h) into a
// file written whole or not at all (whole_file.h).
#ifndef RUNNER_CLIP_H
#define RUNNER_CLIP_H

#include <stdint.h>

#include "clip_encoder.h"
#include "whole_file.h"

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
