// The module's entry point in the browser: the page's runtime calls it once
// after the module's constructors, and again each time it resumes the
// program from a wait. Hands over to WinMain as Windows would.
#include <windows.h>

namespace {
struct Instance {
  int unused;
} g_instance;
char g_command_line[] = "";
// Room where the program's call stack is kept while it waits.
alignas(16) unsigned char g_async_stack[16384];
} // namespace

extern "C" __attribute__((export_name("pf_main"))) int pf_main() {
  return WinMain(reinterpret_cast<HINSTANCE>(&g_instance), nullptr,
                 g_command_line, SW_SHOWDEFAULT);
}

extern "C" __attribute__((export_name("pf_async_stack"))) void *
pf_async_stack() {
  return g_async_stack;
}

extern "C" __attribute__((export_name("pf_async_stack_size"))) int
pf_async_stack_size() {
  return (int)sizeof g_async_stack;
}
