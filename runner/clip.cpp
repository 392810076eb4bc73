#include "clip.h"

#include <errno.h>
#include <png.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

// ---- Interruption: the temporary files go with the process ----

// A clip and a snapshot may be on their way at once.
struct Armed {
  char temp[4096];
  char notice[4096 + 64];
  size_t notice_len;
  volatile sig_atomic_t on;
};
Armed g_armed[2];
int g_armed_count = 0; // the handlers are installed while some are armed
const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction g_old[3];

void on_signal(int sig) {
  for (Armed &a : g_armed)
    if (a.on) {
      unlink(a.temp);
      ssize_t r = write(STDERR_FILENO, a.notice, a.notice_len);
      (void)r;
    }
  signal(sig, SIG_DFL);
  raise(sig);
}

// The slot armed for TEMP, or -1. Called with every signal held.
int arm(const std::string &temp, const std::string &path) {
  const int slot = g_armed[0].on ? 1 : 0;
  Armed &a = g_armed[slot];
  if (a.on || temp.size() >= sizeof a.temp)
    return -1;
  memcpy(a.temp, temp.c_str(), temp.size() + 1);
  int n = snprintf(a.notice, sizeof a.notice, "%s: interrupted, not written\n",
                   path.c_str());
  a.notice_len = n < 0 ? 0 : std::min((size_t)n, sizeof a.notice - 1);
  a.on = 1;
  if (g_armed_count++ > 0)
    return slot;
  struct sigaction sa;
  memset(&sa, 0, sizeof sa);
  sa.sa_handler = on_signal;
  sigemptyset(&sa.sa_mask);
  for (int i = 0; i < 3; i++)
    sigaction(kSignals[i], &sa, &g_old[i]);
  // Past a file size limit, writes fail with EFBIG instead of killing the
  // process with the temporary file left behind.
  signal(SIGXFSZ, SIG_IGN);
  return slot;
}

void disarm(int slot) {
  if (slot < 0 || !g_armed[slot].on)
    return;
  g_armed[slot].on = 0;
  if (--g_armed_count == 0)
    for (int i = 0; i < 3; i++)
      sigaction(kSignals[i], &g_old[i], nullptr);
}

// ---- Writing a file whole or not at all ----

void say_failed(const WholeFile &f, const char *why) {
  fprintf(stderr, "%s: %s\n", f.path.c_str(), why);
}

// Removes the temporary file; the target is untouched.
void whole_abandon(WholeFile *f) {
  if (f->file) {
    fclose(f->file);
    f->file = nullptr;
  }
  if (!f->temp.empty()) {
    unlink(f->temp.c_str());
    f->temp.clear();
  }
  disarm(f->slot);
  f->slot = -1;
}

// Opens a temporary file for PATH. On failure, says why on stderr and
// returns false with nothing left on disk.
bool whole_open(WholeFile *f, const char *path) {
  f->path = path;
  f->write_errno = 0;
  struct stat st;
  if (stat(path, &st) == 0 && S_ISDIR(st.st_mode)) {
    say_failed(*f, strerror(EISDIR));
    return false;
  }
  // Beside the target, so that the rename stays on one file system.
  size_t slash = f->path.rfind('/');
  size_t cut = slash == std::string::npos ? 0 : slash + 1;
  std::string templ =
      f->path.substr(0, cut) + "." + f->path.substr(cut) + ".XXXXXX";
  // No signal between creating the file and knowing to remove it.
  sigset_t all, was;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &was);
  int fd = mkstemp(&templ[0]);
  int open_errno = errno;
  f->slot = fd >= 0 ? arm(templ, f->path) : -1;
  if (fd >= 0 && f->slot < 0) {
    close(fd);
    unlink(templ.c_str());
    open_errno = ENAMETOOLONG;
  }
  sigprocmask(SIG_SETMASK, &was, nullptr);
  if (f->slot < 0) {
    say_failed(*f, strerror(open_errno));
    return false;
  }
  f->temp = templ;
  // mkstemp makes the file private; the file is meant to be shared.
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  f->file = fdopen(fd, "wb");
  if (!f->file) {
    open_errno = errno;
    close(fd);
    say_failed(*f, strerror(open_errno));
    whole_abandon(f);
    return false;
  }
  return true;
}

// Flushes the file to the disk and gives it its name. On failure (or after
// a failed write), says why, removes it and returns false.
bool whole_commit(WholeFile *f) {
  FILE *file = f->file;
  f->file = nullptr;
  if (f->write_errno == 0 && (fflush(file) != 0 || fsync(fileno(file)) != 0))
    f->write_errno = errno != 0 ? errno : EIO;
  if (fclose(file) != 0 && f->write_errno == 0)
    f->write_errno = errno != 0 ? errno : EIO;
  if (f->write_errno == 0 && rename(f->temp.c_str(), f->path.c_str()) != 0)
    f->write_errno = errno;
  if (f->write_errno != 0) {
    say_failed(*f, strerror(f->write_errno));
    whole_abandon(f);
    return false;
  }
  disarm(f->slot);
  f->slot = -1;
  f->temp.clear();
  return true;
}

// Encodes the pixels as an 8-bit RGB PNG into F; false on a write error.
bool encode_png(const uint32_t *pixels, int width, int height, FILE *f) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<png_byte> row((size_t)width * 3);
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

// ---- The file as the encoder's sink ----

bool file_write(void *user, const uint8_t *bytes, size_t n) {
  WholeFile *f = &static_cast<Clip *>(user)->out;
  if (f->write_errno != 0)
    return false;
  if (fwrite(bytes, 1, n, f->file) != n) {
    f->write_errno = errno != 0 ? errno : EIO;
    return false;
  }
  return true;
}

bool file_patch(void *user, size_t offset, const uint8_t *bytes, size_t n) {
  WholeFile *f = &static_cast<Clip *>(user)->out;
  if (f->write_errno == 0 && (fseek(f->file, (long)offset, SEEK_SET) != 0 ||
                              fwrite(bytes, 1, n, f->file) != n))
    f->write_errno = errno != 0 ? errno : EIO;
  return f->write_errno == 0;
}

const char *file_failure(void *user) {
  const WholeFile &f = static_cast<Clip *>(user)->out;
  return f.write_errno != 0 ? strerror(f.write_errno) : nullptr;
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
  return whole_commit(&f);
}

bool clip_open(Clip *c, const char *path, int every, int scale, int width,
               int height) {
  c->every = every;
  if (width <= 0 || height <= 0) {
    fprintf(stderr, "%s: the window is empty, nothing to record\n", path);
    return false;
  }
  if (!whole_open(&c->out, path))
    return false;
  const ClipSink sink = {c, file_write, file_patch, file_failure};
  if (!encoder_open(&c->encoder, sink, path, every, scale, width, height)) {
    clip_abandon(c);
    return false;
  }
  return true;
}

bool clip_frame(Clip *c, const uint32_t *pixels, int w, int h, uint64_t tick) {
  if (!encoder_frame(&c->encoder, pixels, w, h, tick)) {
    clip_abandon(c);
    return false;
  }
  return true;
}

bool clip_close(Clip *c, uint64_t end_tick) {
  if (!encoder_close(&c->encoder, end_tick)) {
    clip_abandon(c);
    return false;
  }
  return whole_commit(&c->out);
}

void clip_abandon(Clip *c) {
  encoder_abandon(&c->encoder);
  whole_abandon(&c->out);
}
