#pragma once
// The engine's audio through SDL_mixer: each playing source holds a mixer
// channel; the global volume is the mixer's master volume. Clips are decoded
// once and shared. Where no audio device opens, MakeAudio gives the silent
// back end, so the game runs the same with or without sound.

#include <filesystem>
#include <memory>

#include "platform/audio/audio.h"

namespace app {

class MixerAudio final : public platform::Audio {
 public:
  // Throws std::runtime_error when no audio device can be opened.
  explicit MixerAudio(std::filesystem::path contentDir);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  std::unique_ptr<platform::AudioSource> CreateSource() override;
  void Update(double deltaSeconds) override;

  struct Shared;

 private:
  void OnGlobalVolumeChanged() override;

  std::shared_ptr<Shared> shared_;
};

// SDL_mixer when a device opens, else the silent back end (logged).
std::unique_ptr<platform::Audio> MakeAudio(const std::filesystem::path& contentDir);

}  // namespace app
