// The drawing verbs of the graphics mode: pixels, lines, boxes, ellipses and flood fill,
// all on the active page and clipped to the screen.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "pc/screen.h"
#include "pc/screen_internal.h"

namespace pc {

using namespace screen_internal;

namespace {

// The programs pass 16-bit coordinates; anything wider is held to that range so that no
// loop runs for ever.
constexpr int kCoordinateLimit = 32767;
int Limit(int v) { return std::clamp(v, -kCoordinateLimit - 1, kCoordinateLimit); }

}  // namespace

void Screen::SetPixel(int x, int y, int colour) {
  RequireGraphics(mode_);
  RequireColour(colour);
  PutPixel(active_, x, y, colour);
}

// Bresenham's line, both end points included.
void Screen::Line(int x1, int y1, int x2, int y2, int colour) {
  RequireGraphics(mode_);
  RequireColour(colour);
  x1 = Limit(x1), y1 = Limit(y1), x2 = Limit(x2), y2 = Limit(y2);
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  while (true) {
    PutPixel(active_, x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * error;
    if (e2 >= dy) error += dy, x1 += sx;
    if (e2 <= dx) error += dx, y1 += sy;
  }
}

void Screen::Box(int x1, int y1, int x2, int y2, int colour) {
  Line(x1, y1, x2, y1, colour);
  Line(x2, y1, x2, y2, colour);
  Line(x2, y2, x1, y2, colour);
  Line(x1, y2, x1, y1, colour);
}

namespace {

// Whether any pixel of [first, last) is not value; eight at a time.
bool Differs(const std::uint8_t* first, const std::uint8_t* last, std::uint8_t value) {
  const std::uint64_t values = value * 0x0101010101010101ull;
  std::uint64_t differs = 0;
  for (; last - first >= 8; first += 8) {
    std::uint64_t pixels;
    std::memcpy(&pixels, first, sizeof pixels);
    differs |= pixels ^ values;
  }
  for (; first < last; ++first) differs |= *first ^ value;
  return differs != 0;
}

}  // namespace

void Screen::FilledBox(int x1, int y1, int x2, int y2, int colour) {
  RequireGraphics(mode_);
  RequireColour(colour);
  const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  // As PutPixel for each pixel, a cell's width of a row at a time: only where a colour
  // really changes is the cell under it no longer known.
  SettleScrolls();
  if (top <= bottom) RenderRows(active_, top / kCellHeight + 1, bottom / kCellHeight + 1);
  const std::uint8_t value = static_cast<std::uint8_t>(colour);
  bool changed = false;
  for (int y = top; y <= bottom; ++y) {
    std::uint8_t* line = &pixels_[active_][y * kScreenWidth];
    if (!Differs(line + left, line + right + 1, value)) continue;  // the row is that colour
    for (int x = left; x <= right;) {
      const int end = std::min(right + 1, (x / kCellWidth + 1) * kCellWidth);
      if (Differs(line + x, line + end, value)) {
        std::fill(line + x, line + end, value);
        cells_[active_].attributes[(y / kCellHeight) * kTextColumns + x / kCellWidth] &= ~kKnownBit;
        changed = true;
      }
      x = end;
    }
  }
  if (changed) Touch(active_);
}

// The midpoint ellipse: x radius rx and y radius ry (each rounded to whole pixels at the
// extreme points), one pixel wide and without gaps, plotted in four symmetric quadrants.
// The decision at each step uses the exact (unrounded) radii, so two ellipses of nearly
// the same size, such as the ring's, keep their own shapes between the extreme points.
void Screen::Ellipse(int cx, int cy, double r, int colour, double aspect) {
  RequireGraphics(mode_);
  RequireColour(colour);
  Require(std::isfinite(r) && r >= 0 && std::isfinite(aspect) && aspect >= 0,
          "bad radius or aspect");
  double rx = aspect <= 1 ? r : r / aspect;
  double ry = aspect <= 1 ? r * aspect : r;
  rx = std::min(rx, double(kCoordinateLimit));
  ry = std::min(ry, double(kCoordinateLimit));
  cx = Limit(cx), cy = Limit(cy);
  const int ix = static_cast<int>(std::lround(rx)), iy = static_cast<int>(std::lround(ry));
  auto plot = [&](int x, int y) {
    PutPixel(active_, cx + x, cy + y, colour);
    PutPixel(active_, cx - x, cy + y, colour);
    PutPixel(active_, cx + x, cy - y, colour);
    PutPixel(active_, cx - x, cy - y, colour);
  };
  if (ix == 0 || iy == 0) {  // flat: a line through the centre
    for (int x = 0; x <= ix; ++x) plot(x, 0);
    for (int y = 0; y <= iy; ++y) plot(0, y);
    return;
  }
  const double a2 = rx * rx, b2 = ry * ry;
  auto f = [&](double x, double y) { return b2 * x * x + a2 * y * y - a2 * b2; };
  // From the top, stepping x, while the curve is flatter than 45 degrees.
  int x = 0, y = iy;
  while (b2 * x < a2 * y && x < ix) {
    plot(x, y);
    if (f(x + 1, y - 0.5) >= 0) --y;
    ++x;
  }
  // Down the side, stepping y, ending at (ix, 0).
  while (y >= 0) {
    plot(x, y);
    if (y == 0) break;
    if (f(x + 0.5, y - 1) < 0 && x < ix) ++x;
    --y;
  }
  plot(ix, 0);
}

// Scan-line flood fill with an explicit stack: every pixel 4-connected to the seed through
// pixels that are not of the border colour takes the paint colour.
void Screen::FloodFill(int x, int y, int paint, int border) {
  RequireGraphics(mode_);
  RequireColour(paint);
  RequireColour(border);
  if (!OnScreen(x, y) || Pixel(x, y) == border) return;
  std::vector<bool> seen(kScreenWidth * kScreenHeight, false);
  auto open = [&](int px, int py) {
    return !seen[py * kScreenWidth + px] && Pixel(px, py) != border;
  };
  std::vector<std::pair<int, int>> stack{{x, y}};
  while (!stack.empty()) {
    auto [sx, sy] = stack.back();
    stack.pop_back();
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    while (right < kScreenWidth - 1 && open(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      seen[sy * kScreenWidth + px] = true;
      PutPixel(active_, px, sy, paint);
    }
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kScreenHeight) continue;
      for (int px = left; px <= right; ++px)
        if (open(px, ny) && (px == left || !open(px - 1, ny))) stack.emplace_back(px, ny);
    }
  }
}

}  // namespace pc
