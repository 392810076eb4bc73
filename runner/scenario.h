// Scenarios: a text of commands that plays a program as a user would, the
// one grammar of the headless runners, of the page's test mode and of the
// page's links, and the player that carries it out.
//
// Commands are separated by newlines or ';'; '#' starts a comment that runs
// to the end of its command; words are separated by spaces or tabs:
//   paint              invalidate the whole client area, with erase
//   tick N             exactly N timer messages; N is a count, or a time of
//                      the 64-a-second clock in hours, minutes and seconds,
//                      each part at most once and in that order (tick 45m,
//                      tick 1h30m, tick 90s)
//   left X Y           left button press at client coordinates
//   right X Y          right button press
//   key NAME [repeat]  a key press: space, left, right, up, down, f1 to f12,
//                      a letter, a digit, numpad0 to numpad9; shift+NAME
//                      with Shift held; repeat for the auto-repeat of a key
//                      held down
//   resize W H         new client size
//   snapshot FILE      the client area as a picture named FILE
//   record FILE [EVERY [SCALE]]
//                      from here on, the picture every EVERY ticks (4 unless
//                      given) is a frame of an animated GIF, each pixel a
//                      SCALE x SCALE square (1 unless given, 4 at most)
//   stop               end the clip; the end of the scenario does the same
// The whole text is checked before anything is played.
//
// A link is the part of a page's address after '#': a scenario of clicks,
// keys and ticks alone, percent-encoded, bounded in length and in ticks.
#ifndef RUNNER_SCENARIO_H
#define RUNNER_SCENARIO_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

namespace scenario {

enum class Op { Paint, Tick, Left, Right, Key, Resize, Snapshot, Record, Stop };

struct Command {
  Op op;
  int64_t a = 0, b = 0; // tick: count; left, right: x, y; key: its
                        // virtual-key code, and kKeyShift | kKeyRepeat;
                        // resize: width, height; record: every, scale
  std::string file;     // snapshot, record
};

constexpr int64_t kKeyShift = 1, kKeyRepeat = 2;

// Where a text is wrong: its line (from 1), the command as written, why.
struct Error {
  int line = 0;
  std::string command;
  std::string why;
};

// Parses TEXT into OUT (appended). On a fault returns false with ERROR set;
// OUT is then left as it was.
bool parse(const std::string &text, std::vector<Command> *out, Error *error);

// "scenario line N: 'COMMAND': WHY", as the runner reports it.
std::string error_text(const Error &error);

// One command as the text that parses back to it; ticks as a time when that
// is shorter and exact.
std::string format(const Command &c);

// The ticks the commands play.
uint64_t total_ticks(const std::vector<Command> &commands);

// ---- Links ----

// A link's fragment is at most this long, as written in the address, and
// plays at most this many ticks: three hours of the animation, so that a
// two-hour lesson, pauses included, fits with room to spare.
constexpr size_t kLinkMaxChars = 500000;
constexpr uint64_t kLinkMaxTicks = 3ull * 60 * 60 * 64;

enum class LinkFault {
  None,
  TooLong,      // more than kLinkMaxChars
  BadCharacter, // not a character of an address, a bad %-escape, or one
                // that stands for a control character or a non-ASCII byte
  BadCommand,   // a fault of the grammar (see `error`)
  NotInLink,    // a command a page does not record (files, paint, resize)
  TooManyTicks, // more than kLinkMaxTicks
};

// Reads the fragment FRAGMENT (without its '#') as written in an address.
// On a fault OUT is left empty and ERROR tells the command at fault.
LinkFault parse_link(const char *fragment, size_t length,
                     std::vector<Command> *out, Error *error);

// What is wrong with a link, in English, as the runner says it.
std::string link_fault_text(LinkFault fault, const Error &error);

// The fragment of a link that plays SCENARIO_TEXT: spaces as %20, and every
// character an address does not keep as it is %-escaped.
std::string link_fragment(const std::string &scenario_text);

// ---- Playing ----

// What a player acts on: each program's loop gives its own.
struct Stage {
  void *user;
  void (*button)(void *user, int button, int x, int y); // 0 left, 1 right
  void (*key)(void *user, int key, bool shift, bool repeat);
  void (*resize)(void *user, int width, int height);
  void (*paint)(void *user);
  void (*window_size)(void *user, int *width, int *height);
  void (*snapshot)(void *user, const std::string &file);
  // The clip of a record command, WIDTH x HEIGHT the largest the window
  // will be until its stop.
  void (*record)(void *user, const Command &c, int width, int height);
  void (*stop)(void *user);
};

struct Player {
  std::vector<Command> commands;
  size_t next = 0;
  uint64_t ticks_left = 0;    // of the tick command being played
  uint64_t ticks_to_play = 0; // of all commands not yet played, for progress
};

enum class Step {
  Acted, // input was given: the loop looks at its queues again
  Tick,  // let the clock run to the next timer: one timer message
  Done,  // nothing left to play
};

// Appends commands to play after those already there.
void player_add(Player *p, const std::vector<Command> &commands);

// Leaves nothing more to play.
void player_end(Player *p);

// Plays the next command, or the next tick of one, each time the program's
// loop would wait.
Step player_step(Player *p, const Stage &stage);

} // namespace scenario

#endif
