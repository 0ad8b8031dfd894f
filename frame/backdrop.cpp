/*
 * Paints the shared backdrop on page 0, either from the strip files or from the clean page, which
 * must have been filled beforehand, and draws the ring over it.
 */
#include "frame/backdrop.h"

#include <array>

#include "image/screen_image_file.h"

namespace pelk {
namespace {

constexpr int kRingCentreOffset = 70;  // from the ring's left edge
constexpr std::array<double, 2> kRingRadii = {70, 69};
// A horizontal radius of 70 gives a vertical one of 20.
constexpr double kRingAspect = 2.0 / 7.0;  // vertical radius / horizontal radius

}  // namespace

void RestoreBackdrop(PelkMainState& state) {
  ImageBuffer buffer;
  for (const BackdropStrip& strip : kBackdropStrips) {
    LoadImageFile(state.Pc, strip.path, buffer);
    DrawImage(state.Pc, buffer, 0, strip.top);
  }
}

void ClearToBackdrop(PelkMainState& state) { state.Pc.screen.CopyPage(kCleanBackdropPage, 0); }

void DrawRing(PelkMainState& state, int colour) {
  for (double radius : kRingRadii)
    state.Pc.screen.Ellipse(state.RingPosition.x + kRingCentreOffset, state.RingPosition.y, radius,
                            colour, kRingAspect);
}

}  // namespace pelk
