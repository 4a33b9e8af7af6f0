#include "app/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "platform/log/log.h"

namespace app {

namespace {
constexpr int kChannels = 32;
}

// What sources share with the back end; a source that outlives it finds
// `open` false and stays quiet.
struct MixerAudio::Shared {
  std::filesystem::path contentDir;
  bool open = false;
  std::map<std::string, Mix_Chunk*> chunks;  // nullptr: could not be read (logged once)
  // The source that last started each channel: a channel whose clip ended is
  // reused, and the source that played there before must not stop or report
  // the newcomer's sound.
  std::array<std::uint64_t, kChannels> channelOwner{};
  std::uint64_t nextSource = 1;

  Mix_Chunk* Chunk(const std::string& path) {
    auto found = chunks.find(path);
    if (found != chunks.end()) {
      return found->second;
    }
    Mix_Chunk* chunk = Mix_LoadWAV((contentDir / path).string().c_str());
    if (chunk == nullptr) {
      platform::Log::Error("AUDIO", "cannot read the sound '" + path + "': " + Mix_GetError());
    }
    chunks.emplace(path, chunk);
    return chunk;
  }
};

namespace {

int MixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

class MixerSource final : public platform::AudioSource {
 public:
  explicit MixerSource(std::shared_ptr<MixerAudio::Shared> shared)
      : shared_(std::move(shared)), id_(shared_->nextSource++) {}
  ~MixerSource() override { Stop(); }

  void Play() override {
    Stop();
    if (!shared_->open || Clip().path.empty()) {
      return;
    }
    Mix_Chunk* chunk = shared_->Chunk(Clip().path);
    if (chunk == nullptr) {
      return;
    }
    channel_ = Mix_PlayChannel(-1, chunk, Loop() ? -1 : 0);
    if (channel_ < 0) {
      platform::Log::Warning("AUDIO", std::string("no free channel for '") + Clip().path + "'");
      return;
    }
    shared_->channelOwner[static_cast<size_t>(channel_)] = id_;
    Mix_Volume(channel_, MixerVolume(Volume()));
  }

  void Stop() override {
    if (Owns()) {
      Mix_HaltChannel(channel_);
    }
    channel_ = -1;
  }

  bool IsPlaying() const override { return Owns() && Mix_Playing(channel_) != 0; }

 private:
  void OnVolumeChanged() override {
    if (Owns()) {
      Mix_Volume(channel_, MixerVolume(Volume()));
    }
  }

  // No other source has started on this source's channel since it did.
  bool Owns() const {
    return shared_->open && channel_ >= 0 && shared_->channelOwner[static_cast<size_t>(channel_)] == id_;
  }

  std::shared_ptr<MixerAudio::Shared> shared_;
  std::uint64_t id_;
  int channel_ = -1;
};

}  // namespace

MixerAudio::MixerAudio(std::filesystem::path contentDir) : shared_(std::make_shared<Shared>()) {
  shared_->contentDir = std::move(contentDir);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    throw std::runtime_error(std::string("no audio: ") + SDL_GetError());
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::string error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw std::runtime_error("no audio device: " + error);
  }
  Mix_AllocateChannels(kChannels);
  Mix_MasterVolume(MixerVolume(GlobalVolume()));
  shared_->open = true;
}

MixerAudio::~MixerAudio() {
  Mix_HaltChannel(-1);
  shared_->open = false;
  for (auto& [path, chunk] : shared_->chunks) {
    if (chunk != nullptr) {
      Mix_FreeChunk(chunk);
    }
  }
  shared_->chunks.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<platform::AudioSource> MixerAudio::CreateSource() { return std::make_unique<MixerSource>(shared_); }

// The mixer runs on its own thread: nothing to advance per frame.
void MixerAudio::Update(double) {}

void MixerAudio::OnGlobalVolumeChanged() { Mix_MasterVolume(MixerVolume(GlobalVolume())); }

namespace {

// The sound system's own libraries write their complaints about a missing
// device straight to standard error, a dozen lines a launch; the game says it
// once, in its log. Standard error points nowhere while the device opens.
class StderrMuted {
 public:
  StderrMuted() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~StderrMuted() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  StderrMuted(const StderrMuted&) = delete;
  StderrMuted& operator=(const StderrMuted&) = delete;

 private:
  int saved_;
};

}  // namespace

std::unique_ptr<platform::Audio> MakeAudio(const std::filesystem::path& contentDir) {
  try {
    std::unique_ptr<platform::Audio> audio;
    {
      const StderrMuted muted;
      audio = std::make_unique<MixerAudio>(contentDir);
    }
    return audio;
  } catch (const std::runtime_error& error) {
    platform::Log::Warning("AUDIO", std::string(error.what()) + "; the game runs silent");
    return std::make_unique<platform::SilentAudio>();
  }
}

}  // namespace app
