/*
 * Encodes window pixels as a PNG with libpng, row by row, into a temporary file. An encoding
 * failure is turned into a write_errno, so whole_commit reports it and deletes the file instead of
 * renaming it over the target.
 */
#include "snapshot.h"

#include <errno.h>
#include <png.h>
#include <stdio.h>

#include <vector>

#include "whole_file.h"

namespace {

// Encodes the pixels as an 8-bit RGB PNG into F; false on a write error.
bool encode_png(const uint32_t *pixels, int width, int height, FILE *f) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Constructed before setjmp, so a longjmp back does not skip its destructor.
  std::vector<png_byte> row((size_t)width * 3);
  // libpng reports errors by jumping here, which is why the calls below have no checks.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; y++) {
    const uint32_t *p = pixels + (size_t)y * width;
    for (int x = 0; x < width; x++) {
      // The top byte is dropped: 0x00112233 is stored as 0x11, 0x22, 0x33.
      row[3 * x] = (png_byte)(p[x] >> 16);
      row[3 * x + 1] = (png_byte)(p[x] >> 8);
      row[3 * x + 2] = (png_byte)p[x];
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

} // namespace

bool snapshot_write(const char *path, const uint32_t *pixels, int width,
                    int height) {
  WholeFile f;
  if (!pixels || width <= 0 || height <= 0) {
    fprintf(stderr, "%s: no window to write\n", path);
    return false;
  }
  if (!whole_open(&f, path))
    return false;
  if (!encode_png(pixels, width, height, f.file) && f.write_errno == 0)
    f.write_errno = errno != 0 ? errno : EIO;
  // Also flushes, so a late disk error still fails the snapshot.
  return whole_commit(&f);
}
