// PNG files as the tests read them: any PNG that libpng takes, decoded to
// 8-bit RGB, so that two files are compared by their pixels whatever their
// encoding.
#ifndef PNG_READ_H
#define PNG_READ_H

#include <stdint.h>

#include <string>
#include <vector>

struct PngImage {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb; // 3 bytes a pixel, rows top to bottom

  // The pixel at (x, y) as 0x00RRGGBB.
  uint32_t at(int x, int y) const {
    const unsigned char *p = &rgb[3 * ((size_t)y * (size_t)width + (size_t)x)];
    return (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
  }
};

// Reads `path` into `image`; on failure returns false and sets `error` (when
// given) to the file's name and what went wrong.
bool png_read(const std::string &path, PngImage *image,
              std::string *error = nullptr);

#endif
