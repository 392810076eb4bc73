// Writes the pixels of a PNG file to stdout as a binary PPM (P6): the same
// bytes for the same picture whatever its PNG encoding, so that its hash
// stands for the picture.
//   png-pixels FILE.png
#include <stdio.h>

#include "png_read.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: png-pixels FILE.png\n");
    return 2;
  }
  PngImage image;
  std::string error;
  if (!png_read(argv[1], &image, &error)) {
    fprintf(stderr, "png-pixels: %s\n", error.c_str());
    return 1;
  }
  printf("P6\n%d %d\n255\n", image.width, image.height);
  if (fwrite(image.rgb.data(), 1, image.rgb.size(), stdout) !=
          image.rgb.size() ||
      fflush(stdout) != 0) {
    perror("png-pixels");
    return 1;
  }
  return 0;
}
