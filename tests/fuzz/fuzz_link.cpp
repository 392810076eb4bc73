// Links as anyone may write them: the fragment is read without a fault of
// memory or a hang whatever its bytes, and one read written back as a link
// reads the same commands again.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "grammar.h"
#include "links.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace scenario;
  const char *text = reinterpret_cast<const char *>(data);
  std::vector<Command> commands;
  Error error;
  if (parse_link(text, size, &commands, &error) == LinkFault::None) {
    std::string written;
    for (const Command &c : commands)
      written += format(c) + ";";
    const std::string fragment = link_fragment(written);
    std::vector<Command> again;
    if (parse_link(fragment.data(), fragment.size(), &again, &error) !=
            LinkFault::None ||
        again.size() != commands.size())
      abort();
    for (size_t i = 0; i < again.size(); i++)
      if (again[i].op != commands[i].op || again[i].a != commands[i].a ||
          again[i].b != commands[i].b)
        abort();
  }
  // The grammar alone, as the runner reads a file.
  std::vector<Command> any;
  parse(std::string(text, size), &any, &error);
  return 0;
}
