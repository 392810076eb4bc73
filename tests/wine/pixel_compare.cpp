// Compares two captures of the same scene pixel by pixel, outside the text
// cells that the scene file masks (the two builds draw text in different
// fonts). The figure is the share of identical pixels among those that
// either capture draws in a colour other than the window's background.
//
//   pixel-compare SCENE NATIVE.png OTHER.png [--at DX DY] [--min PERCENT]
//                 [--diff OUT.png]
//   pixel-compare --locate NATIVE.png OTHER.png
//
// SCENE is a scene file, a runner scenario whose "# mask X Y W H" comment
// lines give the text cells; every other line is ignored here. OTHER may be
// larger than NATIVE (a window with its frame): --at gives where NATIVE's
// origin lies in it, and NATIVE's area is compared. Prints "identical N of M:
// P%" and exits with 1 when P is below PERCENT, 2 on a usage or file error.
//
// --locate prints "DX DY", the offset at which the most of NATIVE's drawn
// pixels (those not in the background colour) find their colour in OTHER:
// the client area's place inside the frame.
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "png_read.h"

namespace {

// Captures as the tests' PNG reader decodes them.
using Image = PngImage;

struct Box {
  int x, y, w, h;
};

bool read_png(const char *file, Image &img) {
  std::string error;
  if (png_read(file, &img, &error))
    return true;
  std::fprintf(stderr, "%s\n", error.c_str());
  return false;
}

bool write_png(const char *file, const Image &img) {
  png_image pi;
  std::memset(&pi, 0, sizeof pi);
  pi.version = PNG_IMAGE_VERSION;
  pi.width = (png_uint_32)img.width;
  pi.height = (png_uint_32)img.height;
  pi.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&pi, file, 0, img.rgb.data(), 0, nullptr)) {
    std::fprintf(stderr, "%s: %s\n", file, pi.message);
    return false;
  }
  return true;
}

bool read_masks(const char *file, std::vector<Box> &masks) {
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "%s: %s\n", file, std::strerror(errno));
    return false;
  }
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    n++;
    std::istringstream words(line);
    std::string word;
    if (!(words >> word))
      continue;
    if (word == "#" && !(words >> word))
      continue;
    if (word != "mask")
      continue;
    Box b;
    if (!(words >> b.x >> b.y >> b.w >> b.h) || b.w < 0 || b.h < 0) {
      std::fprintf(stderr, "%s:%d: expected mask X Y W H\n", file, n);
      return false;
    }
    masks.push_back(b);
  }
  return true;
}

const unsigned char kBackground[3] = {0, 200, 200};

const unsigned char *at(const Image &img, int x, int y) {
  return &img.rgb[3 * ((size_t)y * (size_t)img.width + (size_t)x)];
}

int locate(const Image &a, const Image &b) {
  if (b.width < a.width || b.height < a.height) {
    std::fprintf(stderr, "the second image is smaller than the first\n");
    return 2;
  }
  long best = -1;
  int bx = 0, by = 0;
  for (int dy = 0; dy <= b.height - a.height; dy++)
    for (int dx = 0; dx <= b.width - a.width; dx++) {
      long n = 0;
      for (int y = 0; y < a.height; y += 2)
        for (int x = 0; x < a.width; x += 2) {
          const unsigned char *pa = at(a, x, y);
          if (std::memcmp(pa, kBackground, 3) &&
              !std::memcmp(pa, at(b, x + dx, y + dy), 3))
            n++;
        }
      if (n > best)
        best = n, bx = dx, by = dy;
    }
  std::printf("%d %d\n", bx, by);
  return 0;
}

int usage() {
  std::fprintf(stderr,
               "usage: pixel-compare SCENE NATIVE.png OTHER.png [--at DX DY] "
               "[--min PERCENT] [--diff OUT.png]\n"
               "       pixel-compare --locate NATIVE.png OTHER.png\n");
  return 2;
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 4)
    return usage();
  if (!std::strcmp(argv[1], "--locate")) {
    Image a, b;
    if (argc != 4 || !read_png(argv[2], a) || !read_png(argv[3], b))
      return 2;
    return locate(a, b);
  }
  double min = 0;
  const char *diff = nullptr;
  int ox = 0, oy = 0;
  for (int i = 4; i < argc; i++) {
    if (!std::strcmp(argv[i], "--at") && i + 2 < argc) {
      ox = std::atoi(argv[++i]);
      oy = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--min") && i + 1 < argc)
      min = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--diff") && i + 1 < argc)
      diff = argv[++i];
    else
      return usage();
  }
  std::vector<Box> masks;
  Image a, b;
  if (!read_masks(argv[1], masks) || !read_png(argv[2], a) ||
      !read_png(argv[3], b))
    return 2;
  if (ox < 0 || oy < 0 || a.width + ox > b.width || a.height + oy > b.height) {
    std::fprintf(stderr, "%dx%d at (%d, %d) does not fit in %dx%d\n", a.width,
                 a.height, ox, oy, b.width, b.height);
    return 2;
  }

  std::vector<bool> masked((size_t)a.width * (size_t)a.height, false);
  for (const Box &m : masks)
    for (int y = std::max(m.y, 0); y < std::min(m.y + m.h, a.height); y++)
      for (int x = std::max(m.x, 0); x < std::min(m.x + m.w, a.width); x++)
        masked[(size_t)y * (size_t)a.width + (size_t)x] = true;

  // The diff image: identical drawn pixels grey, pixels only the first
  // capture draws red, only the second green, both in other colours blue,
  // masked cells dark, the background white.
  Image d;
  d.width = a.width;
  d.height = a.height;
  d.rgb.assign(a.rgb.size(), 255);
  const unsigned char *bg = kBackground;
  long drawn = 0, same = 0;
  for (size_t i = 0; i < masked.size(); i++) {
    const unsigned char *pa = &a.rgb[3 * i];
    const unsigned char *pb =
        at(b, (int)(i % (size_t)a.width) + ox, (int)(i / (size_t)a.width) + oy);
    unsigned char *pd = &d.rgb[3 * i];
    if (masked[i]) {
      pd[0] = pd[1] = pd[2] = 64;
      continue;
    }
    bool abg = !std::memcmp(pa, bg, 3), bbg = !std::memcmp(pb, bg, 3);
    if (abg && bbg)
      continue;
    drawn++;
    unsigned char c[3] = {160, 160, 160};
    if (!std::memcmp(pa, pb, 3))
      same++;
    else if (bbg)
      c[0] = 255, c[1] = 0, c[2] = 0;
    else if (abg)
      c[0] = 0, c[1] = 180, c[2] = 0;
    else
      c[0] = 0, c[1] = 0, c[2] = 255;
    std::memcpy(pd, c, 3);
  }
  if (diff && !write_png(diff, d))
    return 2;
  double share = drawn ? 100.0 * (double)same / (double)drawn : 100.0;
  std::printf("identical %ld of %ld: %.2f%%\n", same, drawn, share);
  return share < min ? 1 : 0;
}
