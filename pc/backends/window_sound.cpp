/*
 * Plays tones by queueing whole buffers of samples on an SDL audio device. Play opens the device
 * when needed, waits for the earlier sound and queues the new one; Tick has to be called again
 * after the time it returns, since it alone closes a quiet device before destruction. A later Play
 * opens it again. Once an opening fails, failed_ keeps this object silent without another try.
 */
#include "pc/backends/window_sound.h"

#include <algorithm>
#include <cmath>

#ifdef PELK_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace pc {

namespace {

constexpr int kPreferredRate = 48000;
constexpr std::int16_t kAmplitude = 6000;      // a moderate volume
constexpr double kLongestSoundSeconds = 30.0;  // bounds the samples made at once
constexpr std::uint32_t kCloseAfterQuietMs = 2000;

#ifdef PELK_HAVE_ALSA
void IgnoreAlsaComplaint(const char*, int, const char*, int, const char*, ...) {}
#endif

// A machine without sound stays silent: the sound library's reports of a missing card are
// not for the user, who hears nothing either way.
void QuietSoundLibrary() {
#ifdef PELK_HAVE_ALSA
  snd_lib_error_set_handler(IgnoreAlsaComplaint);
#endif
}

}  // namespace

// At 48000 samples a second, 800 Hz has a period of 60 samples, 30 high and 30 low; a quarter of a
// second makes 12000 samples.
std::vector<std::int16_t> SquareWave(double hertz, double seconds, int rate) {
  seconds = std::clamp(seconds, 0.0, kLongestSoundSeconds);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(std::lround(seconds * rate)), 0);
  // The negated test also catches a NaN frequency. The silence keeps its full length, so it takes
  // as long as a tone would.
  if (!(hertz > 0.0) || hertz > rate / 2.0) return samples;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    double phase = std::fmod(static_cast<double>(i) * hertz / rate, 1.0);
    samples[i] = phase < 0.5 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
  }
  return samples;
}

WindowSound::~WindowSound() { Close(); }

bool WindowSound::Open() {
  if (device_ != 0) return true;
  if (failed_) return false;
  QuietSoundLibrary();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failed_ = true;
    return false;
  }
  SDL_AudioSpec want{};
  SDL_AudioSpec have{};
  want.freq = kPreferredRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  // Only the rate may differ from the request, so the samples can stay 16-bit mono while rate_
  // takes what the device really got.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    failed_ = true;
    return false;
  }
  rate_ = have.freq;
  // SDL opens a device paused; without this the queue would never drain.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void WindowSound::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // the audio subsystem stays, as the video one does
  device_ = 0;
}

int WindowSound::QueuedMs() const {
  if (device_ == 0) return 0;
  auto bytes = static_cast<double>(SDL_GetQueuedAudioSize(device_));
  // Rounded up so that a queue with samples left never reports 0: 24000 bytes at 48000 Hz are 250
  // ms.
  return static_cast<int>(std::ceil(bytes / sizeof(std::int16_t) * 1000.0 / rate_));
}

void WindowSound::Play(double hertz, double seconds) {
  if (!Open()) return;
  // Blocks the caller until the queue has drained, so sounds do not pile up in it.
  if (int earlier = QueuedMs(); earlier > 0) SDL_Delay(static_cast<Uint32>(earlier));
  std::vector<std::int16_t> samples = SquareWave(hertz, seconds, rate_);
  SDL_QueueAudio(device_, samples.data(),
                 static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
  quietSince_ = 0;
}

int WindowSound::Tick() {
  if (device_ == 0) return -1;
  if (int queued = QueuedMs(); queued > 0) return queued;
  std::uint32_t now = SDL_GetTicks();
  // Zero means that no quiet spell is being timed; Play resets it. The unsigned subtraction below
  // stays right when the tick counter wraps.
  if (quietSince_ == 0) quietSince_ = now;
  if (now - quietSince_ >= kCloseAfterQuietMs) {
    Close();
    return -1;
  }
  return static_cast<int>(kCloseAfterQuietMs - (now - quietSince_));
}

void WindowSound::Finish(int maxMs) {
  if (int queued = std::min(QueuedMs(), maxMs); queued > 0) SDL_Delay(static_cast<Uint32>(queued));
}

}  // namespace pc
