// Links: the part of a page's address after '#', a scenario of clicks, keys
// and ticks alone (grammar.h), percent-encoded, bounded in length and in
// ticks.
#ifndef SCENARIO_LINKS_H
#define SCENARIO_LINKS_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "grammar.h"
#include "pf/pace.h"

namespace scenario {

// A link's fragment is at most this long, as written in the address, and
// plays at most this many ticks: three hours of the animation, so that a
// two-hour lesson, pauses included, fits with room to spare.
constexpr size_t kLinkMaxChars = 500000;
constexpr uint64_t kLinkMaxTicks = 3ull * 60 * 60 * pf::kTicksPerSecond;

enum class LinkFault {
  None,
  TooLong,      // more than kLinkMaxChars
  BadCharacter, // not a character of an address, a bad %-escape, or one
                // that stands for a control character or a non-ASCII byte
  BadCommand,   // a fault of the grammar (see `error`)
  NotInLink,    // a command a page does not record (files, paint, resize)
  TooManyTicks, // more than kLinkMaxTicks
};

// The fragment of ADDRESS as a browser reads an address typed or pasted and
// gives its fragment to the page: the ASCII tabs and newlines taken out
// wherever they are, the spaces and C0 controls at either end; then the part
// after the first '#' (empty without one), with the characters a browser
// escapes in a fragment (controls, space, '"', '<', '>', '`' and bytes past
// ASCII) as their %-escapes.
std::string link_fragment_of(const std::string &address);

// Reads the fragment FRAGMENT (without its '#') as written in an address.
// On a fault OUT is left empty and ERROR tells the command at fault.
LinkFault parse_link(const char *fragment, size_t length,
                     std::vector<Command> *out, Error *error);

// What is wrong with a link, in English, as the runner says it.
std::string link_fault_text(LinkFault fault, const Error &error);

// The fragment of a link that plays SCENARIO_TEXT: spaces as %20, and every
// character an address does not keep as it is %-escaped.
std::string link_fragment(const std::string &scenario_text);

} // namespace scenario

#endif
