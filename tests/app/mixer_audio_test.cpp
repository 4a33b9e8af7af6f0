/*
 * Plays short generated WAV files through the mixer back end on SDL's dummy audio driver, so the
 * cases need no sound hardware. Before each case the fixture picks the driver and writes the clips
 * into a temporary directory; the case then builds a back end on that directory, asks it for
 * sources and checks what they report. The last case swaps the driver name for one SDL does not
 * know, to reach the silent back end.
 */
#include "app/mixer_audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "app/sdl_system.h"
#include "support/log_capture.h"
#include "support/poll_until.h"
#include "support/temp_dir.h"

namespace app {
namespace {

// A quiet 16-bit mono tone.
void WriteWav(const std::filesystem::path& file, double seconds) {
  const std::uint32_t rate = 22050;
  // The cast drops the fraction: 0.01 s at 22050 Hz gives 220 samples, or 440 bytes.
  const auto samples = static_cast<std::uint32_t>(rate * seconds);
  const std::uint32_t bytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size counts what follows this field: 36 bytes of header and the samples.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (std::uint32_t i = 0; i < samples; ++i) {
    // The sign flips every 50 samples, so a period is 100 samples and the tone is about 220 Hz.
    u16(static_cast<std::uint16_t>((i / 50) % 2 ? 800 : -800));
  }
}

class MixerAudioTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    WriteWav(dir_.path() / "tone.wav", 1.0);
    WriteWav(dir_.path() / "tick.wav", 0.01);
  }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

  testsupport::TempDir dir_;
  SdlSystem sdl_{false};
};

TEST_F(MixerAudioTest, PlaysAndStopsASourceAndAppliesTheGlobalVolume) {
  MixerAudio audio(dir_.path());
  auto source = audio.CreateSource();
  source->SetClip({"tone.wav", 1.0});
  // Looping keeps the clip from ending by itself between Play and the checks.
  source->SetLoop(true);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  audio.SetGlobalVolume(0.5f);
  // Passing -1 asks for the master volume without changing it.
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(MixerAudioTest, AMissingSoundIsLoggedAndDoesNotPlay) {
  testsupport::LogCapture log;
  MixerAudio audio(dir_.path());
  auto source = audio.CreateSource();
  source->SetClip({"missing.ogg", 0});
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(log.Has(platform::LogLevel::Error, "cannot read the sound 'missing.ogg'"));
}

// A channel is reused once its clip ends: the source that played there before
// neither reports nor stops the newcomer.
TEST_F(MixerAudioTest, ASourceWhoseClipEndedLeavesItsChannelToTheNext) {
  MixerAudio audio(dir_.path());
  auto first = audio.CreateSource();
  first->SetClip({"tick.wav", 0.01});
  first->Play();
  ASSERT_TRUE(testsupport::PollUntil([] {}, [&] { return !first->IsPlaying(); }));
  auto second = audio.CreateSource();
  second->SetClip({"tick.wav", 0.01});
  // With a looping clip, silence at the end could not be put down to the clip running out, only to
  // first->Stop().
  second->SetLoop(true);
  second->Play();
  EXPECT_FALSE(first->IsPlaying());
  first->Stop();
  EXPECT_TRUE(second->IsPlaying());
}

TEST_F(MixerAudioTest, ASourceOutlivingTheBackEndStaysQuiet) {
  std::unique_ptr<platform::AudioSource> source;
  {
    MixerAudio audio(dir_.path());
    source = audio.CreateSource();
    source->SetClip({"tone.wav", 1.0});
    source->Play();
  }
  // The back end went away while this source was playing; Play must now do nothing.
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(MixerAudioTest, RunsSilentWhenNoDeviceOpens) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto audio = MakeAudio(dir_.path());
  EXPECT_NE(dynamic_cast<platform::SilentAudio*>(audio.get()), nullptr);
}

}  // namespace
}  // namespace app
