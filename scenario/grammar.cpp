/*
 * Turns scenario text into commands and commands back into text, both driven by one table of
 * words, argument counts and number ranges. parse cuts the text into lines, then into pieces at
 * ';', and passes the words of each piece to parse_command, which finds the table row and fills in
 * the operation, file name and the two values a and b. The first fault stops the parse with a
 * line, a command and a reason, which error_text joins into a message. format reads the same rows
 * the other way round, and total_ticks adds up the time a list of commands takes.
 */
#include "grammar.h"

#include <windows.h>

#include "clip_encoder.h"
#include "pf/pace.h"

namespace scenario {

namespace {

struct Number {
  int64_t min, max, absent; // range, and the value when left out
};

struct Syntax {
  const char *word;
  Op op;
  int min_args, max_args;
  bool file; // the first argument is a file name
  // The numbers come after the file name if there is one, and max_args counts both. An entry left
  // as {} has 0 for its absent value, so a slot the command does not use is set to 0.
  Number numbers[2];
  bool key; // the arguments are a key's name and `repeat`
};

// Ticks are counted in 64 bits; a click's coordinates are any 16-bit value,
// signed or not; a client size must be one the framebuffer can hold. A clip
// takes a frame every 2 ticks at most: shorter GIF delays than 2 hundredths
// are played as 10 by web browsers.
const Number kCoordinate = {-32768, 65535, 0};
const Number kSize = {0, 8192, 0};
const Number kTicks = {0, INT64_MAX, 0};
const Syntax kSyntax[] = {
    {"paint", Op::Paint, 0, 0, false, {}, false},
    {"tick", Op::Tick, 1, 1, false, {kTicks}, false},
    {"left", Op::Left, 2, 2, false, {kCoordinate, kCoordinate}, false},
    {"right", Op::Right, 2, 2, false, {kCoordinate, kCoordinate}, false},
    {"key", Op::Key, 1, 2, false, {}, true},
    {"resize", Op::Resize, 2, 2, false, {kSize, kSize}, false},
    {"snapshot", Op::Snapshot, 1, 1, true, {}, false},
    {"record",
     Op::Record,
     1,
     3,
     true,
     {{2, kClipMaxEvery, 4}, {1, kClipMaxScale, 1}},
     false},
    {"stop", Op::Stop, 0, 0, false, {}, false},
};

// An operation without a row in the table gets the first row, paint, so the reference returned is
// valid whatever the argument.
const Syntax &syntax_of(Op op) {
  for (const Syntax &s : kSyntax)
    if (s.op == op)
      return s;
  return kSyntax[0];
}

// Decimal digits with an optional sign, within 64 bits.
bool parse_integer(const std::string &s, size_t from, size_t to, int64_t *out) {
  bool negative = false;
  if (from < to && (s[from] == '-' || s[from] == '+')) {
    negative = s[from] == '-';
    from++;
  }
  if (from == to)
    return false;
  int64_t v = 0;
  for (size_t i = from; i < to; i++) {
    if (s[i] < '0' || s[i] > '9')
      return false;
    int d = s[i] - '0';
    // Tested before multiplying, as signed overflow is undefined. With v = 922337203685477580 a
    // digit 7 passes and gives INT64_MAX, while a digit 8 lowers the limit to 922337203685477579
    // and is refused. The sign is applied last, so INT64_MIN itself is not accepted.
    if (v > (INT64_MAX - d) / 10)
      return false;
    v = v * 10 + d;
  }
  *out = negative ? -v : v;
  return true;
}

// A count of ticks, or a time in hours, minutes and seconds (each part at
// most once, in that order, without a sign).
bool parse_ticks(const std::string &s, int64_t *out) {
  // A last character that is a digit means a plain count, so "1h30" is refused by parse_integer at
  // the 'h'. An empty string skips this branch and fails at the end, where nothing has been read.
  if (!s.empty() && s.back() >= '0' && s.back() <= '9')
    return parse_integer(s, 0, s.size(), out) && *out >= 0;
  const char kUnits[] = {'h', 'm', 's'};
  const int64_t kSeconds[] = {3600, 60, 1};
  int64_t seconds = 0;
  size_t at = 0;
  int unit = 0;
  while (at < s.size()) {
    size_t end = at;
    while (end < s.size() && s[end] >= '0' && s[end] <= '9')
      end++;
    // Each part needs digits followed by a letter. At most 9 digits keep v * 3600 far inside 64
    // bits, and mean that the parse_integer call below cannot fail.
    if (end == at || end == s.size() || end - at > 9)
      return false;
    // Units are searched forward only, which enforces their order and forbids repeats while
    // letting some be left out. "1h30m" gives 3600 + 1800 = 5400 seconds; in "1m1h" the search for
    // 'h' starts at 's' and runs out.
    while (unit < 3 && s[end] != kUnits[unit])
      unit++;
    if (unit == 3)
      return false;
    int64_t v = 0;
    parse_integer(s, at, end, &v);
    seconds += v * kSeconds[unit++];
    at = end + 1;
  }
  if (at == 0)
    return false;
  *out = seconds * pf::kTicksPerSecond;
  return true;
}

bool parse_number(const std::string &s, const Number &n, bool ticks,
                  int64_t *out) {
  int64_t v = 0;
  if (!(ticks ? parse_ticks(s, &v) : parse_integer(s, 0, s.size(), &v)))
    return false;
  if (v < n.min || v > n.max)
    return false;
  *out = v;
  return true;
}

// Keys by name, besides letters, digits and function keys.
const struct {
  const char *name;
  int key;
} kNamedKeys[] = {{"space", VK_SPACE},
                  {"left", VK_LEFT},
                  {"up", VK_UP},
                  {"right", VK_RIGHT},
                  {"down", VK_DOWN}};
const char kNumpad[] = "numpad";
const int kFunctionKeys = 12;

// A key's name as its virtual-key code and Shift; false for an unknown name.
bool parse_key(std::string name, int64_t *key, int64_t *flags) {
  for (char &c : name)
    if (c >= 'A' && c <= 'Z')
      c = (char)(c - 'A' + 'a');
  *flags = name.compare(0, 6, "shift+") == 0 ? kKeyShift : 0;
  // Only one prefix is removed, so "shift+shift+a" ends up as an unknown name. Case was folded
  // beforehand, so "Shift+A" works too.
  if (*flags)
    name.erase(0, 6);
  for (const auto &k : kNamedKeys)
    if (name == k.name) {
      *key = k.key;
      return true;
    }
  // Letters are stored in upper case because virtual-key codes for letters are the upper-case
  // ASCII values; 'a' (0x61) would be VK_NUMPAD1. A lone "f" is taken here as the letter, before
  // function keys are tried.
  if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') ||
                           (name[0] >= '0' && name[0] <= '9'))) {
    *key = name[0] >= 'a' ? name[0] - 'a' + 'A' : name[0];
    return true;
  }
  const size_t n = sizeof kNumpad - 1;
  if (name.size() == n + 1 && name.compare(0, n, kNumpad) == 0 &&
      name[n] >= '0' && name[n] <= '9') {
    *key = VK_NUMPAD0 + (name[n] - '0');
    return true;
  }
  int64_t f = 0;
  // parse_integer accepts a sign, so "f+5" has to be ruled out separately.
  if (name.size() >= 2 && name[0] == 'f' &&
      parse_integer(name, 1, name.size(), &f) && name[1] != '+' &&
      name[1] != '-' && f >= 1 && f <= kFunctionKeys) {
    *key = VK_F1 + f - 1;
    return true;
  }
  return false;
}

// A key's name as parse_key reads it.
std::string key_name(int64_t key, int64_t flags) {
  std::string name = flags & kKeyShift ? "shift+" : "";
  for (const auto &k : kNamedKeys)
    if (key == k.key)
      return name + k.name;
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
    return name + (char)(key >= 'A' ? key - 'A' + 'a' : key);
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9)
    return name + kNumpad + (char)('0' + key - VK_NUMPAD0);
  // Whatever matched nothing above is taken to be a function key, so the key must be one that
  // parse_key can produce.
  return name + "f" + std::to_string(key - VK_F1 + 1);
}

// Parses one command's words; on a fault returns false with a reason.
bool parse_command(const std::vector<std::string> &words, Command *cmd,
                   std::string *why) {
  // Expects at least one word. On failure cmd may already be partly filled, so the caller must
  // discard it.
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
      if (given == 2 && words[2] != "repeat") {
        *why = "'" + words[2] + "' where only 'repeat' may follow a key";
        return false;
      }
      if (given == 2)
        cmd->b |= kKeyRepeat;
      return true;
    }
    int first = 1;
    if (s.file) {
      cmd->file = words[1];
      first = 2;
    }
    // Both slots are filled whatever was given: "record a.gif 10" sets a to 10 from words[2] and b
    // to 1, its absent value. Only tick accepts times such as "2m".
    int64_t *slots[2] = {&cmd->a, &cmd->b};
    for (int i = 0; i < 2; i++) {
      const Number &n = s.numbers[i];
      *slots[i] = n.absent;
      size_t w = (size_t)(first + i);
      if (w < words.size() &&
          !parse_number(words[w], n, s.op == Op::Tick, slots[i])) {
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

// '\r' counts as a space so that lines ending in CRLF parse like the others; '\n' never gets this
// far, since parse splits on it.
bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::vector<std::string> words_of(const std::string &piece) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < piece.size()) {
    while (i < piece.size() && is_space(piece[i]))
      i++;
    size_t start = i;
    while (i < piece.size() && !is_space(piece[i]))
      i++;
    if (i > start)
      words.push_back(piece.substr(start, i - start));
  }
  return words;
}

// A time for N ticks when it is exact and shorter than the count.
std::string ticks_text(int64_t n) {
  std::string count = std::to_string(n);
  if (n <= 0 || n % pf::kTicksPerSecond != 0)
    return count;
  int64_t s = n / pf::kTicksPerSecond;
  std::string t;
  if (s >= 3600)
    t += std::to_string(s / 3600) + "h";
  if (s % 3600 >= 60)
    t += std::to_string(s % 3600 / 60) + "m";
  if (s % 60 != 0)
    t += std::to_string(s % 60) + "s";
  // On equal length the plain count wins. For 5400 seconds' worth of ticks the time is "1h30m", as
  // parts that are zero are left out.
  return t.size() < count.size() ? t : count;
}

} // namespace

bool parse(const std::string &text, std::vector<Command> *out, Error *error) {
  std::vector<Command> commands;
  int number = 0;
  int recording_since = 0; // line of the record command in effect, or 0
  size_t line_start = 0;
  // The test is <= so that a last line without a newline, or an empty text, still gets its pass;
  // line_start then becomes size + 1 and ends the loop.
  while (line_start <= text.size()) {
    size_t line_end = text.find('\n', line_start);
    if (line_end == std::string::npos)
      line_end = text.size();
    number++;
    size_t piece_start = line_start;
    while (piece_start <= line_end) {
      size_t piece_end = text.find(';', piece_start);
      if (piece_end == std::string::npos || piece_end > line_end)
        piece_end = line_end;
      std::string piece = text.substr(piece_start, piece_end - piece_start);
      piece_start = piece_end + 1;
      // The piece was already cut at ';', so a comment runs to the next ';' or the end of the
      // line, whichever comes first.
      size_t hash = piece.find('#');
      if (hash != std::string::npos)
        piece.erase(hash);
      std::vector<std::string> words = words_of(piece);
      if (words.empty())
        continue;
      Command cmd;
      std::string why;
      bool ok = parse_command(words, &cmd, &why);
      // Record and stop must alternate, starting with record. A clip still open at the end of the
      // text is accepted.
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
        error->line = number;
        error->command = words[0];
        for (size_t i = 1; i < words.size(); i++)
          error->command += " " + words[i];
        error->why = why;
        return false;
      }
      commands.push_back(cmd);
    }
    line_start = line_end + 1;
  }
  // Reached only when every command is good, so a failed parse leaves the caller's list as it was;
  // a successful one appends to it.
  out->insert(out->end(), commands.begin(), commands.end());
  return true;
}

std::string error_text(const Error &e) {
  return "scenario line " + std::to_string(e.line) + ": '" + e.command +
         "': " + e.why;
}

std::string format(const Command &c) {
  const Syntax &s = syntax_of(c.op);
  std::string t = s.word;
  if (s.file)
    t += " " + c.file;
  if (c.op == Op::Tick)
    return t + " " + ticks_text(c.a);
  if (c.op == Op::Key)
    return t + " " + key_name(c.a, c.b) + (c.b & kKeyRepeat ? " repeat" : "");
  const int64_t values[2] = {c.a, c.b};
  // Values left out in the source are written in full: "record a.gif" comes back as "record a.gif
  // 4 1".
  for (int i = 0; i < s.max_args - (s.file ? 1 : 0); i++)
    t += " " + std::to_string(values[i]);
  return t;
}

// The sum stops at UINT64_MAX instead of wrapping: two ticks of INT64_MAX still fit, a third
// reaches the limit.
uint64_t total_ticks(const std::vector<Command> &commands) {
  uint64_t n = 0;
  for (const Command &c : commands)
    if (c.op == Op::Tick)
      n = (uint64_t)c.a > UINT64_MAX - n ? UINT64_MAX : n + (uint64_t)c.a;
  return n;
}

} // namespace scenario
