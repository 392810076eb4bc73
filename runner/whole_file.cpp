#include "whole_file.h"

#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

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

void say_failed(const WholeFile &f, const char *why) {
  fprintf(stderr, "%s: %s\n", f.path.c_str(), why);
}

} // namespace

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
