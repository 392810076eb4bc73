// The process entry point of the desktop programs: hands over to WinMain as
// Windows would, with the command line as one string.
#include <string>

#include <windows.h>

namespace {
struct Instance {
  int unused;
} g_instance;
} // namespace

int main(int argc, char **argv) {
  std::string command_line;
  for (int i = 1; i < argc; i++) {
    if (i > 1)
      command_line += ' ';
    command_line += argv[i];
  }
  return WinMain(reinterpret_cast<HINSTANCE>(&g_instance), nullptr,
                 &command_line[0], SW_SHOWDEFAULT);
}
