// What the module does for the page besides running the program: it plays
// scenarios (the test mode's runner scenarios, and links, which replay a
// lesson at full speed), records everything done on the page so far as a
// scenario for the page's links, and encodes the page's clips with the
// runner's encoder. The page (web/page/) calls the exports below and gets
// the results through the imports of module "pf".
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include <windows.h>

#include "clavier.h"
#include "clip_encoder.h"
#include "commandes.h"
#include "etat_en_mots.h"
#include "grammar.h"
#include "layer_stage.h"
#include "links.h"
#include "pf/pace.h"
#include "pf/web.h"
#include "player.h"

#define PF_IMPORT(name) __attribute__((import_module("pf"), import_name(#name)))
#define PF_EXPORT(name) extern "C" __attribute__((export_name(#name)))

extern "C" {
// Everything given to play has been played.
PF_IMPORT(played) void pf_js_played();
// A scenario's snapshot: the window's pixels (0x00RRGGBB) under a name.
PF_IMPORT(snapshot)
void pf_js_snapshot(const char *name, int length, const uint32_t *pixels,
                    int width, int height);
// The clip's next bytes; bytes already given, overwritten; the clip's end,
// complete or failed, and whether it stopped at its longest.
PF_IMPORT(clip_data) void pf_js_clip_data(const uint8_t *bytes, int n);
PF_IMPORT(clip_patch)
void pf_js_clip_patch(int offset, const uint8_t *bytes, int n);
PF_IMPORT(clip_end)
void pf_js_clip_end(const char *name, int length, int ok, int longest);
}

namespace {

using scenario::Command;
using scenario::Op;

// A clip of the page: a frame every 4th tick, at most 10 minutes of the
// animation; its bytes go to the page in pieces of kClipPiece.
constexpr int kClipEvery = 4;
constexpr uint64_t kClipMaxTicks = 10 * 60 * pf::kTicksPerSecond;
constexpr size_t kClipPiece = 64 * 1024;
// Playing gives the page a moment at least this often (microseconds), so
// that it shows its progress and takes input.
constexpr int64_t kPlayStretch = 40000;
// The page's clock is looked at every this many steps of a player.
constexpr int kStepsBetweenClocks = 128;

struct Page {
  bool test_mode = false;   // the clock stays virtual for good
  std::vector<char> buffer; // where the page writes a text to play
  std::string result;       // what the last export returns as text

  scenario::Player player;
  bool playing = false;
  uint64_t play_total = 0; // ticks given to play since it started
  int64_t stretch_start = 0;
  int steps = 0;

  // Everything done so far, as a scenario: the commands, and the count of
  // ticks delivered (pf::ticks_delivered) at the last of them.
  std::string done;
  uint64_t ticks_at_last = 0;
  bool done_too_long = false; // past what a link holds: no longer kept

  ClipEncoder clip;
  bool recording = false;
  uint64_t clip_from = 0; // ticks delivered when it started
  std::string clip_name;
  std::vector<uint8_t> clip_bytes; // not yet given to the page
  size_t clip_given = 0;           // bytes the page has
  bool clip_closing = false;
} g_page;

// ---- Everything done so far ----

Command command(Op op, int64_t a, int64_t b) {
  Command c;
  c.op = op;
  c.a = a;
  c.b = b;
  return c;
}

// A command done after TICKS ticks delivered.
void add_done(const Command &c, uint64_t ticks) {
  Page &p = g_page;
  if (p.done_too_long)
    return;
  if (ticks > p.ticks_at_last) {
    p.done += scenario::format(
                  command(Op::Tick, (int64_t)(ticks - p.ticks_at_last), 0)) +
              ";";
    p.ticks_at_last = ticks;
  }
  p.done += scenario::format(c) + ";";
  // Spaces become three characters in the link: past this, no link holds
  // it whatever the rest.
  if (p.done.size() > scenario::kLinkMaxChars) {
    p.done_too_long = true;
    p.done = std::string();
  }
}

// ---- The page's clips ----

// The bytes go to the page a piece at a time, all but those from the last
// frame's delay on, which the end of the clip may rewrite (the table, in
// the first piece, the page rewrites itself).
bool clip_write(void *, const uint8_t *bytes, size_t n) {
  Page &p = g_page;
  p.clip_bytes.insert(p.clip_bytes.end(), bytes, bytes + n);
  if (p.clip_closing || p.clip_bytes.size() < kClipPiece)
    return true;
  size_t give = p.clip_bytes.size();
  if (p.clip.last_delay_at >= 0)
    give = std::min(give, (size_t)p.clip.last_delay_at - p.clip_given);
  if (give > 0) {
    pf_js_clip_data(p.clip_bytes.data(), (int)give);
    p.clip_given += give;
    p.clip_bytes.erase(p.clip_bytes.begin(), p.clip_bytes.begin() + give);
  }
  return true;
}

bool clip_patch(void *, size_t offset, const uint8_t *bytes, size_t n) {
  Page &p = g_page;
  for (size_t i = 0; i < n; i++) {
    size_t at = offset + i;
    if (at >= p.clip_given && at - p.clip_given < p.clip_bytes.size())
      p.clip_bytes[at - p.clip_given] = bytes[i];
    else if (at >= p.clip_given)
      return false;
  }
  if (offset < p.clip_given) {
    size_t given = std::min(n, p.clip_given - offset);
    pf_js_clip_patch((int)offset, bytes, (int)given);
  }
  return true;
}

const char *clip_failure(void *) { return nullptr; }

bool clip_start(const std::string &name, int every, int scale, int width,
                int height) {
  Page &p = g_page;
  if (p.recording)
    return false;
  p.clip_bytes.clear();
  p.clip_given = 0;
  p.clip_name = name;
  p.clip_from = pf::ticks_delivered();
  const ClipSink sink = {&p, clip_write, clip_patch, clip_failure};
  if (!encoder_open(&p.clip, sink, name.empty() ? "clip" : name.c_str(), every,
                    scale, width, height) ||
      !layer_stage::clip_frame_at(&p.clip, p.clip_from, p.clip_from))
    return false;
  p.recording = true;
  return true;
}

void clip_stop(bool longest) {
  Page &p = g_page;
  if (!p.recording)
    return;
  p.recording = false;
  p.clip_closing = true;
  bool ok = encoder_close(&p.clip, pf::ticks_delivered() - p.clip_from);
  p.clip_closing = false;
  if (ok && !p.clip_bytes.empty())
    pf_js_clip_data(p.clip_bytes.data(), (int)p.clip_bytes.size());
  p.clip_bytes = std::vector<uint8_t>();
  pf_js_clip_end(p.clip_name.data(), (int)p.clip_name.size(), ok ? 1 : 0,
                 longest ? 1 : 0);
}

// After each tick while recording: its frame, if it is one.
void clip_tick(uint64_t ticks) {
  Page &p = g_page;
  if (!layer_stage::clip_frame_at(&p.clip, p.clip_from, ticks)) {
    p.recording = false;
    p.clip_bytes = std::vector<uint8_t>();
    pf_js_clip_end(p.clip_name.data(), (int)p.clip_name.size(), 0, 0);
    return;
  }
  if (ticks - p.clip_from >= kClipMaxTicks)
    clip_stop(true);
}

// ---- What the loop delivers ----

void observe(void *, const pf::Delivered &in) {
  switch (in.kind) {
  case pf::Delivered::Tick:
    if (g_page.recording)
      clip_tick(in.ticks);
    return;
  case pf::Delivered::Button:
    add_done(command(in.button == 0 ? Op::Left : Op::Right, in.x, in.y),
             in.ticks);
    return;
  case pf::Delivered::Key:
    add_done(command(Op::Key, in.key,
                     (in.shift ? scenario::kKeyShift : 0) |
                         (in.repeat ? scenario::kKeyRepeat : 0)),
             in.ticks);
    return;
  }
}

// ---- Playing ----

void on_snapshot(void *, const std::string &name) {
  int w = 0, h = 0;
  const uint32_t *pixels = pf::window_pixels(&w, &h);
  pf_js_snapshot(name.data(), (int)name.size(), pixels, w, h);
}
void on_record(void *, const Command &c, int width, int height) {
  clip_start(c.file, (int)c.a, (int)c.b, width, height);
}
void on_stop(void *) { clip_stop(false); }

const scenario::Stage kStage =
    layer_stage::stage(nullptr, on_snapshot, on_record, on_stop);

void finish_playing() {
  Page &p = g_page;
  p.playing = false;
  p.player = scenario::Player{};
  p.play_total = 0;
  pf::web_hold_display(false);
  if (!p.test_mode)
    pf::web_set_virtual_clock(false);
  pf_js_played();
}

pf::Idle idle(void *) {
  Page &p = g_page;
  if (!p.playing)
    return pf::Idle::Wait;
  if (++p.steps >= kStepsBetweenClocks) {
    p.steps = 0;
    int64_t now = pf::web_real_now();
    if (now - p.stretch_start >= kPlayStretch) {
      p.stretch_start = now;
      return pf::Idle::Yield;
    }
  }
  switch (scenario::player_step(&p.player, kStage)) {
  case scenario::Step::Acted:
    return pf::Idle::Acted;
  case scenario::Step::Tick:
    return pf::Idle::Tick;
  case scenario::Step::Done:
    break;
  }
  finish_playing();
  return pf::Idle::Acted; // the picture shown again, if it was held
}

void start_playing(const std::vector<Command> &commands) {
  Page &p = g_page;
  scenario::player_add(&p.player, commands);
  p.play_total += scenario::total_ticks(commands);
  if (p.playing)
    return;
  p.playing = true;
  p.stretch_start = pf::web_real_now();
  pf::web_set_virtual_clock(true);
}

struct Hooks {
  Hooks() {
    pf::set_idle(idle, nullptr);
    pf::set_observer(observe, nullptr);
  }
} g_hooks;

} // namespace

// ---- Exports ----

// Room for a text of N bytes that the page writes before pf_play.
PF_EXPORT(pf_buffer) char *pf_buffer(int n) {
  g_page.buffer.resize(n > 0 ? (size_t)n : 1);
  return g_page.buffer.data();
}

// What the last export left as text (an error, a link).
PF_EXPORT(pf_result) const char *pf_result() { return g_page.result.data(); }
PF_EXPORT(pf_result_length) int pf_result_length() {
  return (int)g_page.result.size();
}

// The program's state in words as the result: short French sentences, one a
// line, in Latin-1. Returns their length.
PF_EXPORT(pf_state_words) int pf_state_words() {
  g_page.result = EtatEnMots();
  return (int)g_page.result.size();
}

// The program's click targets as the result, one a line: the letter, the
// line of the state in words that tells the target's state, 1 if a right
// click on it does anything (else 0), and what the target is (Latin-1), a
// tab between each. Returns their count.
PF_EXPORT(pf_targets) int pf_targets() {
  Page &p = g_page;
  p.result.clear();
  for (int i = 0; i < CLAVIER.nombre; i++) {
    const ToucheCible &c = CLAVIER.cibles[i];
    p.result += c.lettre;
    p.result += "\t" + std::to_string(c.phrase) +
                (c.droit ? "\t1\t" : "\t0\t") + c.role + "\n";
  }
  return CLAVIER.nombre;
}

// What the picture's colours mean as the result (Latin-1, a sentence a
// line). Returns its length.
PF_EXPORT(pf_colours) int pf_colours() {
  g_page.result = CLAVIER.couleurs;
  return (int)g_page.result.size();
}

// The test mode: the clock stays virtual; called before pf_main.
PF_EXPORT(pf_set_test_mode) void pf_set_test_mode() {
  g_page.test_mode = true;
  pf::web_set_virtual_clock(true);
}

// Plays the N bytes of the buffer after what is being played: as a runner
// scenario (LINK 0), or as a link's fragment (LINK 1), with nothing shown
// until it is played. Returns 0, or the fault: for a scenario 1 with the
// runner's message as the result; for a link the scenario::LinkFault with
// the command at fault as the result.
PF_EXPORT(pf_play) int pf_play(int n, int link) {
  Page &p = g_page;
  std::vector<Command> commands;
  scenario::Error error;
  p.result.clear();
  const size_t length = n > 0 ? (size_t)n : 0;
  if (link) {
    scenario::LinkFault f =
        scenario::parse_link(p.buffer.data(), length, &commands, &error);
    if (f != scenario::LinkFault::None) {
      p.result = error.command;
      return (int)f;
    }
    pf::web_hold_display(true);
  } else if (!scenario::parse(std::string(p.buffer.data(), length), &commands,
                              &error)) {
    p.result = scenario::error_text(error);
    return 1;
  }
  start_playing(commands);
  return 0;
}

// How much of what is being played has been, from 0 to 1.
PF_EXPORT(pf_progress) double pf_progress() {
  const Page &p = g_page;
  if (!p.playing || p.play_total == 0)
    return 1;
  return 1 - (double)p.player.ticks_to_play / (double)p.play_total;
}

// The link's fragment for everything done so far, as the result. Returns 0,
// or the fault that keeps a link from holding it (scenario::LinkFault).
PF_EXPORT(pf_link) int pf_link() {
  Page &p = g_page;
  p.result.clear();
  if (p.done_too_long)
    return (int)scenario::LinkFault::TooLong;
  const uint64_t ticks = pf::ticks_delivered();
  if (ticks > scenario::kLinkMaxTicks)
    return (int)scenario::LinkFault::TooManyTicks;
  std::string text = p.done;
  if (ticks > p.ticks_at_last) {
    text += scenario::format(
        command(Op::Tick, (int64_t)(ticks - p.ticks_at_last), 0));
  } else if (!text.empty()) {
    text.pop_back(); // the last ';'
  }
  p.result = scenario::link_fragment(text);
  if (p.result.size() > scenario::kLinkMaxChars) {
    p.result.clear();
    return (int)scenario::LinkFault::TooLong;
  }
  return 0;
}

// A link's bounds: its length in characters, its time in seconds.
PF_EXPORT(pf_link_max_chars) int pf_link_max_chars() {
  return (int)scenario::kLinkMaxChars;
}
PF_EXPORT(pf_link_max_seconds) int pf_link_max_seconds() {
  return (int)(scenario::kLinkMaxTicks / pf::kTicksPerSecond);
}

// Starts the page's clip of what the window shows from now on; 0 when it
// cannot start (one is being recorded, no window).
PF_EXPORT(pf_clip_start) int pf_clip_start() {
  int w = 0, h = 0;
  pf::window_pixels(&w, &h);
  return clip_start("", kClipEvery, 1, w, h) ? 1 : 0;
}

// Ends the clip; the page gets it through clip_end.
PF_EXPORT(pf_clip_stop) void pf_clip_stop() { clip_stop(false); }

// The longest clip, in seconds of the animation.
PF_EXPORT(pf_clip_max_seconds) int pf_clip_max_seconds() {
  return (int)(kClipMaxTicks / pf::kTicksPerSecond);
}

// The timer messages delivered so far, and how many come in a second.
PF_EXPORT(pf_ticks) double pf_ticks() { return (double)pf::ticks_delivered(); }
PF_EXPORT(pf_ticks_per_second) int pf_ticks_per_second() {
  return pf::kTicksPerSecond;
}

// The window's pixels (0x00RRGGBB, row after row) and their size; null and
// 0 without a window.
PF_EXPORT(pf_pixels) const uint32_t *pf_pixels() {
  int w, h;
  return pf::window_pixels(&w, &h);
}
PF_EXPORT(pf_width) int pf_width() {
  int w, h;
  pf::window_pixels(&w, &h);
  return w;
}
PF_EXPORT(pf_height) int pf_height() {
  int w, h;
  pf::window_pixels(&w, &h);
  return h;
}

// The pace, for the page's buttons: 1 when paused, plus 2 in slow motion.
PF_EXPORT(pf_pace) int pf_pace() {
  return (en_pause ? 1 : 0) | (au_ralenti ? 2 : 0);
}

// The link faults as the page's texts name them, as JSON ended by a zero
// byte.
PF_EXPORT(pf_link_faults) const char *pf_link_faults() {
  using scenario::LinkFault;
  static char text[128];
  snprintf(text, sizeof text,
           "{\"TooLong\":%d,\"BadCharacter\":%d,\"BadCommand\":%d,"
           "\"NotInLink\":%d,\"TooManyTicks\":%d}",
           (int)LinkFault::TooLong, (int)LinkFault::BadCharacter,
           (int)LinkFault::BadCommand, (int)LinkFault::NotInLink,
           (int)LinkFault::TooManyTicks);
  return text;
}
