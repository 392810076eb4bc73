// The scenario grammar: what it reads, what it refuses and why, the text it
// writes back; links as a page gets them from anyone.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "grammar.h"
#include "links.h"
#include "pf/pace.h"

namespace {

using scenario::Command;
using scenario::LinkFault;
using scenario::Op;

// The commands of TEXT written back one by one, or "error: ..." .
std::string reread(const std::string &text) {
  // parse leaves the list as it was on a fault, so each call starts from a list of its own.
  std::vector<Command> commands;
  scenario::Error error;
  // A refusal comes back as text behind "error: ", so one string column in a table can hold either
  // outcome and a test can tell them apart by the prefix.
  if (!scenario::parse(text, &commands, &error))
    return "error: " + scenario::error_text(error);
  std::string out;
  // The separator goes before every command but the first. A newline between commands is not kept:
  // "left 20 20\nright -32768 65535" comes back on one line, joined by "; ".
  for (const Command &c : commands)
    out += (out.empty() ? "" : "; ") + scenario::format(c);
  return out;
}

TEST(Scenario, ReadsEveryCommandAndWritesItBack) {
  // The wanted text is the normal form, not always the one typed: a plus sign, extra blanks and
  // upper case go, and record gets its defaults 4 and 1. Times are counted at 64 ticks a second:
  // 90s is 90 * 64 = 5760, and 1h30m15s is 5415 * 64 = 346560. 3840 becomes 1m, but 64 stays a
  // number, since 1s would be no shorter.
  const struct {
    const char *text, *want;
  } kCases[] = {
      {"", ""},
      {"paint", "paint"},
      {"tick 0; tick 5", "tick 0; tick 5"},
      {"left 20 20\nright -32768 65535", "left 20 20; right -32768 65535"},
      {"  left\t1  2 \r\n", "left 1 2"},
      {"resize 800 600; snapshot a b.png", "error: scenario line 1: "
                                           "'snapshot a b.png': extra "
                                           "argument"},
      {"snapshot out.png # the end", "snapshot out.png"},
      {"record c.gif; stop", "record c.gif 4 1; stop"},
      {"record c.gif 2 4; tick 1; stop", "record c.gif 2 4; tick 1; stop"},
      {"tick +7", "tick 7"},
      {"tick 9223372036854775807", "tick 9223372036854775807"},
      // A time of the 64-tick clock, and back as a time where shorter.
      {"tick 1s; tick 90s; tick 45m; tick 2h", "tick 64; tick 5760; tick "
                                               "45m; tick 2h"},
      {"tick 1h30m15s", "tick 346560"},
      {"tick 0h", "tick 0"},
      {"tick 3840", "tick 1m"},
      // Keys by name, written back in lower case.
      {"key space; key Right; key shift+A; key 7", "key space; key right; "
                                                   "key shift+a; key 7"},
      {"key F1; key f12; key numpad0; key SHIFT+numpad9",
       "key f1; key f12; key numpad0; key shift+numpad9"},
      {"key right repeat; key shift+l repeat", "key right repeat; key "
                                               "shift+l repeat"},
      {"tick 3841", "tick 3841"},
  };
  for (const auto &c : kCases)
    EXPECT_EQ(reread(c.text), c.want) << c.text;
}

TEST(Scenario, RefusesWithTheLineTheCommandAndWhy) {
  const struct {
    const char *text, *want;
  } kCases[] = {
      {"jump 1", "line 1: 'jump 1': unknown command"},
      {"tick", "line 1: 'tick': missing argument"},
      {"tick 1 2", "line 1: 'tick 1 2': extra argument"},
      {"tick -1", "bad number '-1'"},
      {"tick 1.5", "bad number '1.5'"},
      {"tick 0x10", "bad number '0x10'"},
      {"tick 9223372036854775808", "bad number"},
      {"tick 30m1h", "bad number '30m1h'"},
      {"tick 1m1m", "bad number '1m1m'"},
      {"tick 1h30", "bad number '1h30'"},
      {"tick m", "bad number 'm'"},
      {"tick -5s", "bad number '-5s'"},
      {"left 1", "missing argument"},
      {"left 65536 0", "bad number '65536' (expected -32768 to 65535)"},
      {"resize 8193 10", "bad number '8193' (expected 0 to 8192)"},
      {"record a.gif 1", "bad number '1' (expected 2 to 6400)"},
      {"record a.gif 4 5", "bad number '5' (expected 1 to 4)"},
      {"record a.gif; record b.gif", "a clip is already being recorded "
                                     "(since line 1)"},
      {"stop", "no clip is being recorded"},
      {"tick 1\ntick 2; paint\nleft x 2", "line 3: 'left x 2'"},
      {"key", "missing argument"},
      {"key f13", "unknown key 'f13'"},
      {"key f0", "unknown key 'f0'"},
      {"key f+1", "unknown key 'f+1'"},
      {"key ab", "unknown key 'ab'"},
      {"key numpad10", "unknown key 'numpad10'"},
      {"key shift+", "unknown key 'shift+'"},
      {"key right twice", "only 'repeat' may follow a key"},
      {"key right repeat repeat", "extra argument"},
  };
  for (const auto &c : kCases) {
    std::string got = reread(c.text);
    // The wanted text may be any part of the message, so a case can check just the reason.
    // 9223372036854775808, one more than a signed 64-bit number holds, is checked by "bad number"
    // alone.
    EXPECT_NE(got.find(c.want), std::string::npos) << c.text << " -> " << got;
    // rfind from position 0 can match only at the start, so this tells a real refusal from a
    // command written back that happens to contain the wanted words.
    EXPECT_EQ(got.rfind("error: ", 0), 0u) << c.text;
  }
}

// The valid "left 1 1" ahead of the fault must not reach the list either: parse adds nothing
// unless the whole text reads. parse_link differs, as it empties the list on a fault.
TEST(Scenario, AFaultLeavesWhatWasReadBefore) {
  std::vector<Command> commands;
  scenario::Error error;
  ASSERT_TRUE(scenario::parse("tick 5", &commands, &error));
  EXPECT_FALSE(scenario::parse("left 1 1; jump", &commands, &error));
  // An ASSERT, because the next line indexes the list and must not run if it is empty.
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].a, 5);
}

// Drops the error's details and returns only the kind of fault; a test that needs the line or the
// command calls parse_link itself.
LinkFault link(const std::string &fragment, std::vector<Command> *out) {
  scenario::Error error;
  return scenario::parse_link(fragment.data(), fragment.size(), out, &error);
}

TEST(ScenarioLink, AScenarioThroughItsFragmentIsTheSame) {
  const std::string text = "left 20 20;tick 45m;right 255 465\ntick 3";
  const std::string fragment = scenario::link_fragment(text);
  // Spaces and the newline are escaped while ';' stays as it is. %0A is a control character that a
  // link accepts, because it separates commands; the table of bad links has %00, %0D and %7F
  // refused.
  EXPECT_EQ(fragment, "left%2020%2020;tick%2045m;right%20255%20465%0Atick%203");
  std::vector<Command> commands;
  ASSERT_EQ(link(fragment, &commands), LinkFault::None);
  ASSERT_EQ(commands.size(), 4u);
  EXPECT_EQ(commands[1].op, Op::Tick);
  EXPECT_EQ(commands[1].a, 45 * 60 * pf::kTicksPerSecond);
  // Only the two ticks count: 45 * 60 * 64 + 3 = 172803, with nothing added for left and right.
  EXPECT_EQ(scenario::total_ticks(commands),
            45u * 60 * pf::kTicksPerSecond + 3);
  // Escapes in either case, and characters an address keeps as they are.
  ASSERT_EQ(link("tick%2a", &commands), LinkFault::BadCommand);
  // An empty command between or after semicolons is skipped, so this gives one command and no
  // fault.
  ASSERT_EQ(link("left%201%202;;", &commands), LinkFault::None);
  EXPECT_EQ(commands.size(), 1u);
}

TEST(ScenarioLink, BadLinksAreRefusedWithWhatIsWrong) {
  const std::string two_hours = "tick%202h;left%2020%2020;";
  // Exactly the bound, which is still accepted; the case that adds ";tick%201" to it goes one
  // over.
  const std::string at_most =
      "tick%20" + std::to_string(scenario::kLinkMaxTicks); // the longest
  // Characters are judged apart from commands: a raw '<' is BadCharacter, but %3C decodes to a
  // permitted character and fails later as BadCommand. The two huge ticks add up to
  // 18446744073709551614, beyond a signed 64-bit sum, and must still be TooManyTicks rather than
  // wrap to a small total.
  const struct {
    std::string fragment;
    LinkFault want;
  } kCases[] = {
      {"left%2020", LinkFault::BadCommand},        // cut short
      {"left%2020%2", LinkFault::BadCharacter},    // cut inside an escape
      {"tick%205%", LinkFault::BadCharacter},      // a lone '%'
      {"tick%20%zz", LinkFault::BadCharacter},     // not hexadecimal
      {"jump%201", LinkFault::BadCommand},         // unknown command
      {"left%2099999%201", LinkFault::BadCommand}, // out of range
      {"tick%20-3", LinkFault::BadCommand},        // negative
      {"tick 5", LinkFault::BadCharacter},         // a raw space
      {"tick%205%00", LinkFault::BadCharacter},    // control characters
      {"tick%205%0D", LinkFault::BadCharacter},    //
      {"tick%205%7F", LinkFault::BadCharacter},    //
      {"tick%205%C3%A9", LinkFault::BadCharacter}, // non-ASCII
      {"tick%205\xC3\xA9", LinkFault::BadCharacter},
      {"%3Cscript%3Ealert(1)%3C/script%3E", LinkFault::BadCommand},
      {"<script>alert(1)</script>", LinkFault::BadCharacter},
      {"javascript:alert(document.cookie)", LinkFault::BadCommand},
      {"tick%20${1+1}", LinkFault::BadCharacter},
      {"snapshot%20x.png", LinkFault::NotInLink}, // files are not for links
      {"record%20x.gif;stop", LinkFault::NotInLink},
      {"resize%201%201", LinkFault::NotInLink},
      {"paint", LinkFault::NotInLink},
      {at_most + ";tick%201", LinkFault::TooManyTicks},
      {"tick%209223372036854775807;tick%209223372036854775807",
       LinkFault::TooManyTicks},
      {std::string(scenario::kLinkMaxChars + 1, ';'), LinkFault::TooLong},
      {"key%20space;key%20right%20repeat;key%20shift+a", LinkFault::None},
      {"key%20escape", LinkFault::BadCommand},
      {at_most, LinkFault::None}, // the bounds themselves
      {std::string(scenario::kLinkMaxChars, ';'), LinkFault::None},
      {two_hours, LinkFault::None},
  };
  for (const auto &c : kCases) {
    // Three commands are put in beforehand, so an empty list afterwards proves that parse_link
    // cleared it and did not merely leave it untouched.
    std::vector<Command> commands(3);
    LinkFault got = link(c.fragment, &commands);
    // Some fragments are as long as the link bound, so a failure prints just their first 60
    // characters.
    EXPECT_EQ((int)got, (int)c.want) << c.fragment.substr(0, 60);
    if (got != LinkFault::None) {
      EXPECT_TRUE(commands.empty()) << c.fragment.substr(0, 60);
    }
  }
}

// An address as a browser reads one typed or pasted, and the fragment it
// gives the page.
TEST(ScenarioLink, TheFragmentOfAnAddressIsTheBrowsers) {
  // Blanks and control characters are trimmed at both ends, and tabs and line breaks are removed
  // inside, which lets "%2\r\n01" join into "%201". Then the text after the first '#' has its
  // unsuitable characters escaped; a '%' already there is not escaped again. DEL stops the
  // trimming, so the space before it survives as %20.
  const struct {
    std::string address, fragment;
  } kCases[] = {
      {"http://h/moteur.html#tick%201", "tick%201"},
      {"  http://h/moteur.html#tick%201\n", "tick%201"}, // pasted with a line
      {"http://h/moteur.html#tick%2\r\n01;left%20\t1%201",
       "tick%201;left%201%201"},
      {"\x01\x1f #tick%201 \x7f", "tick%201%20%7F"}, // DEL is not C0
      {"\x01\x1f #tick%201 \x1f\x01 ", "tick%201"},
      {"http://h/m.html#tick 1; left 2 3", "tick%201;%20left%202%203"},
      {"#<b>\"`\x01x", "%3Cb%3E%22%60%01x"},
      {"#a#b", "a#b"}, // a second '#' is the fragment's
      {"#\xC3\xA9", "%C3%A9"},
      {"http://h/moteur.html", ""},
      {"", ""},
  };
  for (const auto &c : kCases)
    EXPECT_EQ(scenario::link_fragment_of(c.address), c.fragment) << c.address;
  // What it gives, the page's rules read: a raw space is the browser's %20,
  // and whatever the page refuses the runner refuses too.
  std::vector<Command> commands;
  EXPECT_EQ(link(scenario::link_fragment_of("#tick 5"), &commands),
            LinkFault::None);
  // The control character becomes %01, which the link rules refuse. The literal is in two pieces
  // because "\x015" would be read as one hexadecimal escape that takes in the 5.
  EXPECT_EQ(link(scenario::link_fragment_of("#tick%20\x01"
                                            "5"),
                 &commands),
            LinkFault::BadCharacter);
  // The second '#' stays raw in the fragment, and parse_link does not accept it there.
  EXPECT_EQ(link(scenario::link_fragment_of("#tick%205#"), &commands),
            LinkFault::BadCharacter);
  // The length is the fragment's as the page has it, escapes included.
  const std::string spaces(scenario::kLinkMaxChars / 3, ' ');
  EXPECT_EQ(link(scenario::link_fragment_of("#" + spaces), &commands),
            LinkFault::None);
  // The final ';' keeps the spaces from being trimmed as the end of the address. Each becomes
  // three characters, so a third of the bound plus two spaces and the ';' comes to at least five
  // over the bound, though the typed text is far shorter.
  EXPECT_EQ(link(scenario::link_fragment_of("#" + spaces + "  ;"), &commands),
            LinkFault::TooLong);
}

TEST(ScenarioLink, TheFaultNamesTheCommand) {
  std::vector<Command> commands;
  scenario::Error error;
  const std::string f = "tick%205;left%201%202%0Ajump%20now";
  ASSERT_EQ(scenario::parse_link(f.data(), f.size(), &commands, &error),
            LinkFault::BadCommand);
  EXPECT_EQ(error.line, 2);
  EXPECT_EQ(error.command, "jump now");
}

} // namespace
