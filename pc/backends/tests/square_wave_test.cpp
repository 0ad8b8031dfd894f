/*
 * Checks the samples SquareWave makes: their number, their sign and the silent cases.
 */
#include "pc/backends/window_sound.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(SquareWaveTest, HalfHighHalfLowAtTheFrequency) {
  auto wave = SquareWave(1000.0, 0.01, 48000);  // 10 periods of 48 samples
  ASSERT_EQ(wave.size(), 480u);
  int changes = 0;
  for (std::size_t i = 1; i < wave.size(); ++i) changes += (wave[i] > 0) != (wave[i - 1] > 0);
  // Ten periods are 20 half waves with 19 changes between them; sample 24 opens the first low
  // half.
  EXPECT_EQ(changes, 19);
  EXPECT_GT(wave[0], 0);
  EXPECT_LT(wave[24], 0);
}

TEST(SquareWaveTest, FrequenciesTheRateCannotCarryAreSilent) {
  // 30000 Hz is above half the rate, 24000; silence still lasts 0.1 s, 4800 samples.
  for (double hz : {0.0, -5.0, 30000.0}) {
    auto wave = SquareWave(hz, 0.1, 48000);
    EXPECT_EQ(wave.size(), 4800u);
    EXPECT_EQ(std::count(wave.begin(), wave.end(), 0), 4800);
  }
  EXPECT_TRUE(SquareWave(800, -1.0, 48000).empty());
}

}  // namespace
}  // namespace pc
