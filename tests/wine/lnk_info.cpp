// Reads a Windows shortcut (.lnk) and prints what it points at, one field a
// line, in UTF-8: target=PATH, arguments=..., workdir=PATH, icon=PATH,INDEX.
// A field the shortcut does not hold is not printed. Exit code 1 when the
// file is not a shortcut or is cut short.
//   lnk-info FILE.lnk
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Serves twice: the value the file's first field must hold, and the offset where the optional
// parts begin.
constexpr std::size_t header_size = 0x4c;
constexpr std::uint32_t has_id_list = 0x01;
constexpr std::uint32_t has_link_info = 0x02;
constexpr std::uint32_t has_name = 0x04;
constexpr std::uint32_t has_relative_path = 0x08;
constexpr std::uint32_t has_working_dir = 0x10;
constexpr std::uint32_t has_arguments = 0x20;
constexpr std::uint32_t has_icon_location = 0x40;
constexpr std::uint32_t is_unicode = 0x80;
constexpr std::uint32_t volume_and_local_base_path = 0x01;

std::vector<unsigned char> data;
// Set by a read past the end and never cleared, so the readers can return zeros and main can check
// once after the whole walk.
bool cut_short = false;

std::uint32_t read_u16(std::size_t at) {
  if (at + 2 > data.size()) {
    cut_short = true;
    return 0;
  }
  return data[at] | data[at + 1] << 8;
}

std::uint32_t read_u32(std::size_t at) {
  // Little-endian, low half first; each half checks its own bounds.
  return read_u16(at) | read_u16(at + 2) << 16;
}

// The lead byte tells the length and each later byte carries six bits: 0xe9 becomes c3 a9.
void append_utf8(std::string &out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xc0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xe0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3f));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
}

// A NUL-terminated string of the system's code page, read as Latin-1.
std::string ansi_at(std::size_t at) {
  std::string out;
  for (; at < data.size() && data[at] != 0; ++at)
    append_utf8(out, data[at]);
  // Reaching the end of the data means that the terminating NUL is missing.
  if (at >= data.size())
    cut_short = true;
  return out;
}

// `count` UTF-16LE code units, surrogate pairs joined.
std::string utf16_at(std::size_t at, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count && !cut_short; ++i) {
    std::uint32_t c = read_u16(at + 2 * i);
    // A pair must lie wholly within `count`; a unit after it that is no low surrogate is left for
    // the next turn.
    if (c >= 0xd800 && c < 0xdc00 && i + 1 < count) {
      std::uint32_t low = read_u16(at + 2 * (i + 1));
      if (low >= 0xdc00 && low < 0xe000) {
        // For example, d83d de00 gives 0x10000 + 0xf400 + 0x200 = 0x1f600.
        c = 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00);
        ++i;
      }
    }
    append_utf8(out, c);
  }
  return out;
}

// The base path of the link information, or "" without one.
std::string link_info_path(std::size_t at) {
  std::uint32_t flags = read_u32(at + 8);
  if (!(flags & volume_and_local_base_path))
    return "";
  // Offsets in this structure count from its own start, hence the added `at`.
  std::string path = ansi_at(at + read_u32(at + 16));
  std::uint32_t suffix = read_u32(at + 24);
  if (suffix != 0)
    path += ansi_at(at + suffix);
  return path;
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lnk-info FILE.lnk\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (in)
    data.assign(std::istreambuf_iterator<char>(in),
                std::istreambuf_iterator<char>());
  // A file that cannot be opened leaves `data` empty, so the read gives 0 and ends here too.
  if (read_u32(0) != header_size || cut_short) {
    std::fprintf(stderr, "lnk-info: %s is not a shortcut\n", argv[1]);
    return 1;
  }
  std::uint32_t flags = read_u32(0x14);
  std::size_t at = header_size;
  // The list's size leaves out its own two bytes: a size of 20 moves `at` from 76 to 98.
  if (flags & has_id_list)
    at += 2 + read_u16(at);
  std::string target;
  if (flags & has_link_info) {
    target = link_info_path(at);
    // This size includes its own field, so nothing is added.
    at += read_u32(at);
  }
  // The optional strings, in the order the format lays them out.
  const std::uint32_t strings[] = {has_name, has_relative_path, has_working_dir,
                                   has_arguments, has_icon_location};
  std::string workdir, arguments, icon;
  // The name and relative path are walked though not printed, because each string's start depends
  // on the length of those before it.
  for (std::uint32_t s : strings) {
    if (!(flags & s))
      continue;
    // The count is in characters, not bytes: 5 characters take 10 bytes after the count in UTF-16,
    // 5 otherwise.
    std::size_t count = read_u16(at);
    at += 2;
    std::string text;
    if (flags & is_unicode) {
      text = utf16_at(at, count);
      at += 2 * count;
    } else {
      for (std::size_t i = 0; i < count; ++i)
        append_utf8(text, at + i < data.size() ? data[at + i] : 0);
      at += count;
    }
    if (s == has_working_dir)
      workdir = text;
    else if (s == has_arguments)
      arguments = text;
    else if (s == has_icon_location)
      icon = text;
  }
  // The single-byte loop puts zeros for missing bytes without setting `cut_short`; comparing `at`
  // catches that, as well as sizes that lead past the end. Ending exactly at the end is fine.
  if (cut_short || at > data.size()) {
    std::fprintf(stderr, "lnk-info: %s is cut short\n", argv[1]);
    return 1;
  }
  if (!target.empty())
    std::printf("target=%s\n", target.c_str());
  if (!arguments.empty())
    std::printf("arguments=%s\n", arguments.c_str());
  if (!workdir.empty())
    std::printf("workdir=%s\n", workdir.c_str());
  // The icon index sits in the fixed header and is signed: 0xffffffff prints as -1.
  if (!icon.empty())
    std::printf("icon=%s,%d\n", icon.c_str(), static_cast<int>(read_u32(0x38)));
  return 0;
}
