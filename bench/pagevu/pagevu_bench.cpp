// Benchmark of the text viewer: indexing a big file against `wc -l`, the work of one
// paging key, a search for text on the last line against `grep -n`, peak memory, and the
// peak memory of indexing 1 GB of bare line feeds (in a process of its own).
// Usage: pagevu_bench FOLDER (the test files are made there when missing).
#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "viewer/page_display.h"
#include "viewer/viewer_keys.h"
#include "viewer/viewer_search.h"

// Times indexing, paging and searching inside this process and sets the first and last against wc
// and grep run as child processes. The test files are made first, then a headless machine is set
// up with their folder as its drive root and working directory. The order of the steps matters:
// paging works on the index that the indexing runs leave in the same viewer state, and a second
// state serves the search. Peak memory covers this process alone, not the children.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
using pelk::viewer::ViewerState;

constexpr int kRepeats = 5;
constexpr const char* kBigName = "BIG.TXT";        // 100 MB, 2,000,000 lines
constexpr const char* kSearchName = "SEARCH.TXT";  // 1,000,000 lines, the text on the last
constexpr const char* kWideName = "WIDE.TXT";      // 25,000 lines of 4,000 bytes
constexpr const char* kNeedle = "NEEDLE-AT-THE-END";
constexpr const char* kFeedsName = "FEEDS.TXT";    // 1 GiB of bare line feeds
constexpr std::uint64_t kFeedsBytes = std::uint64_t{1} << 30;
constexpr const char* kIndexOnly = "--index-only";  // the child's mode: index one file, report

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Keeps the shortest of the runs, so one slowed by other work on the computer does not count. The
// start value of 1e30 is above any real time, so the first run replaces it.
double BestOf(const std::function<void()>& work) {
  double best = 1e30;
  for (int i = 0; i < kRepeats; ++i) {
    const auto start = Clock::now();
    work();
    best = std::min(best, Seconds(Clock::now() - start));
  }
  return best;
}

// Runs a command with its output sent to /dev/null and waits for it.
void RunQuietly(const std::vector<std::string>& words) {
  std::vector<char*> argv;
  // The pointers lead into the strings of words, which outlive the call; the cast is there because
  // posix_spawnp takes non-const argument pointers.
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only descriptor 1 is redirected, so error messages of the command still appear.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::perror(argv[0]);
    std::exit(1);
  }
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // Waiting here makes the time measured by BestOf cover the whole command, the start of its
  // process included.
  waitpid(pid, &status, 0);
}

// Writes lines of lineLength bytes (CR LF included); the last one holds lastText.
void MakeFile(const fs::path& path, long lines, int lineLength, const std::string& lastText) {
  // An existing file is kept without a look inside, so a changed layout takes effect only once the
  // old file is deleted.
  if (fs::exists(path)) return;
  std::ofstream out(path, std::ios::binary);
  std::string buffer;
  for (long n = 1; n <= lines; ++n) {
    std::string line = n == lines ? lastText : "line " + std::to_string(n) + " of some ordinary text";
    // Pads with dots or cuts, leaving room for CR LF: at 50 bytes a line the text gets 48, and
    // 2,000,000 lines make 100,000,000 bytes.
    line.resize(std::size_t(lineLength - 2), '.');
    buffer += line + "\r\n";
    // Writes in pieces of a little over 4 MiB; the test for the last line sends out the remainder.
    if (buffer.size() > (1u << 22) || n == lines) {
      out.write(buffer.data(), std::streamsize(buffer.size()));
      buffer.clear();
    }
  }
}

void MakeFeedsFile(const fs::path& path) {
  if (fs::exists(path) && fs::file_size(path) == kFeedsBytes) return;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const std::string buffer(std::size_t{1} << 22, '\n');
  for (std::uint64_t done = 0; done < kFeedsBytes; done += buffer.size())
    out.write(buffer.data(), std::streamsize(buffer.size()));
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives this in KiB, as a high-water mark that does not fall when memory is released.
  return usage.ru_maxrss;
}

pc::Settings BenchSettings(const fs::path& folder) {
  pc::Settings settings;
  settings.driveRoots[2] = folder.string();
  settings.workingDirectory = folder.string();
  settings.display = pc::DisplayKind::Headless;
  settings.printer = "file:/dev/null";
  return settings;
}

// The child: indexes the file and writes its line count and index size.
int IndexOnly(const fs::path& folder, const std::string& name) {
  pc::Machine machine(BenchSettings(folder), pc::ProgramScreen::Text, "PAGEVU");
  ViewerState v(machine);
  v.ViewedPath = name;
  pelk::viewer::IndexLines(v);
  std::printf("%lld %zu\n", static_cast<long long>(v.TotalLines()), v.LineStarts.MemoryBytes());
  return 0;
}

struct ChildIndexing {
  long long lines = 0;
  std::size_t indexBytes = 0;
  long peakKilobytes = 0;
  double seconds = 0;
};

// Runs this program again on one file in the index-only mode; its peak memory comes from
// its own resource usage.
ChildIndexing IndexInChild(const fs::path& folder, const std::string& name) {
  ChildIndexing result;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) std::exit(1);
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  std::vector<std::string> words = {self, kIndexOnly, folder.string(), name};
  std::vector<char*> argv;
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ) != 0) std::exit(1);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  char text[128] = {};
  std::size_t got = 0;
  for (ssize_t n; got + 1 < sizeof text && (n = read(pipeFds[0], text + got, sizeof text - 1 - got)) > 0;)
    got += std::size_t(n);
  close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  result.seconds = Seconds(Clock::now() - start);
  result.peakKilobytes = usage.ru_maxrss;
  std::sscanf(text, "%lld %zu", &result.lines, &result.indexBytes);
  return result;
}

struct KeyTiming {
  double mean = 0, worst = 0;
};

KeyTiming TimeKey(ViewerState& v, int code, int presses, std::int64_t startTop) {
  KeyTiming t;
  double total = 0;
  pelk::viewer::ShowPageAt(v, startTop);
  for (int i = 0; i < presses; ++i) {
    // After one End the view is already at the bottom, so each press needs a fresh start from
    // startTop. The reset stays outside the timed span.
    if (code == pc::key::kEnd) pelk::viewer::ShowPageAt(v, startTop);
    const auto start = Clock::now();
    pelk::viewer::ScrollViewer(v, code);
    const double s = Seconds(Clock::now() - start);
    total += s;
    t.worst = std::max(t.worst, s);
  }
  t.mean = total / presses;
  return t;
}

void PrintKeyTiming(const char* label, const KeyTiming& t) {
  std::printf("%-44s %10.3f ms mean %8.3f ms worst\n", label, t.mean * 1e3, t.worst * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == kIndexOnly) return IndexOnly(argv[2], argv[3]);
  if (argc != 2) {
    std::fprintf(stderr, "usage: pagevu_bench FOLDER\n");
    return 2;
  }
  const fs::path folder = fs::absolute(argv[1]);
  fs::create_directories(folder);
  MakeFile(folder / kBigName, 2000000, 50, "the last line");
  MakeFile(folder / kSearchName, 1000000, 50, std::string("the last line holds ") + kNeedle);
  MakeFile(folder / kWideName, 25000, 4000, "the last line");
  MakeFeedsFile(folder / kFeedsName);

  pc::Machine machine(BenchSettings(folder), pc::ProgramScreen::Text, "PAGEVU");
  const long kilobytesAtStart = PeakKilobytes();

  // Indexing.
  ViewerState v(machine);
  v.ViewedPath = kBigName;
  const double wcTime = BestOf([&] { RunQuietly({"wc", "-l", (folder / kBigName).string()}); });
  const double indexTime = BestOf([&] { pelk::viewer::IndexLines(v); });
  // The reading alone, in the blocks the index is built from.
  const double readTime = BestOf([&] {
    pc::BinaryFile file(machine.files, kBigName, pc::BinaryFile::Mode::Read);
    std::vector<std::uint8_t> block(v.tuning.readBlockBytes);
    for (std::uint64_t pos = 0;;) {
      const std::size_t got = file.Read(pos, block);
      if (got == 0) break;
      pos += got;
    }
  });
  const long lines = long(v.TotalLines());
  const double indexBytesPerLine = double(v.LineStarts.MemoryBytes()) / double(lines);

  // Paging keys on the big file.
  pelk::viewer::DrawViewerFrame(v);
  pelk::viewer::ShowPageAt(v, 1);
  const KeyTiming pgDn = TimeKey(v, pc::key::kPgDn, 2000, 1);
  const KeyTiming end = TimeKey(v, pc::key::kEnd, 200, 1);
  const KeyTiming down = TimeKey(v, pc::key::kDown, 2000, 1);

  // Paging keys on long lines, where a block of the index holds only a few lines.
  ViewerState w(machine);
  w.ViewedPath = kWideName;
  pelk::viewer::IndexLines(w);
  pelk::viewer::DrawViewerFrame(w);
  const KeyTiming widePgDn = TimeKey(w, pc::key::kPgDn, 1000, 1);
  const KeyTiming wideDown = TimeKey(w, pc::key::kDown, 2000, 1);

  // The search for the text on the last line of the 1,000,000-line file.
  ViewerState s(machine);
  s.ViewedPath = kSearchName;
  pelk::viewer::IndexLines(s);
  pelk::viewer::DrawViewerFrame(s);
  s.SearchText = kNeedle;
  const std::uint64_t size = s.LineStarts.Last();
  const long polls = long(size / s.tuning.searchBatchBytes) + 3;
  const double grepTime = BestOf([&] { RunQuietly({"grep", "-n", kNeedle, (folder / kSearchName).string()}); });
  std::int64_t foundLine = 0;
  const double searchTime = BestOf([&] {
    // The keyboard stays idle while the search runs; a key then ends its found message.
    machine.keyboard.UseScript("{IDLE " + std::to_string(polls) + "}x");
    pelk::viewer::ShowPageAt(s, 1);
    pelk::viewer::SearchNext(s);
    foundLine = s.TopLine;
  });

  const ChildIndexing feeds = IndexInChild(folder, kFeedsName);
  const ChildIndexing bare = IndexInChild(folder, kBigName);

  std::printf("pagevu benchmark (best of %d runs, files in %s)\n\n", kRepeats, folder.string().c_str());
  std::printf("%-44s %12s %12s %8s\n", "", "pagevu", "reference", "ratio");
  std::printf("%-44s %10.1f ms %10.1f ms %7.2fx   (wc -l)\n", "index 100 MB, 2,000,000 lines", indexTime * 1e3,
              wcTime * 1e3, indexTime / wcTime);
  std::printf("%-44s %10.1f ms\n", "  of which reading the file in blocks", readTime * 1e3);
  std::printf("%-44s %10.1f ms %10.1f ms %7.2fx   (grep -n)\n", "search, text on line 1,000,000", searchTime * 1e3,
              grepTime * 1e3, searchTime / grepTime);
  std::printf("\n");
  PrintKeyTiming("PgDn (read + draw one page)", pgDn);
  PrintKeyTiming("End", end);
  PrintKeyTiming("Down", down);
  PrintKeyTiming("PgDn, lines of 4,000 bytes", widePgDn);
  PrintKeyTiming("Down, lines of 4,000 bytes", wideDown);
  std::printf("\n%-44s %ld lines, %.2f bytes a line\n", "line index", lines, indexBytesPerLine);
  std::printf("%-44s line %lld of %lld\n", "search found", static_cast<long long>(foundLine),
              static_cast<long long>(s.TotalLines()));
  std::printf("%-44s %ld KiB (%ld KiB at start; the files are %lld MB)\n", "peak memory (getrusage)", PeakKilobytes(),
              kilobytesAtStart, static_cast<long long>(
                  (fs::file_size(folder / kBigName) + size + fs::file_size(folder / kWideName)) / 1000000));
  std::printf("%-44s %ld KiB peak, %lld lines, %.3f bytes a line, %.1f s\n", "index 1 GiB of bare line feeds (own process)",
              feeds.peakKilobytes, feeds.lines, double(feeds.indexBytes) / double(std::max(feeds.lines, 1LL)),
              feeds.seconds);
  std::printf("%-44s %ld KiB peak\n", "  the same process indexing the 100 MB file", bare.peakKilobytes);
  return 0;
}
