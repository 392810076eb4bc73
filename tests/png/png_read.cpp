/*
 * Decodes a PNG in two libpng steps, first the header for the size, then the pixels into a buffer
 * of that size; a failure in either leaves the caller an empty image.
 */
#include "png_read.h"

#include <string.h>

#include <png.h>

bool png_read(const std::string &path, PngImage *image, std::string *error) {
  png_image pi;
  memset(&pi, 0, sizeof pi);
  pi.version = PNG_IMAGE_VERSION;
  bool ok = png_image_begin_read_from_file(&pi, path.c_str()) != 0;
  if (ok) {
    pi.format = PNG_FORMAT_RGB;
    image->width = (int)pi.width;
    image->height = (int)pi.height;
    image->rgb.assign(PNG_IMAGE_SIZE(pi), 0);
    ok =
        png_image_finish_read(&pi, nullptr, image->rgb.data(), 0, nullptr) != 0;
  }
  if (!ok) {
    if (error)
      *error = path + ": " + pi.message;
    png_image_free(&pi);
    *image = PngImage();
  }
  return ok;
}
