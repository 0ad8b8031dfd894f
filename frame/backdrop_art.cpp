#include "frame/backdrop_art.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "frame/backdrop.h"
#include "image/screen_image_file.h"

namespace pelk {
namespace {

enum Colour {
  kBlack = 0,
  kGreen = 2,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightCyan = 11,
  kYellow = 14,
  kWhite = 15
};

constexpr int kBytesPerRow = 4 * pc::kScreenWidth / 8;  // four plane rows of 80 bytes

// Ordered dithering: a pixel takes the second colour when its threshold lies below the
// share (0 to 16) given for it.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
int Threshold(int x, int y) { return kBayer[y & 3][x & 3]; }

constexpr double kRoundAspect = 0.73;  // makes a circle look round on the 640x350 screen

// Sky: black at the top, brightening towards the horizon in light blue, with a faint
// magenta glow low down.
void DrawSky(pc::Screen& screen) {
  constexpr int kSkyBottom = 260;
  for (int y = 0; y < kSkyBottom; ++y) {
    const double depth = y / double(kSkyBottom);
    const int blue = static_cast<int>(7 * depth * depth);
    const int glow = y > 170 ? (y - 170) / 30 : 0;
    for (int x = 0; x < pc::kScreenWidth; ++x) {
      const int t = Threshold(x, y);
      screen.SetPixel(x, y, t < blue ? kLightBlue : t < blue + glow ? kMagenta : kBlack);
    }
  }
}

// A fixed scatter of stars, fewer towards the horizon.
void DrawStars(pc::Screen& screen) {
  std::uint32_t seed = 20261221;
  auto next = [&](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(range));
  };
  for (int i = 0; i < 170; ++i) {
    const int x = next(pc::kScreenWidth);
    const int y = next(next(170) + 1);  // denser near the top
    const int kind = next(20);
    screen.SetPixel(x, y,
                    kind < 12   ? kLightGrey
                    : kind < 17 ? kWhite
                    : kind < 19 ? kLightCyan
                                : kYellow);
  }
  // A few bright stars with a small cross.
  for (auto [x, y] : std::array<std::array<int, 2>, 5>{
           {{172, 24}, {318, 58}, {436, 18}, {27, 118}, {612, 104}}}) {
    screen.Line(x - 2, y, x + 2, y, kLightGrey);
    screen.Line(x, y - 1, x, y + 1, kLightGrey);
    screen.SetPixel(x, y, kWhite);
  }
}

void DrawMoon(pc::Screen& screen) {
  constexpr int kX = 92, kY = 62, kRadius = 24;
  for (int y = kY - 40; y <= kY + 40; ++y)  // a faint halo
    for (int x = kX - 56; x <= kX + 56; ++x) {
      const double dx = (x - kX) / 56.0, dy = (y - kY) / 40.0;
      const double d = dx * dx + dy * dy;
      if (d < 1 && Threshold(x, y) < static_cast<int>(6 * (1 - d)))
        screen.SetPixel(x, y, kDarkGrey);
    }
  screen.Ellipse(kX, kY, kRadius, kWhite, kRoundAspect);
  screen.FloodFill(kX, kY, kWhite, kWhite);
  for (auto [x, y, r] :
       std::array<std::array<int, 3>, 4>{{{84, 56, 5}, {100, 68, 4}, {97, 52, 2}, {82, 70, 3}}}) {
    screen.Ellipse(x, y, r, kLightGrey, kRoundAspect);
    screen.FloodFill(x, y, kLightGrey, kLightGrey);
  }
}

// Fills every column from the hill's top edge down in a dithered mix of two colours.
template <typename Height>
void DrawHill(pc::Screen& screen, Height height, int base, int second, int share) {
  for (int x = 0; x < pc::kScreenWidth; ++x)
    for (int y = static_cast<int>(height(x)); y < pc::kScreenHeight; ++y)
      screen.SetPixel(x, y, Threshold(x, y) < share ? second : base);
}

double FarHills(double x) { return 208 + 16 * std::sin(x / 97) + 9 * std::sin(x / 41 + 1); }
double MiddleHills(double x) { return 250 + 20 * std::sin(x / 130 + 2) + 8 * std::sin(x / 53); }
double NearHills(double x) { return 296 + 18 * std::sin(x / 170 + 4) + 7 * std::sin(x / 37); }

// A cottage standing on the ground at (x, ground), with a lit window.
void DrawCottage(pc::Screen& screen, int x, int ground) {
  screen.FilledBox(x, ground - 12, x + 20, ground + 4, kBlack);
  for (int i = 0; i <= 8; ++i)
    screen.Line(x - 2 + i, ground - 12 - i, x + 22 - i, ground - 12 - i, kBlack);
  screen.FilledBox(x + 15, ground - 24, x + 17, ground - 15, kBlack);  // chimney
  screen.FilledBox(x + 5, ground - 8, x + 9, ground - 4, kYellow);
  screen.Line(x + 7, ground - 8, x + 7, ground - 4, kBrown);
}

// The mailbox at the garden gate: a post, the box and its raised red flag.
void DrawMailbox(pc::Screen& screen, int x, int ground) {
  screen.Line(x, ground, x, ground - 12, kBrown);
  screen.Line(x + 1, ground, x + 1, ground - 12, kBrown);
  screen.FilledBox(x - 5, ground - 19, x + 6, ground - 13, kLightGrey);
  screen.Line(x + 7, ground - 22, x + 7, ground - 14, kDarkGrey);
  screen.FilledBox(x + 8, ground - 22, x + 11, ground - 20, kRed);
}

}  // namespace

void DrawBackdropPicture(pc::Screen& screen) {
  DrawSky(screen);
  DrawStars(screen);
  DrawMoon(screen);
  DrawHill(screen, FarHills, kBlack, kDarkGrey, 6);
  DrawHill(screen, MiddleHills, kBlack, kGreen, 7);
  DrawCottage(screen, 530, static_cast<int>(MiddleHills(540)));
  DrawHill(screen, NearHills, kBlack, kGreen, 3);
  DrawCottage(screen, 48, static_cast<int>(NearHills(58)));
  DrawMailbox(screen, 96, static_cast<int>(NearHills(96)) + 2);
  DrawCottage(screen, 590, static_cast<int>(NearHills(600)));
}

void WriteBackdropStrips(pc::Machine& machine) {
  machine.screen.SetMode(pc::ScreenMode::Graphics640x350);
  DrawBackdropPicture(machine.screen);
  ImageBuffer buffer;
  for (const BackdropStrip& strip : kBackdropStrips) {
    CaptureImage(machine, 0, strip.top, pc::kScreenWidth - 1, strip.top + strip.height - 1, buffer);
    SaveImageFile(machine, strip.path, buffer,
                  static_cast<std::uint16_t>(4 + strip.height * kBytesPerRow));
  }
}

}  // namespace pelk
