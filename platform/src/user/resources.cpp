// Icons and cursors: the layer has no resources of its own; the system's
// stock icon and arrow cursor are stand-in handles that nothing dereferences.
#include <windows.h>

namespace {
struct StockIcon {
  int unused;
};
StockIcon g_application_icon, g_arrow_cursor;
} // namespace

HICON WINAPI LoadIconA(HINSTANCE, LPCSTR name) {
  if (name != IDI_APPLICATION)
    return nullptr;
  return reinterpret_cast<HICON>(&g_application_icon);
}

HCURSOR WINAPI LoadCursorA(HINSTANCE, LPCSTR name) {
  if (name != IDC_ARROW)
    return nullptr;
  return reinterpret_cast<HCURSOR>(&g_arrow_cursor);
}
