/*
 * Feeds the GIF encoder's output into a temporary file that gets its final name only when all
 * succeeds. The encoder writes through callbacks that receive the Clip as their user pointer. The
 * first write error stays in out.write_errno, which blocks later writes and makes whole_commit
 * discard the file.
 */
#include "clip.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

namespace {

bool file_write(void *user, const uint8_t *bytes, size_t n) {
  WholeFile *f = &static_cast<Clip *>(user)->out;
  if (f->write_errno != 0)
    return false;
  if (fwrite(bytes, 1, n, f->file) != n) {
    // Zero means no error here, so EIO stands in when errno was not set.
    f->write_errno = errno != 0 ? errno : EIO;
    return false;
  }
  return true;
}

// Leaves the file position just after the patched bytes, not back at the end.
bool file_patch(void *user, size_t offset, const uint8_t *bytes, size_t n) {
  WholeFile *f = &static_cast<Clip *>(user)->out;
  if (f->write_errno == 0 && (fseek(f->file, (long)offset, SEEK_SET) != 0 ||
                              fwrite(bytes, 1, n, f->file) != n))
    f->write_errno = errno != 0 ? errno : EIO;
  return f->write_errno == 0;
}

const char *file_failure(void *user) {
  const WholeFile &f = static_cast<Clip *>(user)->out;
  return f.write_errno != 0 ? strerror(f.write_errno) : nullptr;
}

} // namespace

bool clip_open(Clip *c, const char *path, int every, int scale, int width,
               int height) {
  c->every = every;
  // Tested before whole_open, so an empty window creates no temporary file.
  if (width <= 0 || height <= 0) {
    fprintf(stderr, "%s: the window is empty, nothing to record\n", path);
    return false;
  }
  if (!whole_open(&c->out, path))
    return false;
  const ClipSink sink = {c, file_write, file_patch, file_failure};
  if (!encoder_open(&c->encoder, sink, path, every, scale, width, height)) {
    clip_abandon(c);
    return false;
  }
  return true;
}

bool clip_frame(Clip *c, const uint32_t *pixels, int w, int h, uint64_t tick) {
  if (!encoder_frame(&c->encoder, pixels, w, h, tick)) {
    clip_abandon(c);
    return false;
  }
  return true;
}

bool clip_close(Clip *c, uint64_t end_tick) {
  if (!encoder_close(&c->encoder, end_tick)) {
    clip_abandon(c);
    return false;
  }
  // On failure whole_commit removes the temporary file itself.
  return whole_commit(&c->out);
}

void clip_abandon(Clip *c) {
  encoder_abandon(&c->encoder);
  whole_abandon(&c->out);
}
