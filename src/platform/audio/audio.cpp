/*
 * Clamps and stores volumes, and imitates playback without sound by comparing a shared clock with
 * each source's start time. SilentAudio advances that clock in Update and its sources only read
 * it, so a one-shot of known length runs out only through Update calls.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// std::clamp would let NaN through, and since NaN equals nothing, the checks for an unchanged
// volume would then never match.
float Clamp01(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

class SilentSource final : public AudioSource {
 public:
  explicit SilentSource(std::shared_ptr<const double> clock) : clock_(std::move(clock)) {}

  void Play() override {
    playing_ = true;
    startedAt_ = *clock_;
  }
  void Stop() override { playing_ = false; }
  bool IsPlaying() const override {
    // A 2-second clip started at 5 plays while the clock is below 7.
    return playing_ && (Loop() || *clock_ - startedAt_ < Clip().lengthSeconds);
  }

 private:
  std::shared_ptr<const double> clock_;
  bool playing_ = false;
  double startedAt_ = 0;
};

}  // namespace

void AudioSource::SetVolume(float volume) {
  const float clamped = Clamp01(volume);
  if (clamped == volume_) return;
  volume_ = clamped;
  OnVolumeChanged();
}

void Audio::SetGlobalVolume(float volume) {
  const float clamped = Clamp01(volume);
  if (clamped == globalVolume_) return;
  globalVolume_ = clamped;
  OnGlobalVolumeChanged();
}

SilentAudio::SilentAudio() : clock_(std::make_shared<double>(0)) {}

std::unique_ptr<AudioSource> SilentAudio::CreateSource() { return std::make_unique<SilentSource>(clock_); }

void SilentAudio::Update(double deltaSeconds) {
  if (deltaSeconds > 0) *clock_ += deltaSeconds;
}

}  // namespace platform
