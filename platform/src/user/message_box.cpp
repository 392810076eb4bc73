// Message boxes: always a line on stderr, and a real modal box where a
// display exists.
#include <stdio.h>

#include "user.h"

int WINAPI MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT flags) {
  if (!text)
    text = "";
  if (!caption)
    caption = "Error";
  fprintf(stderr, "%s: %s\n", caption, text);
  fflush(stderr);
  if (pf::backend_has_display())
    pf::backend_message_box(caption, text, (flags & 0xF0) == MB_ICONWARNING);
  return IDOK;
}
