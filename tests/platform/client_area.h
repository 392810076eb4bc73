// The programs' client area: their 800 x 600 window less its sizing frame,
// caption and client edge, as user_window_test checks it; the canvas of the
// drawing tests that stand in the window.
#ifndef TESTS_PLATFORM_CLIENT_AREA_H
#define TESTS_PLATFORM_CLIENT_AREA_H

constexpr int kClientWidth = 780, kClientHeight = 557;

#endif
