// The runners' animated GIF clips, decoded with giflib: each frame equal to
// the runner's snapshot at its tick, delays adding up to the ticks played,
// looping; malformed record and stop commands refused; failures leaving no
// file behind.
#include <dirent.h>
#include <fcntl.h>
#include <gif_lib.h>
#include <math.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clip.h"
#include "pf/pace.h"
#include "png_read.h"
#include "scratch.h"
#include "snapshot.h"

namespace {

// Where the clip is larger than the window.
const uint32_t kDesk = 0x000000;

std::string runner_of(const std::string &program) {
  return std::string(RUNNER_DIR) + "/" + program + "-runner";
}

std::vector<std::string> names_in(const std::string &dir) {
  std::vector<std::string> names;
  DIR *d = opendir(dir.c_str());
  if (!d)
    return names;
  while (dirent *e = readdir(d))
    if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0)
      names.push_back(e->d_name);
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

std::string read_bytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Outcome {
  int status = -1; // as from waitpid
  std::string err;
  int code() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
};

// Starts PROGRAM's runner on SCENARIO in DIR, its stderr into ERR_PATH;
// FILE_LIMIT, when not 0, is the largest file it may write, in bytes.
pid_t start(const std::string &program, const std::string &scenario,
            const std::string &dir, const std::string &err_path,
            rlim_t file_limit = 0) {
  std::string runner = runner_of(program);
  pid_t pid = fork();
  if (pid == 0) {
    int fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 2);
    if (chdir(dir.c_str()) != 0)
      _exit(126);
    if (file_limit != 0) {
      struct rlimit r = {file_limit, file_limit};
      setrlimit(RLIMIT_FSIZE, &r);
    }
    execl(runner.c_str(), runner.c_str(), "-e", scenario.c_str(), nullptr);
    _exit(127);
  }
  return pid;
}

Outcome run(const std::string &program, const std::string &scenario,
            const std::string &dir, rlim_t file_limit = 0) {
  char templ[] = "/tmp/clip_test_err.XXXXXX";
  int fd = mkstemp(templ);
  close(fd);
  Outcome r;
  pid_t pid = start(program, scenario, dir, templ, file_limit);
  waitpid(pid, &r.status, 0);
  r.err = read_bytes(templ);
  unlink(templ);
  return r;
}

struct Picture {
  int w = 0, h = 0;
  std::vector<uint32_t> px; // 0x00RRGGBB
  bool operator==(const Picture &o) const {
    return w == o.w && h == o.h && px == o.px;
  }
};

// A PNG file as a Picture, through the tests' PNG reader.
bool read_png(const std::string &path, Picture *p) {
  PngImage image;
  if (!png_read(path, &image))
    return false;
  p->w = image.width;
  p->h = image.height;
  p->px.resize((size_t)p->w * p->h);
  for (int y = 0; y < p->h; y++)
    for (int x = 0; x < p->w; x++)
      p->px[(size_t)y * p->w + x] = image.at(x, y);
  return true;
}

// A clip as a viewer shows it: the picture after each frame, its delay.
struct Decoded {
  bool ok = false;
  std::string why;
  int w = 0, h = 0;
  std::vector<Picture> frames;
  std::vector<int> delays;
  bool loops_forever = false;
  int local_tables = 0;
  int global_colours = 0; // entries of the global table
};

Decoded decode(const std::string &path) {
  Decoded d;
  int error = 0;
  GifFileType *gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) {
    d.why = "cannot open";
    return d;
  }
  if (DGifSlurp(gif) != GIF_OK) {
    d.why = "cannot decode";
    DGifCloseFile(gif, &error);
    return d;
  }
  d.w = gif->SWidth;
  d.h = gif->SHeight;
  d.global_colours = gif->SColorMap ? gif->SColorMap->ColorCount : 0;
  Picture canvas{d.w, d.h, std::vector<uint32_t>((size_t)d.w * d.h, 0)};
  d.ok = true;
  for (int i = 0; i < gif->ImageCount && d.ok; i++) {
    const SavedImage &im = gif->SavedImages[i];
    for (int k = 0; k + 1 < im.ExtensionBlockCount; k++) {
      const ExtensionBlock &a = im.ExtensionBlocks[k],
                           &b = im.ExtensionBlocks[k + 1];
      if (a.Function == APPLICATION_EXT_FUNC_CODE && a.ByteCount == 11 &&
          memcmp(a.Bytes, "NETSCAPE2.0", 11) == 0 && b.ByteCount == 3 &&
          b.Bytes[0] == 1 && b.Bytes[1] == 0 && b.Bytes[2] == 0)
        d.loops_forever = true;
    }
    GraphicsControlBlock gcb;
    if (DGifSavedExtensionToGCB(gif, i, &gcb) != GIF_OK) {
      d.ok = false;
      d.why = "frame without a graphics control block";
      break;
    }
    if (gcb.DisposalMode != DISPOSE_DO_NOT) {
      d.ok = false;
      d.why = "frame disposed of";
      break;
    }
    const GifImageDesc &desc = im.ImageDesc;
    const ColorMapObject *map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (desc.ColorMap)
      d.local_tables++;
    if (!map || desc.Left + desc.Width > d.w || desc.Top + desc.Height > d.h) {
      d.ok = false;
      d.why = "frame without colours or outside the screen";
      break;
    }
    for (int y = 0; y < desc.Height && d.ok; y++)
      for (int x = 0; x < desc.Width; x++) {
        int index = im.RasterBits[(size_t)y * desc.Width + x];
        if (index == gcb.TransparentColor)
          continue;
        if (index >= map->ColorCount) {
          d.ok = false;
          d.why = "index outside its colour table";
          break;
        }
        const GifColorType &c = map->Colors[index];
        canvas.px[(size_t)(desc.Top + y) * d.w + desc.Left + x] =
            (uint32_t)c.Red << 16 | (uint32_t)c.Green << 8 | c.Blue;
      }
    d.frames.push_back(canvas);
    d.delays.push_back(gcb.DelayTime);
  }
  DGifCloseFile(gif, &error);
  return d;
}

// SHOT scaled by SCALE onto a clip of W x H window pixels, dark beyond it.
Picture on_clip(const Picture &shot, int w, int h, int scale) {
  Picture p{w * scale, h * scale,
            std::vector<uint32_t>((size_t)w * h * scale * scale, kDesk)};
  for (int y = 0; y < std::min(h, shot.h) * scale; y++)
    for (int x = 0; x < std::min(w, shot.w) * scale; x++)
      p.px[(size_t)y * p.w + x] =
          shot.px[(size_t)(y / scale) * shot.w + x / scale];
  return p;
}

// The clock the clip keeps time with.
const double kTicksPerSecond = pf::kTicksPerSecond;

// Hundredths of a second from the clip's start to TICK, exactly.
double time_of(int tick) { return tick * 100.0 / kTicksPerSecond; }

// The clip, with DELAYS (hundredths of a second) one per frame, lasts the
// time of END_TICK ticks within half a hundredth, and shows each frame for 2
// hundredths at least (browsers play less as 10).
void ExpectLasts(const std::vector<int> &delays, int end_tick) {
  int total = 0;
  for (size_t i = 0; i < delays.size(); i++) {
    EXPECT_GE(delays[i], 2) << "frame " << i;
    total += delays[i];
  }
  EXPECT_LE(fabs(total - time_of(end_tick)), 0.5) << total << " hundredths";
}

// And keeps time as a viewer sees it: each frame comes on within half a
// hundredth of the time of its tick, STARTS[i], but the last, which may come
// on up to 2 hundredths early so as to last 2; the last entry of STARTS is
// the clip's end.
void ExpectKeepsTime(const std::vector<int> &delays,
                     const std::vector<int> &starts) {
  ASSERT_EQ(delays.size() + 1, starts.size());
  ExpectLasts(delays, starts.back());
  int shown = 0; // when frame i comes on
  for (size_t i = 0; i < delays.size(); i++) {
    double late = shown - time_of(starts[i]);
    if (i + 1 < delays.size())
      EXPECT_LE(fabs(late), 0.5) << "frame " << i << " at tick " << starts[i];
    else
      EXPECT_TRUE(late <= 0.5 && late >= -2.5) << "last frame " << late;
    shown += delays[i];
  }
}

// ---- Frames against snapshots ----

struct Scene {
  const char *name;
  const char *program;
  const char *setup; // before the record command
  int every, scale;
  // Commands after the record command: "tick N" and others; ends with
  // "stop" or not.
  std::vector<std::string> body;
};

std::ostream &operator<<(std::ostream &o, const Scene &s) {
  return o << s.name;
}

const Scene kScenes[] = {
    {"moteur_every4_scale1",
     "moteur",
     "left 20 20; left 20 20; left 20 20",
     4,
     1,
     {"tick 9", "left 260 290", "tick 13", "left 240 470", "resize 900 650",
      "tick 10", "paint", "left 80 290", "tick 6", "resize 700 500", "tick 11",
      "stop", "tick 5"}},
    {"moteur_every3_scale2",
     "moteur",
     "left 20 20; left 20 20; left 260 290",
     3,
     2,
     {"tick 7", "left 350 130", "resize 640 480", "tick 8", "right 20 20",
      "resize 820 600", "tick 10", "left 240 470", "tick 9", "stop"}},
    {"generatrice_every4_scale2",
     "generatrice",
     "left 150 480; left 150 480; left 150 480",
     4,
     2,
     {"tick 10", "left 272 95", "tick 9", "resize 900 650", "left 78 378",
      "tick 12", "right 150 480", "resize 640 480", "tick 14"}},
    {"generatrice_every2_scale1_field",
     "generatrice",
     "left 150 480; left 150 480; left 260 290; left 424 402",
     2,
     1,
     {"tick 5", "paint", "tick 6", "resize 700 700", "left 150 480", "tick 9",
      "stop"}},
    // Nothing moves: the same picture over several frames is one frame.
    {"moteur_standstill", "moteur", "tick 3", 4, 1, {"tick 41", "stop"}},
};

class ClipFrames : public testing::TestWithParam<Scene> {};

TEST_P(ClipFrames, EachFrameIsTheSnapshotAtItsTick) {
  const Scene &s = GetParam();
  Scratch dir;
  std::string record = "record clip.gif " + std::to_string(s.every) + " " +
                       std::to_string(s.scale);

  // The same scenario twice: once as it is, once with a snapshot at each
  // tick where a frame is taken.
  std::string plain = std::string(s.setup) + "\n" + record;
  std::string shots = std::string(s.setup) + "\n" + record + "\nsnapshot 0.png";
  std::vector<int> shot_ticks = {0};
  int tick = 0, end = -1;
  for (const std::string &c : s.body) {
    plain += "\n" + c;
    int n = 0;
    if (sscanf(c.c_str(), "tick %d", &n) != 1 || end >= 0) {
      shots += "\n" + c;
      if (c == "stop")
        end = tick;
      continue;
    }
    while (n > 0) {
      int step = std::min(n, s.every - tick % s.every);
      shots += "\ntick " + std::to_string(step);
      tick += step;
      n -= step;
      if (tick % s.every == 0) {
        shots += "\nsnapshot " + std::to_string(tick) + ".png";
        shot_ticks.push_back(tick);
      }
    }
  }
  if (end < 0)
    end = tick;
  ASSERT_EQ(run(s.program, plain, dir.dir).code(), 0);
  std::string bytes = read_bytes(dir / "clip.gif");
  ASSERT_EQ(rename((dir / "clip.gif").c_str(), (dir / "plain.gif").c_str()), 0);
  Outcome r = run(s.program, shots, dir.dir);
  ASSERT_EQ(r.code(), 0) << r.err;
  EXPECT_EQ(read_bytes(dir / "clip.gif"), bytes)
      << "snapshots changed the clip";

  Decoded d = decode(dir / "clip.gif");
  ASSERT_TRUE(d.ok) << d.why;
  EXPECT_TRUE(d.loops_forever);
  EXPECT_EQ(d.local_tables, 0);
  ASSERT_EQ(d.w % s.scale, 0);
  ASSERT_EQ(d.h % s.scale, 0);
  int w = d.w / s.scale, h = d.h / s.scale;

  // The expected frames: the snapshots until the end, a picture equal to
  // the one before lengthening it.
  std::vector<Picture> want;
  std::vector<int> starts;
  for (int t : shot_ticks) {
    if (t >= end && t > 0)
      break;
    Picture shot;
    ASSERT_TRUE(read_png(dir / (std::to_string(t) + ".png"), &shot)) << t;
    EXPECT_LE(shot.w, w);
    EXPECT_LE(shot.h, h);
    Picture p = on_clip(shot, w, h, s.scale);
    if (!want.empty() && want.back() == p)
      continue;
    want.push_back(p);
    starts.push_back(t);
  }
  starts.push_back(end);
  ASSERT_EQ(d.frames.size(), want.size());
  for (size_t i = 0; i < want.size(); i++)
    EXPECT_TRUE(d.frames[i] == want[i])
        << "frame " << i << " (tick " << starts[i] << ")";
  // Each frame comes on at its tick's time, and the clip lasts as long as
  // the ticks played.
  ExpectKeepsTime(d.delays, starts);
}

INSTANTIATE_TEST_SUITE_P(Clips, ClipFrames, testing::ValuesIn(kScenes),
                         [](const testing::TestParamInfo<Scene> &i) {
                           return std::string(i.param.name);
                         });

TEST(Clip, DelaysAlternateToKeepTheTime) {
  // Four ticks are 6.25 hundredths: 6, 7, 6, 6 and again.
  Scratch dir;
  ASSERT_EQ(
      run("moteur", "left 20 20; left 20 20; record a.gif; tick 64", dir.dir)
          .code(),
      0);
  Decoded d = decode(dir / "a.gif");
  ASSERT_TRUE(d.ok) << d.why;
  ASSERT_EQ(d.delays.size(), 16u);
  const int pattern[] = {6, 7, 6, 6};
  for (size_t i = 0; i < d.delays.size(); i++)
    EXPECT_EQ(d.delays[i], pattern[i % 4]) << i;
}

TEST(Clip, EndingsGiveNoDelayBrowsersSpeedUp) {
  // A clip ending on a frame, one tick after one, or one tick before the
  // next: every delay at least 2 hundredths (browsers play less as 10), all
  // adding up to the time played.
  for (int every : {2, 3, 4, 5, 16}) {
    for (int end : {8 * every, 8 * every + 1, 9 * every - 1}) {
      SCOPED_TRACE("every " + std::to_string(every) + ", " +
                   std::to_string(end) + " ticks");
      Scratch dir;
      std::string s = "left 20 20; left 20 20; left 20 20; record a.gif " +
                      std::to_string(every) + "; tick " + std::to_string(end) +
                      "; stop";
      Outcome r = run("moteur", s, dir.dir);
      ASSERT_EQ(r.code(), 0) << r.err;
      Decoded d = decode(dir / "a.gif");
      ASSERT_TRUE(d.ok) << d.why;
      ASSERT_GE(d.delays.size(), 4u);
      ExpectLasts(d.delays, end);
    }
  }
}

TEST(Clip, StillPictureLongerThanOneDelayHolds) {
  // 50000 ticks of a motor at rest are 781.25 s, more than the 655.35 s one
  // GIF delay holds: the picture carries on in a frame that changes nothing.
  Scratch dir;
  ASSERT_EQ(
      run("moteur", "tick 10; record a.gif 6400; tick 50000", dir.dir).code(),
      0);
  Decoded d = decode(dir / "a.gif");
  ASSERT_TRUE(d.ok) << d.why;
  ASSERT_GE(d.frames.size(), 2u);
  for (size_t i = 0; i < d.frames.size(); i++) {
    EXPECT_LE(d.delays[i], 65535);
    EXPECT_TRUE(d.frames[i] == d.frames[0]) << i;
  }
  ExpectLasts(d.delays, 50000);
}

// ---- Malformed commands ----

struct Malformed {
  const char *scenario; // after a first line that takes a snapshot
  int line;
  const char *shown;
};

const Malformed kMalformed[] = {
    {"record a.gif 0", 2, "record a.gif 0"},
    {"record a.gif 1", 2, "record a.gif 1"}, // too fast for GIF players
    {"record a.gif 6401", 2, "record a.gif 6401"},
    {"record a.gif 4 5", 2, "record a.gif 4 5"},
    {"record a.gif 4 0", 2, "record a.gif 4 0"},
    {"record a.gif four", 2, "record a.gif four"},
    {"record a.gif 4 2 1", 2, "record a.gif 4 2 1"},
    {"record", 2, "record"},
    {"record a.gif\ntick 3\nrecord b.gif", 4, "record b.gif"},
    {"stop", 2, "stop"},
    {"record a.gif; stop\nstop", 3, "stop"},
    {"record a.gif\nstop 2", 3, "stop 2"},
};

TEST(Clip, MalformedCommandsStopTheRunBeforeAnything) {
  for (const char *program : {"moteur", "generatrice"})
    for (const Malformed &m : kMalformed) {
      Scratch dir;
      Outcome r = run(program, std::string("snapshot never.png\n") + m.scenario,
                      dir.dir);
      SCOPED_TRACE(std::string(program) + ": " + m.scenario);
      EXPECT_TRUE(WIFEXITED(r.status));
      EXPECT_NE(r.code(), 0);
      EXPECT_NE(r.err.find(std::string("'") + m.shown + "'"), std::string::npos)
          << r.err;
      EXPECT_NE(r.err.find("line " + std::to_string(m.line) + ":"),
                std::string::npos)
          << r.err;
      EXPECT_TRUE(names_in(dir.dir).empty()) << "something was played";
    }
}

// ---- Failures leave nothing behind ----

TEST(Clip, UnwritablePlacesFailWithoutLeavingFiles) {
  Scratch dir;
  ASSERT_EQ(mkdir((dir / "taken").c_str(), 0755), 0);
  struct Case {
    const char *target, *why;
  } cases[] = {
      {"no/such/dir/a.gif", "No such file or directory"},
      {"taken", "Is a directory"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.target);
    // The run stops there: nothing after the record command is played.
    Outcome r =
        run("moteur",
            std::string("record ") + c.target + "; tick 8; snapshot b.png",
            dir.dir);
    EXPECT_EQ(r.code(), 1);
    EXPECT_NE(r.err.find(std::string(c.target) + ": " + c.why),
              std::string::npos)
        << r.err;
    EXPECT_EQ(names_in(dir.dir), (std::vector<std::string>{"taken"}));
    EXPECT_TRUE(names_in(dir / "taken").empty());
  }
}

TEST(Clip, FullDiskKeepsTheFileThatWasThere) {
  // A file size limit makes the writes fail as on a full disk.
  Scratch dir;
  const std::string before = "the clip that was there";
  { std::ofstream(dir / "a.gif") << before; }
  Outcome r = run("moteur",
                  "left 20 20; left 20 20; left 260 290; record a.gif 2 4; "
                  "tick 400; stop; tick 4; snapshot b.png",
                  dir.dir, 64 * 1024);
  EXPECT_EQ(r.code(), 1);
  EXPECT_NE(r.err.find("a.gif: File too large"), std::string::npos) << r.err;
  EXPECT_EQ(read_bytes(dir / "a.gif"), before);
  // The run stopped at the failure: no snapshot after it.
  EXPECT_EQ(names_in(dir.dir), (std::vector<std::string>{"a.gif"}));
}

TEST(Clip, FailureWhileRecordingStopsTheRun) {
  // The write fails at a frame long before the end: the run ends there,
  // instead of playing the remaining ticks for a clip that is gone.
  Scratch dir;
  Outcome r = run("moteur",
                  "left 20 20; left 20 20; left 260 290; record a.gif 2 4; "
                  "tick 100000000; snapshot b.png",
                  dir.dir, 64 * 1024);
  EXPECT_EQ(r.code(), 1);
  EXPECT_NE(r.err.find("a.gif: File too large"), std::string::npos) << r.err;
  EXPECT_TRUE(names_in(dir.dir).empty());
}

TEST(Snapshot, WrittenWholeOrNotAtAll) {
  // A snapshot too large for the file size limit keeps the picture that was
  // there and leaves no temporary file; the run goes on and fails at the end.
  Scratch dir;
  const std::string before = "the picture that was there";
  { std::ofstream(dir / "a.png") << before; }
  Outcome r =
      run("moteur", "left 20 20; snapshot a.png; tick 4; snapshot b.png",
          dir.dir, 1024);
  EXPECT_EQ(r.code(), 1);
  EXPECT_NE(r.err.find("a.png: "), std::string::npos) << r.err;
  EXPECT_EQ(read_bytes(dir / "a.png"), before);
  EXPECT_EQ(names_in(dir.dir), (std::vector<std::string>{"a.png"}));

  // Without the limit, the picture replaces the file, readable by all as
  // the umask allows.
  r = run("moteur", "left 20 20; snapshot a.png", dir.dir);
  ASSERT_EQ(r.code(), 0) << r.err;
  Picture p;
  EXPECT_TRUE(read_png(dir / "a.png", &p));
  EXPECT_EQ(names_in(dir.dir), (std::vector<std::string>{"a.png"}));
  struct stat st;
  ASSERT_EQ(stat((dir / "a.png").c_str(), &st), 0);
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST(Snapshot, WritesAPngOfThePixels) {
  Scratch dir;
  const int w = 7, h = 3;
  std::vector<uint32_t> px((size_t)w * h, 0x123456);
  px[(size_t)2 * w + 6] = 0xFF0080;
  ASSERT_TRUE(snapshot_write((dir / "s.png").c_str(), px.data(), w, h));
  Picture p;
  ASSERT_TRUE(read_png(dir / "s.png", &p));
  EXPECT_TRUE(p == (Picture{w, h, px}));
  EXPECT_FALSE(snapshot_write("/nonexistent-dir/x.png", px.data(), w, h));
  EXPECT_FALSE(snapshot_write((dir / "t.png").c_str(), nullptr, 0, 0));
  EXPECT_FALSE(snapshot_write(dir.dir.c_str(), px.data(), w, h));
  EXPECT_EQ(names_in(dir.dir), (std::vector<std::string>{"s.png"}));
}

TEST(Clip, InterruptedRunLeavesNoFile) {
  for (int sig : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(sig);
    Scratch dir;
    std::string err = dir.dir + ".err";
    pid_t pid = start("moteur", "left 20 20; record a.gif; tick 100000000",
                      dir.dir, err);
    // Wait for the temporary file, so that the signal comes while recording.
    bool seen = false;
    for (int i = 0; i < 1000 && !seen; i++) {
      seen = !names_in(dir.dir).empty();
      if (!seen)
        usleep(5000);
    }
    if (!seen) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      FAIL() << "the clip never started";
    }
    usleep(50000);
    kill(pid, sig);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
    EXPECT_NE(read_bytes(err).find("a.gif: interrupted, not written"),
              std::string::npos)
        << read_bytes(err);
    EXPECT_TRUE(names_in(dir.dir).empty());
    unlink(err.c_str());
  }
}

// ---- The encoder alone, with more colours than one table holds ----

TEST(ClipEncoder, ColoursBeyondTheGlobalTableGoInTheFrame) {
  Scratch dir;
  const int w = 40, h = 20;
  Clip clip;
  ASSERT_TRUE(clip_open(&clip, (dir / "c.gif").c_str(), 4, 1, w, h));
  // Each frame paints a row of 40 colours never seen before: the global
  // table is full after six frames and later frames bring their own.
  std::vector<Picture> want;
  std::vector<uint32_t> px((size_t)w * h, 0x00C8C8);
  for (int f = 0; f < 10; f++) {
    for (int x = 0; x < w; x++)
      px[(size_t)(f * 2) * w + x] = (uint32_t)(f * w + x + 1) << 8;
    ASSERT_TRUE(clip_frame(&clip, px.data(), w, h, (uint64_t)f * 4));
    want.push_back(Picture{w, h, px});
  }
  ASSERT_TRUE(clip_close(&clip, 40));
  Decoded d = decode(dir / "c.gif");
  ASSERT_TRUE(d.ok) << d.why;
  ASSERT_EQ(d.frames.size(), want.size());
  for (size_t i = 0; i < want.size(); i++)
    EXPECT_TRUE(d.frames[i] == want[i]) << i;
  EXPECT_GT(d.local_tables, 0);
  EXPECT_EQ(d.global_colours, 256);
}

TEST(ClipEncoder, TooManyNewColoursAtOnceIsRefused) {
  Scratch dir;
  const int w = 300, h = 1;
  Clip clip;
  ASSERT_TRUE(clip_open(&clip, (dir / "c.gif").c_str(), 4, 1, w, h));
  std::vector<uint32_t> px(w);
  for (int x = 0; x < w; x++)
    px[x] = (uint32_t)x << 8 | 0x40;
  EXPECT_FALSE(clip_frame(&clip, px.data(), w, h, 0));
  EXPECT_TRUE(names_in(dir.dir).empty());
}

// ---- The README's pictures and the course scenarios ----

TEST(ClipDocs, ReadmePicturesAreWhatTheirScenariosMake) {
  // The same frames and delays: the bytes may differ with giflib's version.
  for (const char *name : {"moteur", "generatrice"}) {
    SCOPED_TRACE(name);
    Scratch dir;
    ASSERT_EQ(mkdir((dir / "docs").c_str(), 0755), 0);
    std::string docs = std::string(SOURCE_DIR) + "/docs/";
    std::string text = read_bytes(docs + name + ".scenario");
    ASSERT_FALSE(text.empty());
    Outcome r = run(name, text, dir.dir);
    ASSERT_EQ(r.code(), 0) << r.err;
    Decoded made = decode(dir / "docs/" + name + ".gif");
    Decoded kept = decode(docs + name + ".gif");
    ASSERT_TRUE(made.ok) << made.why;
    ASSERT_TRUE(kept.ok) << kept.why;
    EXPECT_TRUE(made.frames == kept.frames && made.delays == kept.delays)
        << "docs/" << name << ".gif is not what docs/" << name
        << ".scenario makes: run build/runner/" << name << "-runner docs/"
        << name << ".scenario";
    EXPECT_TRUE(kept.loops_forever);
    EXPECT_GT(kept.frames.size(), 16u);
    EXPECT_LT(read_bytes(docs + name + ".gif").size(), 1024u * 1024u);
  }
}

TEST(ClipDocs, CourseScenariosPlay) {
  DIR *d = opendir((std::string(SOURCE_DIR) + "/docs").c_str());
  ASSERT_NE(d, nullptr);
  std::vector<std::string> found;
  // PROGRAM_WHAT.scenario; the README's own are PROGRAM.scenario.
  while (dirent *e = readdir(d)) {
    std::string name = e->d_name;
    if (name.find('_') != std::string::npos && name.size() > 9 &&
        name.substr(name.size() - 9) == ".scenario")
      found.push_back(name);
  }
  closedir(d);
  EXPECT_GE(found.size(), 3u);
  for (const std::string &name : found) {
    SCOPED_TRACE(name);
    std::string text = read_bytes(std::string(SOURCE_DIR) + "/docs/" + name);
    std::string program = name.substr(0, name.find('_'));
    Scratch dir;
    Outcome r = run(program, text, dir.dir);
    ASSERT_EQ(r.code(), 0) << r.err;
    std::vector<std::string> made = names_in(dir.dir);
    ASSERT_EQ(made.size(), 1u);
    Decoded g = decode(dir / made[0]);
    EXPECT_TRUE(g.ok) << g.why;
    EXPECT_GT(g.frames.size(), 16u);
  }
}

} // namespace
