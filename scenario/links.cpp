/*
 * Turns scenario text into the fragment of a page's address and back. Going in, link_fragment_of
 * cuts the fragment out of an address as typed, and parse_link checks its length, decodes it, runs
 * the grammar over it, then checks the kinds of command and the tick total, stopping at the first
 * fault. Going out, link_fragment escapes a text. No state is kept between calls.
 */
#include "links.h"

namespace scenario {

namespace {

// The commands a page records, which a link may hold; not files, paint or
// resize.
bool in_link(Op op) {
  // There is no default case, so a compiler that warns about unhandled enumerators points here
  // when Op gains one.
  switch (op) {
  case Op::Tick:
  case Op::Left:
  case Op::Right:
  case Op::Key:
    return true;
  case Op::Paint:
  case Op::Resize:
  case Op::Snapshot:
  case Op::Record:
  case Op::Stop:
    return false;
  }
  return false;
}

// Characters that an address keeps as they are in its fragment, besides
// letters and digits; '%' starts an escape.
bool kept_in_fragment(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
      (c >= '0' && c <= '9'))
    return true;
  const char *kMarks = "-._~!$&'()*+,;=:@/?";
  for (const char *m = kMarks; *m; m++)
    if (c == (unsigned char)*m)
      return true;
  return false;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// The fragment's text; false on a character outside an address, a bad
// escape, or an escape of a control character or a non-ASCII byte (a
// newline aside, which separates commands like ';').
bool decode_fragment(const char *f, size_t n, std::string *out) {
  out->clear();
  out->reserve(n);
  for (size_t i = 0; i < n; i++) {
    unsigned char c = (unsigned char)f[i];
    if (c == '%') {
      // Both digits must lie within the n characters: with n = 3, an escape at i = 0 passes, while
      // one at i = 1 is refused before f[3] is read.
      if (i + 2 >= n)
        return false;
      int hi = hex_value(f[i + 1]), lo = hex_value(f[i + 2]);
      if (hi < 0 || lo < 0)
        return false;
      // For example %3B gives 3 * 16 + 11 = 59, a ';'. The decoded byte is not put to
      // kept_in_fragment, which is how a space (%20) gets through.
      c = (unsigned char)(hi * 16 + lo);
      if ((c < 0x20 && c != '\n') || c >= 0x7F)
        return false;
      i += 2;
    } else if (!kept_in_fragment(c)) {
      return false;
    }
    out->push_back((char)c);
  }
  return true;
}

} // namespace

std::string link_fragment_of(const std::string &address) {
  size_t begin = 0, end = address.size();
  while (begin < end && (unsigned char)address[begin] <= 0x20)
    begin++;
  while (end > begin && (unsigned char)address[end - 1] <= 0x20)
    end--;
  static const char kHex[] = "0123456789ABCDEF";
  std::string fragment;
  bool in_fragment = false;
  for (size_t i = begin; i < end; i++) {
    const unsigned char c = (unsigned char)address[i];
    if (c == '\t' || c == '\n' || c == '\r')
      continue;
    if (!in_fragment) {
      in_fragment = c == '#';
      continue;
    }
    // A '%' passes unchanged, so escapes already in the address are not escaped twice. A second
    // '#' passes too, and parse_link then answers BadCharacter.
    if (c < 0x20 || c >= 0x7F || c == ' ' || c == '"' || c == '<' || c == '>' ||
        c == '`') {
      fragment.push_back('%');
      fragment.push_back(kHex[c >> 4]);
      fragment.push_back(kHex[c & 15]);
    } else {
      fragment.push_back((char)c);
    }
  }
  return fragment;
}

LinkFault parse_link(const char *fragment, size_t length,
                     std::vector<Command> *out, Error *error) {
  out->clear();
  *error = Error{};
  // The length is that of the escaped form, where %20 counts as three characters, and it is tested
  // before any decoding work.
  if (length > kLinkMaxChars)
    return LinkFault::TooLong;
  std::string text;
  if (!decode_fragment(fragment, length, &text))
    return LinkFault::BadCharacter;
  // Commands gather in a local vector and reach OUT only by the final swap, so a late fault still
  // leaves OUT empty.
  std::vector<Command> commands;
  if (!parse(text, &commands, error))
    return LinkFault::BadCommand;
  for (const Command &c : commands)
    if (!in_link(c.op)) {
      // Only the command is filled in here; link_fault_text needs nothing else for this fault.
      error->command = format(c);
      return LinkFault::NotInLink;
    }
  if (total_ticks(commands) > kLinkMaxTicks)
    return LinkFault::TooManyTicks;
  out->swap(commands);
  return LinkFault::None;
}

std::string link_fault_text(LinkFault fault, const Error &error) {
  switch (fault) {
  case LinkFault::None:
    break;
  case LinkFault::TooLong:
    return "longer than " + std::to_string(kLinkMaxChars) + " characters";
  case LinkFault::BadCharacter:
    return "a character that is not an address's, or a bad %-escape";
  case LinkFault::BadCommand:
    return error_text(error);
  case LinkFault::NotInLink:
    return "'" + error.command + "' is not for links";
  case LinkFault::TooManyTicks:
    return "more than " + std::to_string(kLinkMaxTicks) + " ticks";
  }
  return "";
}

std::string link_fragment(const std::string &text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (unsigned char c : text) {
    if (kept_in_fragment(c)) {
      out.push_back((char)c);
    } else {
      // Here '%' itself becomes %25, so a literal one in the text survives decoding.
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

} // namespace scenario
