#include "clip.h"

#include <errno.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

// ---- Interruption: the temporary file goes with the process ----

char g_temp[4096];
char g_notice[4096 + 64];
size_t g_notice_len = 0;
volatile sig_atomic_t g_armed = 0;
const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction g_old[3];

void on_signal(int sig) {
  if (g_armed) {
    unlink(g_temp);
    ssize_t r = write(STDERR_FILENO, g_notice, g_notice_len);
    (void)r;
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

bool arm(const std::string &temp, const std::string &path) {
  if (temp.size() >= sizeof g_temp)
    return false;
  memcpy(g_temp, temp.c_str(), temp.size() + 1);
  int n = snprintf(g_notice, sizeof g_notice, "%s: interrupted, not written\n",
                   path.c_str());
  g_notice_len = n < 0 ? 0 : std::min((size_t)n, sizeof g_notice - 1);
  g_armed = 1;
  struct sigaction sa;
  memset(&sa, 0, sizeof sa);
  sa.sa_handler = on_signal;
  sigemptyset(&sa.sa_mask);
  for (int i = 0; i < 3; i++)
    sigaction(kSignals[i], &sa, &g_old[i]);
  // Past a file size limit, writes fail with EFBIG instead of killing the
  // process with the temporary file left behind.
  signal(SIGXFSZ, SIG_IGN);
  return true;
}

void disarm() {
  if (!g_armed)
    return;
  g_armed = 0;
  for (int i = 0; i < 3; i++)
    sigaction(kSignals[i], &g_old[i], nullptr);
}

// ---- The file as the encoder's sink ----

bool file_write(void *user, const uint8_t *bytes, size_t n) {
  Clip *c = static_cast<Clip *>(user);
  if (c->write_errno != 0)
    return false;
  if (fwrite(bytes, 1, n, c->file) != n) {
    c->write_errno = errno != 0 ? errno : EIO;
    return false;
  }
  return true;
}

bool file_patch(void *user, size_t offset, const uint8_t *bytes, size_t n) {
  Clip *c = static_cast<Clip *>(user);
  if (c->write_errno == 0 && (fseek(c->file, (long)offset, SEEK_SET) != 0 ||
                              fwrite(bytes, 1, n, c->file) != n))
    c->write_errno = errno != 0 ? errno : EIO;
  return c->write_errno == 0;
}

const char *file_failure(void *user) {
  Clip *c = static_cast<Clip *>(user);
  return c->write_errno != 0 ? strerror(c->write_errno) : nullptr;
}

void say_failed(const Clip &c, const char *why) {
  fprintf(stderr, "%s: %s\n", c.path.c_str(), why);
}

// Reports a failure of the file itself, then abandons the clip.
bool failed(Clip *c) {
  say_failed(*c, strerror(c->write_errno));
  clip_abandon(c);
  return false;
}

} // namespace

bool clip_open(Clip *c, const char *path, int every, int scale, int width,
               int height) {
  c->path = path;
  c->every = every;
  c->write_errno = 0;
  if (width <= 0 || height <= 0) {
    say_failed(*c, "the window is empty, nothing to record");
    return false;
  }
  struct stat st;
  if (stat(path, &st) == 0 && S_ISDIR(st.st_mode)) {
    say_failed(*c, strerror(EISDIR));
    return false;
  }

  // Beside the target, so that the rename stays on one file system.
  std::string name = c->path;
  size_t slash = name.rfind('/');
  std::string dir = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  c->temp = dir + "." + base + ".XXXXXX";
  std::vector<char> templ(c->temp.begin(), c->temp.end());
  templ.push_back('\0');
  // No signal between creating the file and knowing to remove it.
  sigset_t all, was;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &was);
  int fd = mkstemp(templ.data());
  int open_errno = errno;
  bool armed = fd >= 0 && arm(templ.data(), c->path);
  if (fd >= 0 && !armed) {
    close(fd);
    unlink(templ.data());
    open_errno = ENAMETOOLONG;
  }
  sigprocmask(SIG_SETMASK, &was, nullptr);
  if (!armed) {
    c->temp.clear();
    say_failed(*c, strerror(open_errno));
    return false;
  }
  c->temp = templ.data();
  // mkstemp makes the file private; the clip is meant to be shared.
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  c->file = fdopen(fd, "wb");
  if (!c->file) {
    close(fd);
    say_failed(*c, strerror(errno));
    clip_abandon(c);
    return false;
  }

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
  if (fflush(c->file) != 0 || fsync(fileno(c->file)) != 0) {
    c->write_errno = errno != 0 ? errno : EIO;
    return failed(c);
  }
  FILE *f = c->file;
  c->file = nullptr;
  if (fclose(f) != 0) {
    c->write_errno = errno != 0 ? errno : EIO;
    return failed(c);
  }
  if (rename(c->temp.c_str(), c->path.c_str()) != 0) {
    c->write_errno = errno;
    return failed(c);
  }
  disarm();
  c->temp.clear();
  return true;
}

void clip_abandon(Clip *c) {
  encoder_abandon(&c->encoder);
  if (c->file) {
    fclose(c->file);
    c->file = nullptr;
  }
  if (!c->temp.empty()) {
    unlink(c->temp.c_str());
    c->temp.clear();
  }
  disarm();
}
