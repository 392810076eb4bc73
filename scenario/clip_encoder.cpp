#include "clip_encoder.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "pf/pace.h"

namespace {

// A GIF delay is 16 bits of hundredths.
constexpr uint64_t kMaxDelay = 65535;
// The shortest delay browsers play as written: less is played as 10.
constexpr int kMinDelay = 2;
// Colours of the global table: one of its 256 entries is kept for the
// transparent index.
constexpr int kMaxColours = 255;
// Shown where the clip is larger than the window, after it shrank.
constexpr uint32_t kDesk = 0x000000;
constexpr int kGlobalTableEntries = (int)kClipTableBytes / 3;
// Stands for the pixels that stay while a frame is mapped, until the
// transparent index is known: no colour has it, as tables hold 255 at most.
constexpr uint8_t kKept = 255;

// ---- Palettes ----

void palette_reset(ClipPalette *p) { p->colours.clear(); }

// The colour's index, adding it if there is room; -1 when the table is full.
// A table holds 255 colours at most, and a frame looks a colour up only where
// a run of one colour starts.
int palette_index(ClipPalette *p, uint32_t rgb) {
  std::vector<uint32_t> &c = p->colours;
  auto found = std::find(c.begin(), c.end(), rgb);
  if (found != c.end())
    return (int)(found - c.begin());
  if ((int)c.size() >= kMaxColours)
    return -1;
  c.push_back(rgb);
  return (int)c.size() - 1;
}

// Forgets the colours after the first N.
void palette_truncate(ClipPalette *p, size_t n) { p->colours.resize(n); }

// Bits per index for indexes 0 to LAST.
int index_bits(int last) {
  int bits = 2; // the least a GIF's code size may be
  while ((1 << bits) <= last)
    bits++;
  return bits;
}

// ---- Writing ----

int write_out(GifFileType *gif, const GifByteType *bytes, int len) {
  ClipEncoder *c = static_cast<ClipEncoder *>(gif->UserData);
  if (c->sink_failed)
    return 0;
  if (!c->sink.write(c->sink.user, bytes, (size_t)len)) {
    c->sink_failed = true;
    return 0;
  }
  c->bytes_written += (uint64_t)len;
  return len;
}

void say_failed(const ClipEncoder &c, const char *why) {
  fprintf(stderr, "%s: %s\n", c.name.c_str(), why);
}

// Reports a giflib or sink failure; the sink's reason says more than giflib.
bool failed(ClipEncoder *c, int gif_error) {
  const char *sink_why = c->sink.failure(c->sink.user);
  if (c->sink_failed && sink_why)
    say_failed(*c, sink_why);
  else {
    const char *why = GifErrorString(gif_error);
    say_failed(*c, why ? why : "cannot write GIF");
  }
  encoder_abandon(c);
  return false;
}

ColorMapObject *make_map(const ClipPalette &p, int bits) {
  std::vector<GifColorType> colours((size_t)1 << bits, GifColorType{0, 0, 0});
  for (size_t i = 0; i < p.colours.size(); i++)
    colours[i] = GifColorType{(GifByteType)(p.colours[i] >> 16),
                              (GifByteType)(p.colours[i] >> 8),
                              (GifByteType)p.colours[i]};
  return GifMakeMapObject(1 << bits, colours.data());
}

// The pending frame's delay if it is shown until END_TICK.
int frame_delay(const ClipEncoder &c, uint64_t end_tick) {
  return (int)(clip_hundredths(end_tick) - clip_hundredths(c.frame.start));
}

// Writes the pending frame, shown for DELAY hundredths.
bool write_frame(ClipEncoder *c, int delay) {
  ClipFrame &f = c->frame;
  GifFileType *gif = c->gif;
  GraphicsControlBlock gcb;
  gcb.DisposalMode = DISPOSE_DO_NOT;
  gcb.UserInputFlag = false;
  gcb.DelayTime = delay;
  gcb.TransparentColor =
      f.transparent < 0 ? NO_TRANSPARENT_COLOR : f.transparent;
  GifByteType ext[4];
  EGifGCBToExtension(&gcb, ext);
  // The extension block is '!', its code, its length, then the packed
  // fields before the delay's two bytes.
  c->last_delay_at = (long)c->bytes_written + 4;
  c->last_delay = delay;
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_ERROR)
    return failed(c, gif->Error);

  ColorMapObject *own = nullptr;
  if (f.local) {
    own = make_map(f.own, f.bits);
    if (!own)
      return failed(c, E_GIF_ERR_NOT_ENOUGH_MEM);
  } else {
    // The code size of a frame follows the colours in use so far, not the
    // global table's 256 entries: giflib takes it from the map's depth.
    gif->SColorMap->BitsPerPixel = f.bits;
  }
  int s = c->scale;
  int ok =
      EGifPutImageDesc(gif, f.x * s, f.y * s, f.w * s, f.h * s, false, own);
  GifFreeMapObject(own);
  if (ok == GIF_ERROR)
    return failed(c, gif->Error);
  c->row.resize((size_t)f.w * s);
  for (int y = 0; y < f.h; y++) {
    uint8_t *in = f.index.data() + (size_t)y * f.w;
    uint8_t *row = in;
    if (s > 1) {
      row = c->row.data();
      for (int x = 0; x < f.w; x++)
        for (int k = 0; k < s; k++)
          row[x * s + k] = in[x];
    }
    for (int k = 0; k < s; k++)
      if (EGifPutLine(gif, row, f.w * s) == GIF_ERROR)
        return failed(c, gif->Error);
  }
  if (c->sink_failed)
    return failed(c, E_GIF_ERR_WRITE_FAILED);
  c->frames_written++;
  f.pending = false;
  return true;
}

// Makes the pending frame a single pixel that stays, to carry on a picture
// that lasts longer than one GIF delay holds.
void hold_frame(ClipEncoder *c, uint64_t tick) {
  ClipFrame &f = c->frame;
  f.pending = true;
  f.start = tick;
  f.x = f.y = 0;
  f.w = f.h = 1;
  f.local = false;
  f.transparent = (int)c->global.colours.size();
  f.bits = index_bits(f.transparent);
  f.index.assign(1, (uint8_t)f.transparent);
}

// Encodes the rectangle X, Y, W x H of c->next as the pending frame; pixels
// equal in c->shown are transparent unless FULL.
bool encode_frame(ClipEncoder *c, int x0, int y0, int w, int h, bool full,
                  uint64_t tick) {
  ClipFrame &f = c->frame;
  f.pending = true;
  f.start = tick;
  f.x = x0;
  f.y = y0;
  f.w = w;
  f.h = h;
  f.index.resize((size_t)w * h);

  // The global table first; a frame whose new colours do not fit there gets
  // its own table, and the global one stays as it was.
  size_t before = c->global.colours.size();
  bool fits = true;
  for (int pass = 0; pass < 2; pass++) {
    ClipPalette *p = pass == 0 ? &c->global : &f.own;
    if (pass == 1)
      palette_reset(p);
    bool any_kept = false, room = true;
    uint32_t last_rgb = 0xFFFFFFFFu;
    int last_index = 0;
    for (int y = 0; y < h && room; y++) {
      size_t at = (size_t)(y0 + y) * c->width + x0;
      const uint32_t *px = c->next.data() + at;
      const uint32_t *was = c->shown.data() + at;
      uint8_t *out = f.index.data() + (size_t)y * w;
      for (int x = 0; x < w; x++) {
        if (!full && px[x] == was[x]) {
          out[x] = kKept;
          any_kept = true;
          continue;
        }
        if (px[x] != last_rgb) {
          int i = palette_index(p, px[x]);
          if (i < 0) {
            room = false;
            break;
          }
          last_rgb = px[x];
          last_index = i;
        }
        out[x] = (uint8_t)last_index;
      }
    }
    if (!room) {
      if (pass == 0) {
        palette_truncate(&c->global, before);
        fits = false;
        continue;
      }
      fprintf(stderr,
              "%s: the frame at tick %llu changes more than %d colours at "
              "once, more than a GIF frame holds exactly\n",
              c->name.c_str(), (unsigned long long)tick, kMaxColours);
      encoder_abandon(c);
      return false;
    }
    f.local = !fits;
    int n = (int)p->colours.size();
    f.transparent = any_kept ? n : -1;
    f.bits = index_bits(any_kept ? n : std::max(n - 1, 0));
    if (any_kept && n != kKept)
      std::replace(f.index.begin(), f.index.end(), kKept, (uint8_t)n);
    break;
  }
  return true;
}

// The smallest rectangle holding every pixel where c->next and c->shown
// differ; false when none does.
bool changed_rect(const ClipEncoder &c, int *x0, int *y0, int *w, int *h) {
  size_t row_bytes = (size_t)c.width * sizeof(uint32_t);
  auto row_of = [&](const std::vector<uint32_t> &v, int y) {
    return v.data() + (size_t)y * c.width;
  };
  int top = 0, bottom = c.height - 1;
  while (top < c.height &&
         memcmp(row_of(c.next, top), row_of(c.shown, top), row_bytes) == 0)
    top++;
  if (top == c.height)
    return false;
  while (memcmp(row_of(c.next, bottom), row_of(c.shown, bottom), row_bytes) ==
         0)
    bottom--;
  int left = c.width, right = -1;
  for (int y = top; y <= bottom; y++) {
    const uint32_t *a = row_of(c.next, y), *b = row_of(c.shown, y);
    for (int x = 0; x < left; x++)
      if (a[x] != b[x]) {
        left = x;
        break;
      }
    for (int x = c.width - 1; x > right; x--)
      if (a[x] != b[x]) {
        right = x;
        break;
      }
  }
  *x0 = left;
  *y0 = top;
  *w = right - left + 1;
  *h = bottom - top + 1;
  return true;
}

} // namespace

uint64_t clip_hundredths(uint64_t tick) {
  const uint64_t second = pf::kTicksPerSecond;
  return (tick * 100 + second / 2) / second;
}

bool encoder_open(ClipEncoder *c, const ClipSink &sink, const char *name,
                  int every, int scale, int width, int height) {
  c->sink = sink;
  c->name = name;
  c->sink_failed = false;
  c->every = every;
  c->scale = scale;
  c->width = width;
  c->height = height;
  c->frames_written = 0;
  c->bytes_written = 0;
  c->last_delay_at = -1;
  c->last_delay = 0;
  c->frame = ClipFrame{};
  palette_reset(&c->global);
  if (width <= 0 || height <= 0) {
    say_failed(*c, "the window is empty, nothing to record");
    return false;
  }
  int error = 0;
  c->gif = EGifOpen(c, write_out, &error);
  if (!c->gif)
    return failed(c, error);
  EGifSetGifVersion(c->gif, true);
  std::vector<GifColorType> none(kGlobalTableEntries, GifColorType{0, 0, 0});
  ColorMapObject *table = GifMakeMapObject(kGlobalTableEntries, none.data());
  if (!table)
    return failed(c, E_GIF_ERR_NOT_ENOUGH_MEM);
  int ok =
      EGifPutScreenDesc(c->gif, width * scale, height * scale, 8, 0, table);
  GifFreeMapObject(table);
  if (ok == GIF_ERROR)
    return failed(c, c->gif->Error);
  // Loop forever.
  const GifByteType netscape[] = "NETSCAPE2.0";
  const GifByteType loop[] = {1, 0, 0};
  if (EGifPutExtensionLeader(c->gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(c->gif, 11, netscape) == GIF_ERROR ||
      EGifPutExtensionBlock(c->gif, 3, loop) == GIF_ERROR ||
      EGifPutExtensionTrailer(c->gif) == GIF_ERROR)
    return failed(c, c->gif->Error);
  if (c->sink_failed)
    return failed(c, E_GIF_ERR_WRITE_FAILED);

  c->shown.assign((size_t)width * height, kDesk);
  c->next.assign((size_t)width * height, kDesk);
  return true;
}

bool encoder_frame(ClipEncoder *c, const uint32_t *pixels, int w, int h,
                   uint64_t tick) {
  int cw = std::min(w, c->width), ch = std::min(h, c->height);
  for (int y = 0; y < c->height; y++) {
    uint32_t *out = c->next.data() + (size_t)y * c->width;
    int copied = y < ch && pixels ? cw : 0;
    if (copied > 0)
      memcpy(out, pixels + (size_t)y * w, (size_t)copied * sizeof(uint32_t));
    std::fill(out + copied, out + c->width, kDesk);
  }

  int x0, y0, rw, rh;
  bool first = !c->frame.pending && c->frames_written == 0;
  if (first) {
    x0 = y0 = 0;
    rw = c->width;
    rh = c->height;
  } else if (!changed_rect(*c, &x0, &y0, &rw, &rh)) {
    // The same picture: the pending frame lasts longer, unless the next
    // frame's time could no longer fit its delay.
    ClipFrame &f = c->frame;
    if (clip_hundredths(tick + c->every) - clip_hundredths(f.start) >
        kMaxDelay) {
      if (!write_frame(c, frame_delay(*c, tick)))
        return false;
      hold_frame(c, tick);
    }
    return true;
  }
  if (c->frame.pending && !write_frame(c, frame_delay(*c, tick)))
    return false;
  if (!encode_frame(c, x0, y0, rw, rh, first, tick))
    return false;
  c->shown.swap(c->next);
  return true;
}

bool encoder_close(ClipEncoder *c, uint64_t end_tick) {
  // A frame taken at the very end is never seen, unless it is the only one.
  // A last frame too short for browsers borrows from the frame before, whose
  // delay is rewritten once the GIF is complete.
  long shorten_at = -1; // where the frame before's delay is, if it changes
  int shortened = 0;
  if (c->frame.pending &&
      (c->frame.start < end_tick || c->frames_written == 0)) {
    int delay = frame_delay(*c, end_tick);
    int borrowed = kMinDelay - delay;
    if (borrowed > 0 && c->frames_written > 0 &&
        c->last_delay - borrowed >= kMinDelay) {
      shorten_at = c->last_delay_at;
      shortened = c->last_delay - borrowed;
      delay = kMinDelay;
    }
    if (!write_frame(c, delay))
      return false;
  }
  int error = 0;
  int ok = EGifCloseFile(c->gif, &error);
  c->gif = nullptr;
  if (ok == GIF_ERROR || c->sink_failed)
    return failed(c, error);

  // The global table's colours, now that all are known.
  std::vector<uint8_t> table(kClipTableBytes, 0);
  for (size_t i = 0; i < c->global.colours.size(); i++) {
    table[3 * i] = (uint8_t)(c->global.colours[i] >> 16);
    table[3 * i + 1] = (uint8_t)(c->global.colours[i] >> 8);
    table[3 * i + 2] = (uint8_t)c->global.colours[i];
  }
  const uint8_t delay_bytes[2] = {(uint8_t)(shortened & 0xFF),
                                  (uint8_t)(shortened >> 8)};
  if (!c->sink.patch(c->sink.user, kClipTableOffset, table.data(),
                     table.size()) ||
      (shorten_at >= 0 &&
       !c->sink.patch(c->sink.user, (size_t)shorten_at, delay_bytes, 2))) {
    c->sink_failed = true;
    return failed(c, E_GIF_ERR_WRITE_FAILED);
  }
  c->shown = std::vector<uint32_t>();
  c->next = std::vector<uint32_t>();
  return true;
}

void encoder_abandon(ClipEncoder *c) {
  if (c->gif) {
    EGifCloseFile(c->gif, nullptr);
    c->gif = nullptr;
  }
  c->frame = ClipFrame{};
  c->shown = std::vector<uint32_t>();
  c->next = std::vector<uint32_t>();
}
