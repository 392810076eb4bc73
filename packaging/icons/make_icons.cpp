// Draws the two programs' icons from one description of each picture: the
// three copper coils of the stator on the background colour and the magnet,
// red north and blue south. Writes, for each program, an SVG (the scalable
// icon), PNG files at the usual sizes and a Windows .ico holding those PNGs.
//   make-icons write DIR   write every file into DIR
//   make-icons check DIR   compare the SVGs and the PNGs' pixels in DIR with
//                          what would be written; exit 1 on any difference
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <png.h>

namespace {

// The pictures are described on a 256 x 256 canvas, y downwards.
constexpr double kCanvas = 256;
const int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

struct Colour {
  uint8_t r, g, b;
};

const Colour kBackground{0, 200, 200};
const Colour kCopper{255, 110, 0};
const Colour kCopperDark{150, 60, 0};
const Colour kRed{255, 0, 0};
const Colour kBlue{0, 0, 255};
const Colour kWhite{255, 255, 255};
const Colour kBlack{0, 0, 0};

// A rectangle of half sides hw, hh centred on (cx, cy), turned by `angle`
// degrees (clockwise on screen), with corners rounded by `radius`; a disc
// when hw = hh = radius.
struct Shape {
  double cx, cy, hw, hh, angle, radius;
  Colour colour;
};

typedef std::vector<Shape> Picture;

// One coil: a copper block with dark windings across it, its long side along
// the radius at `angle` degrees from the centre.
void add_coil(Picture &p, double angle) {
  const double a = angle * M_PI / 180;
  const double dist = 86, half_len = 33, half_wid = 30;
  const double cx = 128 + dist * cos(a), cy = 128 - dist * sin(a);
  p.push_back({cx, cy, half_len, half_wid, -angle, 3, kCopper});
  // The windings run across the radius, evenly spaced along it.
  for (int i = 0; i < 5; i++) {
    double t = -half_len + 7 + i * (2 * half_len - 14) / 4.0;
    p.push_back({cx + t * cos(a), cy - t * sin(a), 2.5, half_wid - 3, -angle, 0,
                 kCopperDark});
  }
}

// The magnet: a bar, south (blue) half then north (red) half, at `angle`
// degrees, the north pole towards the angle.
void add_magnet(Picture &p, double angle, double half_len, double half_wid) {
  const double a = angle * M_PI / 180;
  const double h = half_len / 2;
  p.push_back(
      {128 - h * cos(a), 128 + h * sin(a), h, half_wid, -angle, 0, kBlue});
  p.push_back(
      {128 + h * cos(a), 128 - h * sin(a), h, half_wid, -angle, 0, kRed});
}

Picture background_and_coils() {
  Picture p;
  p.push_back({128, 128, 124, 124, 0, 36, kBackground});
  add_coil(p, 180);
  add_coil(p, 60);
  add_coil(p, -60);
  return p;
}

// The motor: the magnet turned away from the horizontal, pulled round by
// the field, above its shaft.
Picture motor() {
  Picture p = background_and_coils();
  add_magnet(p, -60, 42, 14);
  p.push_back({128, 128, 5, 5, 0, 5, kBlack});
  return p;
}

// The generator: the magnet level on the white hub of its shaft.
Picture generator() {
  Picture p = background_and_coils();
  add_magnet(p, 0, 42, 14);
  p.push_back({128, 128, 12, 12, 0, 12, kWhite});
  return p;
}

// Whether (x, y) is in the shape; c, s: cosine and sine of its angle.
bool inside(const Shape &sh, double c, double s, double x, double y) {
  // Into the shape's own frame: undo its turn about its centre.
  const double dx = x - sh.cx, dy = y - sh.cy;
  const double u = fabs(dx * c + dy * s);
  const double v = fabs(-dx * s + dy * c);
  if (u > sh.hw || v > sh.hh)
    return false;
  const double cu = sh.hw - sh.radius, cv = sh.hh - sh.radius;
  if (u <= cu || v <= cv)
    return true;
  return (u - cu) * (u - cu) + (v - cv) * (v - cv) <= sh.radius * sh.radius;
}

// RGBA pixels of the picture at size x size: each pixel the mean of n x n
// samples (about 16 canvas samples a side), the topmost shape at each
// sample; transparent outside them all.
std::vector<uint8_t> render(const Picture &p, int size) {
  const int n = size <= 64 ? 16 : size <= 128 ? 8 : 4;
  std::vector<double> cs, sn;
  for (const Shape &sh : p) {
    cs.push_back(cos(sh.angle * M_PI / 180));
    sn.push_back(sin(sh.angle * M_PI / 180));
  }
  std::vector<uint8_t> out((size_t)size * size * 4);
  const double step = kCanvas / size;
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++) {
      double r = 0, g = 0, b = 0, cover = 0;
      for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++) {
          const double sx = (x + (i + 0.5) / n) * step;
          const double sy = (y + (j + 0.5) / n) * step;
          for (size_t k = p.size(); k-- > 0;)
            if (inside(p[k], cs[k], sn[k], sx, sy)) {
              r += p[k].colour.r;
              g += p[k].colour.g;
              b += p[k].colour.b;
              cover += 1;
              break;
            }
        }
      uint8_t *px = &out[((size_t)y * size + x) * 4];
      if (cover > 0) {
        px[0] = (uint8_t)lround(r / cover);
        px[1] = (uint8_t)lround(g / cover);
        px[2] = (uint8_t)lround(b / cover);
      }
      px[3] = (uint8_t)lround(255 * cover / (n * n));
    }
  return out;
}

std::string hex(Colour c) {
  char buf[8];
  snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
  return buf;
}

std::string svg(const Picture &p) {
  std::ostringstream s;
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\""
       " viewBox=\"0 0 256 256\">\n";
  // Each shape drawn about its own centre, then moved and turned into place.
  for (const Shape &sh : p) {
    s << "  <rect x=\"" << -sh.hw << "\" y=\"" << -sh.hh << "\" width=\""
      << 2 * sh.hw << "\" height=\"" << 2 * sh.hh << "\"";
    if (sh.radius > 0)
      s << " rx=\"" << sh.radius << "\"";
    s << " transform=\"translate(" << sh.cx << " " << sh.cy << ")";
    if (sh.angle != 0)
      s << " rotate(" << sh.angle << ")";
    s << "\" fill=\"" << hex(sh.colour) << "\"/>\n";
  }
  s << "</svg>\n";
  return s.str();
}

void png_to_vector(png_structp png, png_bytep data, png_size_t len) {
  auto *v = static_cast<std::vector<uint8_t> *>(png_get_io_ptr(png));
  v->insert(v->end(), data, data + len);
}

void png_flush(png_structp) {}

std::vector<uint8_t> encode_png(const std::vector<uint8_t> &rgba, int size) {
  std::vector<uint8_t> out;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, png_to_vector, png_flush);
  png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < size; y++)
    png_write_row(png, &rgba[(size_t)y * size * 4]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Decodes an RGBA PNG of size x size; empty if it is anything else.
std::vector<uint8_t> decode_png(const std::string &path, int size) {
  png_image img;
  memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str()))
    return {};
  img.format = PNG_FORMAT_RGBA;
  if ((int)img.width != size || (int)img.height != size) {
    png_image_free(&img);
    return {};
  }
  std::vector<uint8_t> px(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr))
    return {};
  return px;
}

// Decodes an RGBA PNG of size x size held in memory; empty if it is not one.
std::vector<uint8_t> decode_png_memory(const uint8_t *data, size_t len,
                                       int size) {
  png_image img;
  memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, data, len))
    return {};
  img.format = PNG_FORMAT_RGBA;
  if ((int)img.width != size || (int)img.height != size) {
    png_image_free(&img);
    return {};
  }
  std::vector<uint8_t> px(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr))
    return {};
  return px;
}

unsigned get16(const std::string &s, size_t at) {
  return (uint8_t)s[at] | (unsigned)(uint8_t)s[at + 1] << 8;
}

uint32_t get32(const std::string &s, size_t at) {
  return get16(s, at) | (uint32_t)get16(s, at + 2) << 16;
}

// Checks an icon file: its header, one entry per size in order, each entry's
// size fields and each image a PNG of that size with the given pixels.
bool ico_matches(const std::string &ico,
                 const std::vector<std::vector<uint8_t>> &pixels,
                 const std::vector<int> &sizes) {
  const size_t n = sizes.size();
  if (ico.size() < 6 + 16 * n || get16(ico, 0) != 0 || get16(ico, 2) != 1 ||
      get16(ico, 4) != n)
    return false;
  for (size_t i = 0; i < n; i++) {
    const size_t e = 6 + 16 * i;
    const unsigned side = sizes[i] >= 256 ? 0 : (unsigned)sizes[i];
    if ((uint8_t)ico[e] != side || (uint8_t)ico[e + 1] != side ||
        get16(ico, e + 4) != 1 || get16(ico, e + 6) != 32)
      return false;
    const uint32_t len = get32(ico, e + 8), at = get32(ico, e + 12);
    if (at > ico.size() || len > ico.size() - at)
      return false;
    if (decode_png_memory((const uint8_t *)ico.data() + at, len, sizes[i]) !=
        pixels[i])
      return false;
  }
  return true;
}

void put16(std::vector<uint8_t> &v, unsigned x) {
  v.push_back(x & 0xFF);
  v.push_back(x >> 8 & 0xFF);
}

void put32(std::vector<uint8_t> &v, uint32_t x) {
  put16(v, x & 0xFFFF);
  put16(v, x >> 16);
}

// An icon file: the 6-byte header, one 16-byte entry per image, then the
// images themselves, each stored as a whole PNG file. A width or height of
// 256 is written as 0.
std::vector<uint8_t> encode_ico(const std::vector<std::vector<uint8_t>> &pngs,
                                const std::vector<int> &sizes) {
  std::vector<uint8_t> out;
  put16(out, 0);
  put16(out, 1);
  put16(out, (unsigned)pngs.size());
  uint32_t offset = 6 + 16 * (uint32_t)pngs.size();
  for (size_t i = 0; i < pngs.size(); i++) {
    out.push_back(sizes[i] >= 256 ? 0 : (uint8_t)sizes[i]);
    out.push_back(sizes[i] >= 256 ? 0 : (uint8_t)sizes[i]);
    out.push_back(0); // no palette
    out.push_back(0);
    put16(out, 1);  // colour planes
    put16(out, 32); // bits per pixel
    put32(out, (uint32_t)pngs[i].size());
    put32(out, offset);
    offset += (uint32_t)pngs[i].size();
  }
  for (const auto &p : pngs)
    out.insert(out.end(), p.begin(), p.end());
  return out;
}

bool write_file(const std::string &path, const void *data, size_t len) {
  std::ofstream f(path, std::ios::binary);
  f.write(static_cast<const char *>(data), (std::streamsize)len);
  f.close();
  if (!f) {
    fprintf(stderr, "make-icons: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

std::string read_text(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 3 ||
      (strcmp(argv[1], "write") != 0 && strcmp(argv[1], "check") != 0)) {
    fprintf(stderr, "usage: make-icons write|check DIR\n");
    return 2;
  }
  const bool check = strcmp(argv[1], "check") == 0;
  const std::string dir = argv[2];
  struct {
    const char *name;
    Picture picture;
  } icons[] = {{"moteur", motor()}, {"generatrice", generator()}};

  int differences = 0;
  for (const auto &icon : icons) {
    const std::string base = dir + "/" + icon.name;
    const std::string text = svg(icon.picture);
    if (check) {
      if (read_text(base + ".svg") != text) {
        fprintf(stderr, "make-icons: %s.svg differs\n", base.c_str());
        differences++;
      }
    } else if (!write_file(base + ".svg", text.data(), text.size())) {
      return 1;
    }
    std::vector<std::vector<uint8_t>> pngs, pixels;
    std::vector<int> sizes;
    for (int size : kSizes) {
      pixels.push_back(render(icon.picture, size));
      sizes.push_back(size);
      const std::string path = base + "-" + std::to_string(size) + ".png";
      if (check) {
        if (decode_png(path, size) != pixels.back()) {
          fprintf(stderr, "make-icons: %s differs\n", path.c_str());
          differences++;
        }
        continue;
      }
      pngs.push_back(encode_png(pixels.back(), size));
      if (pngs.back().empty() ||
          !write_file(path, pngs.back().data(), pngs.back().size()))
        return 1;
    }
    if (check) {
      if (!ico_matches(read_text(base + ".ico"), pixels, sizes)) {
        fprintf(stderr, "make-icons: %s.ico differs\n", base.c_str());
        differences++;
      }
    } else {
      const std::vector<uint8_t> ico = encode_ico(pngs, sizes);
      if (!write_file(base + ".ico", ico.data(), ico.size()))
        return 1;
    }
  }
  return differences ? 1 : 0;
}
