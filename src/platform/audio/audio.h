#pragma once
// Audio sources and the global volume. A back end implements Audio and its
// sources: the silent one here for headless runs and tests, the SDL_mixer
// one in the app.

#include <memory>
#include <string>

namespace platform {

struct AudioClip {
  std::string path;           // the sound file, relative to the content folder
  double lengthSeconds = 0;   // 0 when unknown
};

class AudioSource {
 public:
  virtual ~AudioSource() = default;

  void SetClip(AudioClip clip) { clip_ = std::move(clip); }
  const AudioClip& Clip() const { return clip_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool Loop() const { return loop_; }
  // 0 to 1; the global volume scales it.
  void SetVolume(float volume);
  float Volume() const { return volume_; }

  // Starts the clip from its beginning (again, if it was playing).
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;

 protected:
  // A back end that mixes per source applies the new volume here.
  virtual void OnVolumeChanged() {}

 private:
  AudioClip clip_;
  bool loop_ = false;
  float volume_ = 1;
};

class Audio {
 public:
  virtual ~Audio() = default;

  virtual std::unique_ptr<AudioSource> CreateSource() = 0;
  // Advances the back end by the unscaled frame time.
  virtual void Update(double deltaSeconds) = 0;

  // 0 (silent) to 1; values outside are clamped.
  void SetGlobalVolume(float volume);
  float GlobalVolume() const { return globalVolume_; }

 protected:
  virtual void OnGlobalVolumeChanged() {}

 private:
  float globalVolume_ = 1;
};

// Plays nothing and keeps time: a one-shot source plays for its clip's
// length (a clip of unknown length ends at once), a looping one until stopped.
class SilentAudio final : public Audio {
 public:
  SilentAudio();
  std::unique_ptr<AudioSource> CreateSource() override;
  void Update(double deltaSeconds) override;

 private:
  // Shared with the sources so that one outliving the back end stays valid.
  std::shared_ptr<double> clock_;
};

}  // namespace platform
