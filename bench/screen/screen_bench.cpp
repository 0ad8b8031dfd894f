// Benchmark of printing a listing into a scrolling viewport, as the mail run does: each line
// five prints (a coloured name column, the program, the date, the type and the move count
// with a line end) into rows 5..20, then the page read once, as a backend shows it.
// Usage: screen_bench [LINES...] (default 2000); prints the median time per line.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pc/screen.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRepeats = 21;
constexpr int kTop = 5, kBottom = 20;

std::string Column(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// One listing: the page set up as the mail run sets it up, then the lines. (Kept out of
// line so that a profiler can count it alone.)
[[gnu::noinline]] void PrintListing(pc::Screen& screen, int lines) {
  screen.CopyPage(0, 1);
  screen.SetViewport(kTop, kBottom);
  screen.FilledBox(0, 50, 640, 292, 0);
  screen.FilledBox(0, 50, 640, 52, 9);
  screen.FilledBox(0, 290, 640, 292, 9);
  screen.SetColour(15, 0);
  screen.Print("Processing outstanding mail.", true);
  for (int n = 0; n < lines; ++n) {
    screen.SetColour(14, 0);
    screen.Print(Column("Player " + std::to_string(n % 37), 25) + " ");
    screen.SetColour(15, 0);
    screen.Print(Column("Game " + std::to_string(n % 11), 25) + " ");
    screen.Print("29/12/26 09:30 ");
    screen.Print(n % 2 ? "Move   " : "Result ");
    std::string count = std::to_string(n % 500);
    screen.Print(std::string(5 - count.size(), ' ') + count, true);
  }
  screen.PagePixels(0);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes.push_back(2000);
  const char* repeats = std::getenv("SCREEN_BENCH_REPEATS");
  const int runs = repeats ? std::max(1, std::atoi(repeats)) : kRepeats;
  for (int lines : sizes) {
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
      pc::Screen screen;
      const auto start = Clock::now();
      PrintListing(screen, lines);
      times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("%d listing lines: %.3f ms, %.0f ns per line\n", lines, median * 1e3,
                median * 1e9 / std::max(lines, 1));
  }
  return 0;
}
