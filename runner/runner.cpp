// Plays a scenario against a program on the headless backend:
//   PROGRAM-runner [-e SCENARIO | FILE | -]
// The scenario is a list of commands separated by newlines or semicolons;
// '#' starts a comment that runs to the end of its command:
//   paint              invalidate the whole client area, with erase
//   tick N             exactly N timer messages
//   left X Y           left button press at client coordinates
//   right X Y          right button press
//   resize W H         new client size
//   snapshot FILE.png  write the client area
// The whole text is checked before anything is played. At its end the close
// box is pressed; the exit code is the program's, or 1 if a snapshot failed.
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>

#include "pf/testing.h"

namespace {

enum class Op { Paint, Tick, Left, Right, Resize, Snapshot };

struct Command {
  Op op;
  int64_t a = 0, b = 0;
  std::string file;
};

struct Syntax {
  const char *word;
  Op op;
  int nargs;
  bool file; // the single argument is a file name
  int64_t min, max;
};

// Ticks are counted in 64 bits; a click's coordinates are any 16-bit value,
// signed or not; a client size must be one the framebuffer can hold.
const Syntax kSyntax[] = {
    {"paint", Op::Paint, 0, false, 0, 0},
    {"tick", Op::Tick, 1, false, 0, INT64_MAX},
    {"left", Op::Left, 2, false, -32768, 65535},
    {"right", Op::Right, 2, false, -32768, 65535},
    {"resize", Op::Resize, 2, false, 0, 8192},
    {"snapshot", Op::Snapshot, 1, true, 0, 0},
};

bool parse_number(const std::string &s, int64_t min, int64_t max,
                  int64_t *out) {
  if (s.empty())
    return false;
  errno = 0;
  char *end = nullptr;
  long long v = strtoll(s.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < min || v > max)
    return false;
  *out = v;
  return true;
}

// Parses one command's words; on error returns false with a reason.
bool parse_command(const std::vector<std::string> &words, Command *cmd,
                   std::string *why) {
  for (const Syntax &s : kSyntax) {
    if (words[0] != s.word)
      continue;
    int given = (int)words.size() - 1;
    if (given != s.nargs) {
      *why = given < s.nargs ? "missing argument" : "extra argument";
      return false;
    }
    cmd->op = s.op;
    if (s.file) {
      cmd->file = words[1];
      return true;
    }
    int64_t *slots[2] = {&cmd->a, &cmd->b};
    for (int i = 0; i < s.nargs; i++)
      if (!parse_number(words[1 + i], s.min, s.max, slots[i])) {
        *why = "bad number '" + words[1 + i] + "' (expected " +
               std::to_string(s.min) + " to " + std::to_string(s.max) + ")";
        return false;
      }
    return true;
  }
  *why = "unknown command";
  return false;
}

bool parse_scenario(const std::string &text, std::vector<Command> *out) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    number++;
    std::istringstream pieces(line);
    std::string piece;
    while (std::getline(pieces, piece, ';')) {
      size_t hash = piece.find('#');
      if (hash != std::string::npos)
        piece.erase(hash);
      std::istringstream in(piece);
      std::vector<std::string> words{std::istream_iterator<std::string>(in),
                                     std::istream_iterator<std::string>()};
      if (words.empty())
        continue;
      Command cmd;
      std::string why;
      if (!parse_command(words, &cmd, &why)) {
        std::string shown = words[0];
        for (size_t i = 1; i < words.size(); i++)
          shown += " " + words[i];
        fprintf(stderr, "scenario line %d: '%s': %s\n", number, shown.c_str(),
                why.c_str());
        return false;
      }
      out->push_back(cmd);
    }
  }
  return true;
}

struct Player {
  std::vector<Command> commands;
  size_t next = 0;
  uint64_t ticks_left = 0;
  bool closed = false;
  bool snapshot_failed = false;
};

// Called each time the message loop has nothing left to do. Returning false
// lets the virtual clock run to the next timer, which delivers one tick.
bool play(void *user) {
  Player &p = *static_cast<Player *>(user);
  if (p.ticks_left > 0) {
    p.ticks_left--;
    return false;
  }
  while (p.next < p.commands.size()) {
    const Command &c = p.commands[p.next++];
    switch (c.op) {
    case Op::Paint:
      InvalidateRect(nullptr, nullptr, TRUE);
      return true;
    case Op::Tick:
      if (c.a == 0)
        continue;
      p.ticks_left = (uint64_t)c.a - 1;
      return false;
    case Op::Left:
    case Op::Right:
      pf::headless_push_button(c.op == Op::Left ? 0 : 1, (int)c.a, (int)c.b);
      return true;
    case Op::Resize:
      pf::headless_push_resize((int)c.a, (int)c.b);
      return true;
    case Op::Snapshot:
      if (!pf::headless_write_png(c.file.c_str()))
        p.snapshot_failed = true;
      continue;
    }
  }
  if (!p.closed) {
    p.closed = true;
    pf::headless_push_close();
    return true;
  }
  return false;
}

bool read_all(std::istream &in, std::string *out) {
  std::ostringstream buf;
  buf << in.rdbuf();
  *out = buf.str();
  return !in.bad();
}

struct Instance {
  int unused;
} g_instance;

} // namespace

int main(int argc, char **argv) {
  std::string text;
  if (argc == 3 && strcmp(argv[1], "-e") == 0) {
    text = argv[2];
  } else if (argc == 2 && strcmp(argv[1], "-") == 0) {
    if (!read_all(std::cin, &text)) {
      fprintf(stderr, "%s: cannot read the standard input\n", argv[0]);
      return 2;
    }
  } else if (argc == 2 && argv[1][0] != '-') {
    std::ifstream file(argv[1], std::ios::binary);
    if (!file || !read_all(file, &text)) {
      fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], strerror(errno));
      return 2;
    }
  } else if (argc != 1) {
    fprintf(stderr, "usage: %s [-e SCENARIO | FILE | -]\n", argv[0]);
    return 2;
  }

  static Player player;
  if (!parse_scenario(text, &player.commands))
    return 2;
  pf::headless_set_idle(play, &player);
  char command_line[] = "";
  int code = WinMain(reinterpret_cast<HINSTANCE>(&g_instance), nullptr,
                     command_line, SW_SHOWDEFAULT);
  if (code == 0 && player.snapshot_failed)
    code = 1;
  return code;
}
