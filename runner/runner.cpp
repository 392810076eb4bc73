// Plays a scenario against a program on the headless backend:
//   PROGRAM-runner [--print-link] [-e SCENARIO | --link ADDRESS
//                   | --link-file FILE | FILE | -]...
// (several sources play one after the other; a link's address, as a page
// gives it, plays what the page had done, read as a browser reads it; a
// link file holds one address, '-' the standard input). With --print-link
// nothing is played: the fragment of the link that plays the sources is
// printed, as the page's "Lien" writes it.
// The scenario's grammar is in scenario/grammar.h (and the README); its
// snapshots are PNG files and its clips GIF files. The whole text is checked
// before anything is played. At its end the close box is pressed; the exit code
// is the program's, or 1 if a snapshot or a clip failed. A clip that cannot be
// written stops the run there.
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>

#include "clip.h"
#include "grammar.h"
#include "layer_stage.h"
#include "links.h"
#include "pf/testing.h"
#include "player.h"
#include "snapshot.h"

namespace {

struct Runner {
  scenario::Player player;
  bool closed = false;
  bool snapshot_failed = false;
  bool recording = false;
  uint64_t clip_from = 0; // ticks delivered at the record command
  Clip clip;
  bool clip_failed = false;
};

Runner &runner_of(void *user) { return *static_cast<Runner *>(user); }

void on_snapshot(void *user, const std::string &file) {
  int w = 0, h = 0;
  const uint32_t *pixels = pf::window_pixels(&w, &h);
  if (!snapshot_write(file.c_str(), pixels, w, h))
    runner_of(user).snapshot_failed = true;
}

// A clip that cannot be written ends the run: what follows would be played
// for a clip that will not be there.
void stop_on_failed_clip(Runner &r) {
  r.recording = false;
  r.clip_failed = true;
  scenario::player_end(&r.player);
}

// Starts the clip of the record command C, the window's picture its first
// frame.
void on_record(void *user, const scenario::Command &c, int width, int height) {
  Runner &r = runner_of(user);
  r.clip_from = pf::ticks_delivered();
  if (!clip_open(&r.clip, c.file.c_str(), (int)c.a, (int)c.b, width, height)) {
    stop_on_failed_clip(r);
    return;
  }
  if (!layer_stage::clip_frame_at(&r.clip.encoder, r.clip_from, r.clip_from)) {
    clip_abandon(&r.clip);
    stop_on_failed_clip(r);
    return;
  }
  r.recording = true;
}

// After each tick delivered while recording: its frame, if it is one.
void observe(void *user, const pf::Delivered &d) {
  Runner &r = runner_of(user);
  if (d.kind != pf::Delivered::Tick || !r.recording)
    return;
  if (!layer_stage::clip_frame_at(&r.clip.encoder, r.clip_from, d.ticks)) {
    clip_abandon(&r.clip);
    stop_on_failed_clip(r);
  }
}

void on_stop(void *user) {
  Runner &r = runner_of(user);
  if (!r.recording)
    return; // the clip failed earlier
  r.recording = false;
  if (!clip_close(&r.clip, pf::ticks_delivered() - r.clip_from))
    stop_on_failed_clip(r);
}

// Called each time the message loop has nothing left to do. Idle::Tick lets
// the virtual clock run to the next timer, which delivers one tick.
pf::Idle play(void *user) {
  Runner &r = runner_of(user);
  const scenario::Stage stage =
      layer_stage::stage(&r, on_snapshot, on_record, on_stop);
  switch (scenario::player_step(&r.player, stage)) {
  case scenario::Step::Acted:
    return pf::Idle::Acted;
  case scenario::Step::Tick:
    return pf::Idle::Tick;
  case scenario::Step::Done:
    break;
  }
  on_stop(&r);
  if (!r.closed) {
    r.closed = true;
    pf::push_close();
    return pf::Idle::Acted;
  }
  return pf::Idle::Tick;
}

bool read_all(std::istream &in, std::string *out) {
  std::ostringstream buf;
  buf << in.rdbuf();
  *out = buf.str();
  return !in.bad();
}

// The whole of the file PATH, or of the standard input for "-"; false after
// saying why.
bool read_source(const char *program, const char *path, std::string *out) {
  if (strcmp(path, "-") == 0) {
    if (read_all(std::cin, out))
      return true;
    fprintf(stderr, "%s: cannot read the standard input\n", program);
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (file && read_all(file, out))
    return true;
  fprintf(stderr, "%s: %s: %s\n", program, path, strerror(errno));
  return false;
}

struct Instance {
  int unused;
} g_instance;

} // namespace

// A link's scenario: the fragment of ADDRESS, read as a page reads it, as
// lines of commands.
bool link_text(const std::string &address, std::string *text) {
  const std::string fragment = scenario::link_fragment_of(address);
  std::vector<scenario::Command> commands;
  scenario::Error error;
  scenario::LinkFault fault =
      scenario::parse_link(fragment.data(), fragment.size(), &commands, &error);
  if (fault != scenario::LinkFault::None) {
    fprintf(stderr, "link: %s\n",
            scenario::link_fault_text(fault, error).c_str());
    return false;
  }
  for (const scenario::Command &c : commands)
    *text += scenario::format(c) + "\n";
  return true;
}

// Prints the fragment of the link that plays COMMANDS, one command after the
// other separated by ';', once it reads back as a link.
int print_link(const std::vector<scenario::Command> &commands) {
  std::string line;
  for (const scenario::Command &c : commands)
    line += (line.empty() ? "" : ";") + scenario::format(c);
  const std::string fragment = scenario::link_fragment(line);
  std::vector<scenario::Command> back;
  scenario::Error error;
  scenario::LinkFault fault =
      scenario::parse_link(fragment.data(), fragment.size(), &back, &error);
  if (fault != scenario::LinkFault::None) {
    fprintf(stderr, "link: %s\n",
            scenario::link_fault_text(fault, error).c_str());
    return 2;
  }
  printf("%s\n", fragment.c_str());
  return 0;
}

int main(int argc, char **argv) {
  // The sources one after the other, as lines of one scenario.
  std::string text;
  bool link_only = false;
  for (int i = 1; i < argc; i++) {
    std::string piece;
    if (i == 1 && strcmp(argv[i], "--print-link") == 0) {
      link_only = true;
      continue;
    } else if (strcmp(argv[i], "-e") == 0 && i + 1 < argc) {
      piece = argv[++i];
    } else if (strcmp(argv[i], "--link") == 0 && i + 1 < argc) {
      if (!link_text(argv[++i], &piece))
        return 2;
    } else if (strcmp(argv[i], "--link-file") == 0 && i + 1 < argc) {
      std::string address;
      if (!read_source(argv[0], argv[++i], &address) ||
          !link_text(address, &piece))
        return 2;
    } else if (strcmp(argv[i], "-") == 0 || argv[i][0] != '-') {
      if (!read_source(argv[0], argv[i], &piece))
        return 2;
    } else {
      fprintf(stderr,
              "usage: %s [--print-link] [-e SCENARIO | --link ADDRESS | "
              "--link-file FILE | FILE | -]...\n",
              argv[0]);
      return 2;
    }
    if (!text.empty())
      text += "\n";
    text += piece;
  }

  static Runner runner;
  std::vector<scenario::Command> commands;
  scenario::Error error;
  if (!scenario::parse(text, &commands, &error)) {
    fprintf(stderr, "%s\n", scenario::error_text(error).c_str());
    return 2;
  }
  if (link_only)
    return print_link(commands);
  scenario::player_add(&runner.player, commands);
  pf::set_idle(play, &runner);
  pf::set_observer(observe, &runner);
  char command_line[] = "";
  int code = WinMain(reinterpret_cast<HINSTANCE>(&g_instance), nullptr,
                     command_line, SW_SHOWDEFAULT);
  if (code == 0 && (runner.snapshot_failed || runner.clip_failed))
    code = 1;
  return code;
}
