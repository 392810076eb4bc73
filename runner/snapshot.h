// The runner's snapshots: its window as a PNG file, written whole or not at
// all (whole_file.h).
#ifndef RUNNER_SNAPSHOT_H
#define RUNNER_SNAPSHOT_H

#include <stdint.h>

// Writes WIDTH x HEIGHT pixels (0x00RRGGBB, row after row) to PATH as an
// 8-bit RGB PNG. On failure, says why on stderr and returns false, the file
// that was there untouched.
bool snapshot_write(const char *path, const uint32_t *pixels, int width,
                    int height);

#endif
