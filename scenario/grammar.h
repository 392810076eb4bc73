// Scenarios: a text of commands that plays a program as a user would, the
// one grammar of the headless runners, of the page's test mode and of the
// page's links (links.h); player.h carries it out.
//
// Commands are separated by newlines or ';'; '#' starts a comment that runs
// to the end of its command; words are separated by spaces or tabs:
//   paint              invalidate the whole client area, with erase
//   tick N             exactly N timer messages; N is a count, or a time of
//                      the clock's time (pf/pace.h) in hours, minutes and
//                      seconds, each part at most once and in that order (tick
//                      45m, tick 1h30m, tick 90s)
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
#ifndef SCENARIO_GRAMMAR_H
#define SCENARIO_GRAMMAR_H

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

} // namespace scenario

#endif
