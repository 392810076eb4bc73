// Animated GIF clips of a program's window, for slides and course pages,
// encoded with giflib into any sink of bytes (a file for the runner, the
// page's download for the browser).
//
// Each frame is the window's picture at a tick, exact: the programs draw with
// a few dozen colours and no smoothing, so every colour gets its own entry of
// the global colour table (a frame whose new colours no longer fit there
// carries its own table) and nothing is dithered. A frame stores only the
// rectangle that changed since the frame before, with the pixels that stay
// transparent, compressed by giflib. Frame delays are hundredths of a second
// rounded from the exact time of the ticks (pf/pace.h), so that the clip
// lasts as long as the ticks it shows; it loops forever. Browsers play a
// delay below 2 hundredths as 10: a last frame shorter than that is
// lengthened to 2 hundredths, taken from the frame before, so the total
// stays the time played. Frames go to the sink as they come: the encoder
// holds two pictures, whatever the length.
#ifndef SCENARIO_CLIP_ENCODER_H
#define SCENARIO_CLIP_ENCODER_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include <gif_lib.h>

#include "pf/pace.h"

// Where the bytes go. `write` appends; `patch` overwrites bytes written
// before, at the end of the clip: the global colour table, once all its
// colours are known (bytes kClipTableOffset to kClipTableOffset +
// kClipTableBytes), and the delay of the frame before the last, from
// ClipEncoder::last_delay_at on; `failure` says why the last call failed, or
// null. Each returns false on failure.
struct ClipSink {
  void *user;
  bool (*write)(void *user, const uint8_t *bytes, size_t n);
  bool (*patch)(void *user, size_t offset, const uint8_t *bytes, size_t n);
  const char *(*failure)(void *user);
};

// The global colour table follows the 6-byte signature and the 7-byte
// logical screen descriptor; it is written in full (256 entries) at the start
// and its colours filled in at the end.
constexpr size_t kClipTableOffset = 13;
constexpr size_t kClipTableBytes = 256 * 3;

// Colours of one table, 0x00RRGGBB, in order of first use: an index into it
// is the colour's in the GIF.
struct ClipPalette {
  std::vector<uint32_t> colours;
};

// The last frame encoded, written once its end time is known.
struct ClipFrame {
  bool pending = false;
  uint64_t start = 0;             // tick from which it is shown
  int x = 0, y = 0, w = 0, h = 0; // its rectangle, in window pixels
  std::vector<uint8_t> index;     // w * h colour indexes, row after row
  int transparent = -1;           // index of the pixels that stay, or -1
  int bits = 0;                   // bits per index (2 to 8)
  bool local = false; // indexes into `own` instead of the global table
  ClipPalette own;
};

struct ClipEncoder {
  ClipSink sink{};
  std::string name; // in messages
  GifFileType *gif = nullptr;
  bool sink_failed = false;
  int every = 0, scale = 1;
  int width = 0, height = 0;   // the clip's size, in window pixels
  std::vector<uint32_t> shown; // the picture as the frames so far leave it
  std::vector<uint32_t> next;  // the picture being added
  ClipPalette global;
  ClipFrame frame;
  uint64_t frames_written = 0;
  uint64_t bytes_written = 0; // bytes given to the sink so far
  long last_delay_at = -1;    // where the last written delay is in them
  int last_delay = 0;         // that delay, in hundredths
  std::vector<uint8_t> row;   // one scaled row of indexes
};

// The longest a frame may last: a hundred seconds.
constexpr int kClipMaxEvery = 100 * pf::kTicksPerSecond;
constexpr int kClipMaxScale = 4;

// Starts a clip of WIDTH x HEIGHT window pixels (the largest the window will
// be while recording; a smaller window leaves the rest of the picture dark),
// one frame every EVERY ticks, each pixel a SCALE x SCALE square. On failure,
// says why on stderr, after NAME, and returns false.
bool encoder_open(ClipEncoder *e, const ClipSink &sink, const char *name,
                  int every, int scale, int width, int height);

// Adds the window's picture (PIXELS, 0x00RRGGBB, W x H) shown from TICK on,
// counted from the start of the clip. A picture equal to the one before only
// lengthens it. On failure the clip is abandoned and false returned.
bool encoder_frame(ClipEncoder *e, const uint32_t *pixels, int w, int h,
                   uint64_t tick);

// Ends the clip at END_TICK. On failure the clip is abandoned and false
// returned.
bool encoder_close(ClipEncoder *e, uint64_t end_tick);

// Frees everything; the sink gets nothing more.
void encoder_abandon(ClipEncoder *e);

// Hundredths of a second from the clip's start to TICK, rounded to nearest.
uint64_t clip_hundredths(uint64_t tick);

#endif
