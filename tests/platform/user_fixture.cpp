/*
 * Defines the static state that the window procedure shares with tests.
 */
#include "user_fixture.h"

// SetUp resets both, so nothing carries over between tests.
std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT *)> UserTest::handler;
std::vector<Received> UserTest::received;
