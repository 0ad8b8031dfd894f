// A headless machine with the configuration program's shared state, ready for the frame's
// routines: extended keys filled, the ring at 40,480, graphics mode.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "config/pelkmain_state.h"
#include "frame/extended_keys.h"
#include "pc/testing/test_machine.h"

namespace pelk::testing {

struct PixelCheck {
  int x, y, colour;
};

// Expects each pixel of the visible page to have its colour.
inline void ExpectPixels(const pc::testing::TestMachine& tm,
                         std::initializer_list<PixelCheck> checks) {
  for (const PixelCheck& check : checks)
    EXPECT_EQ(tm.Pixel(check.x, check.y), check.colour) << "at " << check.x << "," << check.y;
}

class FrameTest : public ::testing::Test {
 protected:
  explicit FrameTest(pc::testing::TestMachine::Options options = {})
      : tm_(options), state_(std::make_unique<PelkMainState>(tm_.machine())) {
    FillExtendedKeyCodes(*state_);
    state_->RingPosition = {40, 480};
    tm_->screen.SetMode(pc::ScreenMode::Graphics640x350);
  }

  // Runs body with the key script; true when it ran out of keys (the script's end stops the
  // program), false when body returned by itself.
  bool RunWithKeys(std::string_view keys, const std::function<void()>& body) {
    tm_.SetKeys(keys);
    try {
      body();
    } catch (const pc::ProgramEnd& end) {
      EXPECT_EQ(end.Status(), 3) << end.Message();
      return true;
    }
    return false;
  }

  pc::Screen& screen() { return tm_->screen; }
  PelkMainState& state() { return *state_; }

  pc::testing::TestMachine tm_;
  std::unique_ptr<PelkMainState> state_;
};

}  // namespace pelk::testing
