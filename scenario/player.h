// The player of a scenario (grammar.h): one command, or one tick of one, each
// time a program's loop would wait, acted on a stage that each loop gives.
#ifndef SCENARIO_PLAYER_H
#define SCENARIO_PLAYER_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "grammar.h"

namespace scenario {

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
