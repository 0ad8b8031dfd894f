// The PC speaker in a window: square-wave tones through SDL audio. The device is opened at
// the first sound (SDL audio is started only then) and closed again after a quiet while, so a
// silent program costs nothing; where there is no sound to open, every sound stays silent,
// without a word on standard error.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace pc {

// The PC's beep: 800 Hz for a quarter of a second.
constexpr double kBeepHertz = 800.0;
constexpr double kBeepSeconds = 0.25;

// seconds of a square wave of hertz at rate samples per second (signed 16-bit, mono); a
// frequency the rate cannot carry (0 or below, or above half the rate) gives silence.
std::vector<std::int16_t> SquareWave(double hertz, double seconds, int rate);

class WindowSound {
 public:
  WindowSound() = default;
  WindowSound(const WindowSound&) = delete;
  WindowSound& operator=(const WindowSound&) = delete;
  ~WindowSound();

  // Waits for the sounds before it to end, then starts this one and returns.
  void Play(double hertz, double seconds);
  // Closes the device once it has been quiet a while. Returns the milliseconds until it
  // wants to be called again, or -1 when it does not.
  int Tick();
  // Lets what is still queued play out, for at most maxMs.
  void Finish(int maxMs);

 private:
  bool Open();
  void Close();
  int QueuedMs() const;
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 0;
  bool failed_ = false;          // no audio here: every sound stays silent
  std::uint32_t quietSince_ = 0; // SDL ticks when the queue last ran dry
};

}  // namespace pc
