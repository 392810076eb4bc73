// Keys and the title: backend key events as WM_KEYDOWN, Shift through
// GetKeyState as it was for each message, auto-repeats, SetWindowTextA.
#include "user_fixture.h"

TEST_F(UserTest, KeysComeAsKeyDownWithTheirShiftAndRepeat) {
  ASSERT_NE(Create(), nullptr);
  UpdateWindow(hwnd);
  std::vector<SHORT> shift;
  handler = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT *) {
    if (m == WM_KEYDOWN)
      shift.push_back(GetKeyState(VK_SHIFT));
    return false;
  };
  // Queued together: each message reads the Shift state of its own event.
  pf::push_key('A', true);
  pf::push_key('A', false);
  pf::push_key(VK_RIGHT, false, true);
  pf::push_button(0, 5, 6); // in order with the keys
  for (int i = 0; i < 4; i++)
    Step();
  std::vector<Received> keys;
  for (const Received &r : received)
    if (r.message == WM_KEYDOWN || r.message == WM_LBUTTONDOWN)
      keys.push_back(r);
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].wParam, (WPARAM)'A');
  EXPECT_EQ(keys[1].wParam, (WPARAM)'A');
  EXPECT_EQ(keys[2].wParam, (WPARAM)VK_RIGHT);
  EXPECT_EQ(keys[3].message, (UINT)WM_LBUTTONDOWN);
  // Repeat count 1; bit 30 set only on the auto-repeat.
  EXPECT_EQ(keys[0].lParam, 1);
  EXPECT_EQ(keys[1].lParam, 1);
  EXPECT_EQ(keys[2].lParam, 1 | (LPARAM)1 << 30);
  ASSERT_EQ(shift.size(), 3u);
  EXPECT_NE(shift[0] & 0x8000, 0);
  EXPECT_EQ(shift[1] & 0x8000, 0);
  EXPECT_EQ(shift[2] & 0x8000, 0);
  // Only Shift is followed.
  pf::push_key('B', true);
  Step();
  EXPECT_EQ(GetKeyState(VK_SPACE), 0);
}

TEST_F(UserTest, TitleFollowsSetWindowText) {
  ASSERT_NE(Create(), nullptr);
  EXPECT_EQ(pf::headless_title(), "Test");
  EXPECT_TRUE(SetWindowTextA(hwnd, "Test (pause) \xe9"));
  EXPECT_EQ(pf::headless_title(), "Test (pause) \xe9");
  EXPECT_TRUE(SetWindowTextA(hwnd, nullptr));
  EXPECT_EQ(pf::headless_title(), "");
  EXPECT_FALSE(SetWindowTextA(nullptr, "x"));
  EXPECT_FALSE(SetWindowTextA((HWND)&received, "x"));
  EXPECT_EQ(pf::headless_title(), "");
}
