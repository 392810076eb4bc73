// Plays a scenario against a program on the headless backend:
//   PROGRAM-runner [-e SCENARIO | FILE | -]
// The scenario is a list of commands separated by newlines or semicolons;
// '#' starts a comment that runs to the end of its command:
//   paint              invalidate the whole client area, with erase
//   tick N             exactly N timer messages
//   left X Y           left button press at client coordinates
//   right X Y          right button press
//   key NAME           a key press: space, left, right, up, down, f1 to f12,
//                      a letter or a digit; shift+NAME with Shift held
//   resize W H         new client size
//   snapshot FILE.png  write the client area
//   record FILE.gif [EVERY [SCALE]]
//                      from here on, the picture every EVERY ticks (4 unless
//                      given) is a frame of an animated GIF, each pixel a
//                      SCALE x SCALE square (1 unless given, 4 at most)
//   stop               end the clip and write it; the end of the scenario
//                      does the same
// The whole text is checked before anything is played. At its end the close
// box is pressed; the exit code is the program's, or 1 if a snapshot or a
// clip failed. A clip that cannot be written stops the run there.
#include <ctype.h>
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>

#include "clip.h"
#include "pf/testing.h"

namespace {

enum class Op { Paint, Tick, Left, Right, Key, Resize, Snapshot, Record, Stop };

struct Command {
  Op op;
  int64_t a = 0, b = 0; // a key: its virtual-key code, and Shift (0 or 1)
  std::string file;
};

struct Number {
  int64_t min, max, absent; // range, and the value when left out
};

struct Syntax {
  const char *word;
  Op op;
  int min_args, max_args;
  bool file; // the first argument is a file name
  Number numbers[2];
  bool key = false; // the argument is a key's name
};

// Ticks are counted in 64 bits; a click's coordinates are any 16-bit value,
// signed or not; a client size must be one the framebuffer can hold. A clip
// takes a frame every 2 ticks at most: shorter GIF delays than 2 hundredths
// are played as 10 by web browsers.
const Number kCoordinate = {-32768, 65535, 0};
const Number kSize = {0, 8192, 0};
const Syntax kSyntax[] = {
    {"paint", Op::Paint, 0, 0, false, {}},
    {"tick", Op::Tick, 1, 1, false, {{0, INT64_MAX, 0}}},
    {"left", Op::Left, 2, 2, false, {kCoordinate, kCoordinate}},
    {"right", Op::Right, 2, 2, false, {kCoordinate, kCoordinate}},
    {"key", Op::Key, 1, 1, false, {}, true},
    {"resize", Op::Resize, 2, 2, false, {kSize, kSize}},
    {"snapshot", Op::Snapshot, 1, 1, true, {}},
    {"record",
     Op::Record,
     1,
     3,
     true,
     {{2, kClipMaxEvery, 4}, {1, kClipMaxScale, 1}}},
    {"stop", Op::Stop, 0, 0, false, {}},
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

// A key's name as its virtual-key code and Shift; false for an unknown name.
bool parse_key(std::string name, int64_t *key, int64_t *shift) {
  for (char &c : name)
    c = (char)tolower((unsigned char)c);
  *shift = name.compare(0, 6, "shift+") == 0;
  if (*shift)
    name.erase(0, 6);
  static const struct {
    const char *name;
    int key;
  } kNamed[] = {{"space", VK_SPACE},
                {"left", VK_LEFT},
                {"up", VK_UP},
                {"right", VK_RIGHT},
                {"down", VK_DOWN}};
  for (const auto &k : kNamed)
    if (name == k.name) {
      *key = k.key;
      return true;
    }
  if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') ||
                           (name[0] >= '0' && name[0] <= '9'))) {
    *key = toupper((unsigned char)name[0]);
    return true;
  }
  int64_t f;
  if (name.size() >= 2 && name[0] == 'f' && isdigit((unsigned char)name[1]) &&
      parse_number(name.substr(1), 1, 12, &f)) {
    *key = VK_F1 + f - 1;
    return true;
  }
  return false;
}

// Parses one command's words; on error returns false with a reason.
bool parse_command(const std::vector<std::string> &words, Command *cmd,
                   std::string *why) {
  for (const Syntax &s : kSyntax) {
    if (words[0] != s.word)
      continue;
    int given = (int)words.size() - 1;
    if (given < s.min_args || given > s.max_args) {
      *why = given < s.min_args ? "missing argument" : "extra argument";
      return false;
    }
    cmd->op = s.op;
    if (s.key) {
      if (!parse_key(words[1], &cmd->a, &cmd->b)) {
        *why = "unknown key '" + words[1] + "'";
        return false;
      }
      return true;
    }
    int first = 1;
    if (s.file) {
      cmd->file = words[1];
      first = 2;
    }
    int64_t *slots[2] = {&cmd->a, &cmd->b};
    for (int i = 0; i < 2; i++) {
      const Number &n = s.numbers[i];
      *slots[i] = n.absent;
      size_t w = (size_t)(first + i);
      if (w < words.size() && !parse_number(words[w], n.min, n.max, slots[i])) {
        *why = "bad number '" + words[w] + "' (expected " +
               std::to_string(n.min) + " to " + std::to_string(n.max) + ")";
        return false;
      }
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
  int recording_since = 0; // line of the record command in effect, or 0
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
      bool ok = parse_command(words, &cmd, &why);
      if (ok && cmd.op == Op::Record && recording_since != 0) {
        ok = false;
        why = "a clip is already being recorded (since line " +
              std::to_string(recording_since) + ")";
      } else if (ok && cmd.op == Op::Stop && recording_since == 0) {
        ok = false;
        why = "no clip is being recorded";
      }
      if (ok && cmd.op == Op::Record)
        recording_since = number;
      if (ok && cmd.op == Op::Stop)
        recording_since = 0;
      if (!ok) {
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
  bool ticked = false; // the last call let one tick through
  bool closed = false;
  bool snapshot_failed = false;
  bool recording = false;
  uint64_t clip_ticks = 0; // ticks since the record command
  Clip clip;
  bool clip_failed = false;
};

// A clip that cannot be written ends the run: what follows would be played
// for a clip that will not be there.
void stop_on_failed_clip(Player &p) {
  p.recording = false;
  p.clip_failed = true;
  p.ticks_left = 0;
  p.next = p.commands.size();
}

// Starts the clip of the record command C, the window's picture its first
// frame. The clip is as large as the window will be until the matching stop.
void record(Player &p, const Command &c) {
  int w = 0, h = 0;
  const uint32_t *pixels = pf::headless_pixels(&w, &h);
  int width = w, height = h;
  for (size_t i = p.next; i < p.commands.size(); i++) {
    const Command &later = p.commands[i];
    if (later.op == Op::Stop)
      break;
    if (later.op == Op::Resize) {
      width = std::max(width, (int)later.a);
      height = std::max(height, (int)later.b);
    }
  }
  p.clip_ticks = 0;
  if (!clip_open(&p.clip, c.file.c_str(), (int)c.a, (int)c.b, width, height) ||
      !clip_frame(&p.clip, pixels, w, h, 0)) {
    stop_on_failed_clip(p);
    return;
  }
  p.recording = true;
}

// After each tick while recording: every EVERY-th picture is a frame.
void record_tick(Player &p) {
  p.clip_ticks++;
  if (p.clip_ticks % (uint64_t)p.clip.every != 0)
    return;
  int w = 0, h = 0;
  const uint32_t *pixels = pf::headless_pixels(&w, &h);
  if (!clip_frame(&p.clip, pixels, w, h, p.clip_ticks))
    stop_on_failed_clip(p);
}

void stop(Player &p) {
  if (!p.recording)
    return; // the clip failed earlier
  p.recording = false;
  if (!clip_close(&p.clip, p.clip_ticks))
    stop_on_failed_clip(p);
}

// Called each time the message loop has nothing left to do. Returning false
// lets the virtual clock run to the next timer, which delivers one tick.
bool play(void *user) {
  Player &p = *static_cast<Player *>(user);
  if (p.ticked) {
    p.ticked = false;
    if (p.recording)
      record_tick(p);
  }
  if (p.ticks_left > 0) {
    p.ticks_left--;
    p.ticked = true;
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
      p.ticked = true;
      return false;
    case Op::Left:
    case Op::Right:
      pf::headless_push_button(c.op == Op::Left ? 0 : 1, (int)c.a, (int)c.b);
      return true;
    case Op::Key:
      pf::headless_push_key((int)c.a, c.b != 0);
      return true;
    case Op::Resize:
      pf::headless_push_resize((int)c.a, (int)c.b);
      return true;
    case Op::Snapshot:
      if (!pf::headless_write_png(c.file.c_str()))
        p.snapshot_failed = true;
      continue;
    case Op::Record:
      record(p, c);
      continue;
    case Op::Stop:
      stop(p);
      continue;
    }
  }
  stop(p);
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
  if (code == 0 && (player.snapshot_failed || player.clip_failed))
    code = 1;
  return code;
}
