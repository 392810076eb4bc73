// Class registration, window creation and its failures, stock icons.
#include "client_area.h"
#include "user_fixture.h"

namespace {

// Leaves every message to the default procedure, for tests that need a valid procedure but no
// behaviour of its own.
LRESULT CALLBACK Plain(HWND h, UINT m, WPARAM w, LPARAM l) {
  return DefWindowProcA(h, m, w, l);
}

LRESULT CALLBACK RefuseCreate(HWND h, UINT m, WPARAM w, LPARAM l) {
  // Win32 takes -1 from WM_CREATE as a refusal: the window is destroyed and CreateWindowExA
  // returns null.
  if (m == WM_CREATE)
    return -1;
  return DefWindowProcA(h, m, w, l);
}

} // namespace

TEST(UserRegister, RejectsInvalidRecords) {
  // Each case spoils one field of an otherwise valid record, so that a rejection can only come
  // from that field.
  struct Case {
    const char *what;
    void (*spoil)(WNDCLASSEXA &);
  } cases[] = {
      {"size of a 32-bit record", [](WNDCLASSEXA &c) { c.cbSize = 48; }},
      {"size zero", [](WNDCLASSEXA &c) { c.cbSize = 0; }},
      {"no procedure", [](WNDCLASSEXA &c) { c.lpfnWndProc = nullptr; }},
      {"no class name", [](WNDCLASSEXA &c) { c.lpszClassName = nullptr; }},
      {"empty class name", [](WNDCLASSEXA &c) { c.lpszClassName = ""; }},
  };
  for (const Case &c : cases) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Plain;
    wc.lpszClassName = "RejectedClass";
    c.spoil(wc);
    EXPECT_EQ(RegisterClassExA(&wc), 0) << c.what;
  }
  EXPECT_EQ(RegisterClassExA(nullptr), 0);
  // None of the failures registered the name.
  WNDCLASSEXA wc = {};
  // The unspoiled record must succeed, or the rejections above would prove nothing about the
  // spoiled fields.
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = Plain;
  wc.lpszClassName = "RejectedClass";
  EXPECT_NE(RegisterClassExA(&wc), 0);
}

TEST(UserRegister, DuplicateNameFails) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = Plain;
  wc.lpszClassName = "TwiceClass";
  ATOM first = RegisterClassExA(&wc);
  EXPECT_NE(first, 0);
  // The record is unchanged, so only the name being taken already can make this call fail.
  EXPECT_EQ(RegisterClassExA(&wc), 0);
  wc.lpszClassName = "OtherClass";
  ATOM other = RegisterClassExA(&wc);
  EXPECT_NE(other, 0);
  EXPECT_NE(other, first);
}

TEST(UserResources, StockIconAndCursorAreUsableHandles) {
  // A null instance asks for the system's stock resources instead of a module's own.
  EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
  EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), nullptr);
}

TEST_F(UserTest, CreateSendsCreateBeforeReturningAndSizesTheClient) {
  HWND seen = nullptr;
  handler = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT *) {
    if (m == WM_CREATE)
      seen = h;
    return false;
  };
  ASSERT_NE(Create(), nullptr);
  // WM_CREATE is the only message recorded by the time creation returns; a size or paint message
  // recorded that early would fail here.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].message, (UINT)WM_CREATE);
  EXPECT_EQ(seen, hwnd);

  RECT rc;
  ASSERT_TRUE(GetClientRect(hwnd, &rc));
  EXPECT_EQ(rc.left, 0);
  EXPECT_EQ(rc.top, 0);
  // The pixels are the client area (its size: ClientSizeFollowsTheFrameStyle).
  int w, h;
  EXPECT_NE(pf::window_pixels(&w, &h), nullptr);
  // The client rectangle starts at 0, 0, so right and bottom are its width and height.
  EXPECT_EQ(w, rc.right);
  EXPECT_EQ(h, rc.bottom);
}

TEST_F(UserTest, ClientSizeFollowsTheFrameStyle) {
  struct Case {
    DWORD ex, style;
    int w, h;
  } cases[] = {
      {WS_EX_CLIENTEDGE, WS_OVERLAPPEDWINDOW, kClientWidth, kClientHeight},
      {0, WS_OVERLAPPEDWINDOW, 784, 561},
  };
  // The outer size is 800 x 600 in both cases; without the client edge the frame takes 16 pixels
  // of width and 39 of height, leaving 784 x 561.
  for (const Case &c : cases) {
    HWND h = CreateWindowExA(c.ex, kClass, "T", c.style, 0, 0, 800, 600,
                             nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    RECT rc;
    GetClientRect(h, &rc);
    EXPECT_EQ(rc.right, c.w) << std::hex << c.style << " " << c.ex;
    EXPECT_EQ(rc.bottom, c.h) << std::hex << c.style << " " << c.ex;
    DestroyWindow(h);
  }
}

TEST_F(UserTest, CreationFailures) {
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "T", WS_OVERLAPPEDWINDOW, 0, 0,
                            800, 600, nullptr, nullptr, nullptr, nullptr),
            nullptr);

  pf::headless_fail_open(true);
  EXPECT_EQ(Create(), nullptr);
  EXPECT_EQ(received.size(), 0u) << "no WM_CREATE without a window";
  // The size pointers may be null when only the presence of pixels matters.
  EXPECT_EQ(pf::window_pixels(nullptr, nullptr), nullptr);
  // The failure was for that attempt only.
  EXPECT_NE(Create(), nullptr);
}

TEST_F(UserTest, CreateRefusedByTheProcedureDestroysTheWindow) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = RefuseCreate;
  wc.lpszClassName = "RefuseClass";
  ASSERT_NE(RegisterClassExA(&wc), 0);
  EXPECT_EQ(CreateWindowExA(0, "RefuseClass", "T", WS_OVERLAPPEDWINDOW, 0, 0,
                            800, 600, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(pf::window_pixels(nullptr, nullptr), nullptr);
  // The slot is free again.
  EXPECT_NE(Create(), nullptr);
}

TEST_F(UserTest, CallsOnADestroyedWindowFail) {
  ASSERT_NE(Create(), nullptr);
  // Kept because hwnd is cleared below. The calls need the stale handle, since null has a meaning
  // of its own in Win32: GetDC would give the screen's context and SetTimer a timer without a
  // window.
  HWND old = hwnd;
  EXPECT_TRUE(DestroyWindow(old));
  hwnd = nullptr;
  RECT rc;
  EXPECT_FALSE(GetClientRect(old, &rc));
  EXPECT_FALSE(DestroyWindow(old));
  EXPECT_EQ(GetDC(old), nullptr);
  EXPECT_EQ(SetTimer(old, 1, 1, nullptr), 0u);
  EXPECT_FALSE(InvalidateRect(old, nullptr, TRUE));
}
