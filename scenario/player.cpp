/*
 * Plays a queue of commands in small steps. player_add appends to the queue, and each player_step
 * call either hands out one tick or runs commands through the stage's callbacks until one gives
 * input, a tick is due or the queue is empty. The position and tick counts live in Player, between
 * calls.
 */
#include "player.h"

#include <algorithm>

namespace scenario {

void player_add(Player *p, const std::vector<Command> &commands) {
  p->commands.insert(p->commands.end(), commands.begin(), commands.end());
  uint64_t n = total_ticks(commands);
  // The sum stops at UINT64_MAX; the test subtracts first because the addition itself could wrap.
  p->ticks_to_play =
      n > UINT64_MAX - p->ticks_to_play ? UINT64_MAX : p->ticks_to_play + n;
}

void player_end(Player *p) {
  // The commands stay in the vector, so any added later still play from this position.
  p->next = p->commands.size();
  p->ticks_left = 0;
  p->ticks_to_play = 0;
}

Step player_step(Player *p, const Stage &stage) {
  if (p->ticks_left > 0) {
    p->ticks_left--;
    p->ticks_to_play--;
    return Step::Tick;
  }
  while (p->next < p->commands.size()) {
    const Command &c = p->commands[p->next++];
    switch (c.op) {
    case Op::Paint:
      stage.paint(stage.user);
      return Step::Acted;
    case Op::Tick:
      // A count of zero must not reach the subtraction below, which would wrap ticks_left.
      if (c.a == 0)
        continue;
      // This call delivers the first tick itself: tick 3 leaves 2 for the next two calls.
      p->ticks_left = (uint64_t)c.a - 1;
      p->ticks_to_play--;
      return Step::Tick;
    case Op::Left:
    case Op::Right:
      stage.button(stage.user, c.op == Op::Left ? 0 : 1, (int)c.a, (int)c.b);
      return Step::Acted;
    case Op::Key:
      stage.key(stage.user, (int)c.a, (c.b & kKeyShift) != 0,
                (c.b & kKeyRepeat) != 0);
      return Step::Acted;
    case Op::Resize:
      stage.resize(stage.user, (int)c.a, (int)c.b);
      return Step::Acted;
    case Op::Snapshot:
      stage.snapshot(stage.user, c.file);
      // Snapshot, record and stop give the program no input, so the same call goes on to the next
      // command.
      continue;
    case Op::Record: {
      // The clip is as large as the window will be until the matching stop.
      int width = 0, height = 0;
      stage.window_size(stage.user, &width, &height);
      for (size_t i = p->next; i < p->commands.size(); i++) {
        const Command &later = p->commands[i];
        if (later.op == Op::Stop)
          break;
        if (later.op == Op::Resize) {
          // Each side grows separately: a 200 x 120 window later resized to 300 x 100 gives a 300
          // x 120 clip.
          width = std::max(width, (int)later.a);
          height = std::max(height, (int)later.b);
        }
      }
      stage.record(stage.user, c, width, height);
      continue;
    }
    case Op::Stop:
      stage.stop(stage.user);
      continue;
    }
  }
  return Step::Done;
}

} // namespace scenario
