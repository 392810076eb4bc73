// A scenario as the input a real window is given through the X server, for
// the scripts that play scenes to a program in a window (the Windows build
// under Wine, the benchmarks): the text is read by the scenario grammar, and
// each command it may hold printed as one action a line:
//   click BUTTON X Y   a press of X's button 1 (left) or 3 (right) at client
//                      coordinates
//   key KEYSYM N       a key pressed, given N auto-repeats while held, then
//                      released; KEYSYM is the X name (shift+a, space, Right,
//                      F1, KP_0)
//   tick N             N ticks of the animation
// A window's own clock runs the ticks; the scripts wait for the picture
// instead. Files and window sizes are not the input of a window: a text with
// paint, resize, snapshot, record or stop is refused, and so is an
// auto-repeat of a key that is not held down (X gives the first press of a
// key as a press, never as a repeat).
//   scene-actions < SCENARIO
#include <stdio.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "grammar.h"

namespace {

// The X name of the key of command C, from the grammar's own name of it.
std::string keysym(const scenario::Command &c) {
  scenario::Command press = c;
  press.b &= ~scenario::kKeyRepeat;
  std::string name = scenario::format(press).substr(4); // after "key "
  std::string shift;
  if (name.compare(0, 6, "shift+") == 0) {
    shift = "shift+";
    name.erase(0, 6);
  }
  if (name.size() == 1 || name == "space")
    return shift + name; // a letter, a digit
  if (name[0] == 'f')
    return shift + "F" + name.substr(1); // f1 to f12
  if (name.compare(0, 6, "numpad") == 0)
    return shift + "KP_" + name.substr(6);
  name[0] = (char)(name[0] - 'a' + 'A'); // left, right, up, down
  return shift + name;
}

} // namespace

int main(int, char **argv) {
  std::ostringstream text;
  text << std::cin.rdbuf();
  std::vector<scenario::Command> commands;
  scenario::Error error;
  if (!scenario::parse(text.str(), &commands, &error)) {
    fprintf(stderr, "%s\n", scenario::error_text(error).c_str());
    return 2;
  }

  // A key's press is printed once its repeats are known: those that follow
  // it with only ticks between.
  std::vector<std::string> out;
  int held = -1;        // the line of the key held down, or -1
  int64_t held_key = 0; // its code and Shift
  int repeats = 0;
  auto release = [&] {
    if (held >= 0)
      out[held] += " " + std::to_string(repeats);
    held = -1;
    repeats = 0;
  };
  for (const scenario::Command &c : commands) {
    switch (c.op) {
    case scenario::Op::Tick:
      out.push_back("tick " + std::to_string(c.a));
      continue;
    case scenario::Op::Left:
    case scenario::Op::Right:
      release();
      out.push_back(std::string("click ") +
                    (c.op == scenario::Op::Left ? "1 " : "3 ") +
                    std::to_string(c.a) + " " + std::to_string(c.b));
      continue;
    case scenario::Op::Key: {
      const int64_t key = c.a * 2 + (c.b & scenario::kKeyShift);
      if (c.b & scenario::kKeyRepeat) {
        if (held < 0 || key != held_key) {
          fprintf(stderr, "%s: '%s': an auto-repeat of a key not held down\n",
                  argv[0], scenario::format(c).c_str());
          return 2;
        }
        repeats++;
        continue;
      }
      release();
      held = (int)out.size();
      held_key = key;
      out.push_back("key " + keysym(c));
      continue;
    }
    case scenario::Op::Paint:
    case scenario::Op::Resize:
    case scenario::Op::Snapshot:
    case scenario::Op::Record:
    case scenario::Op::Stop:
      break;
    }
    fprintf(stderr, "%s: '%s' is not the input of a window\n", argv[0],
            scenario::format(c).c_str());
    return 2;
  }
  release();
  for (const std::string &line : out)
    printf("%s\n", line.c_str());
  return 0;
}
