/*
 * Drives the soundless audio back end by hand, stepping its clock with Update and asking each
 * source whether it would still be heard. It also covers the volume limits and a source whose back
 * end is gone.
 */
#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include <limits>

namespace platform {
namespace {

TEST(SilentAudioTest, SourcesKeepTimeWithoutPlayingAnything) {
  SilentAudio audio;
  auto click = audio.CreateSource();
  click->SetClip({.path = "sounds/click.wav", .lengthSeconds = 0.5});
  auto music = audio.CreateSource();
  music->SetClip({.path = "sounds/music.ogg", .lengthSeconds = 0.5});
  music->SetLoop(true);
  auto unknown = audio.CreateSource();
  unknown->SetClip({.path = "sounds/pop.wav"});

  EXPECT_FALSE(click->IsPlaying());
  click->Play();
  music->Play();
  unknown->Play();
  EXPECT_TRUE(click->IsPlaying());
  EXPECT_FALSE(unknown->IsPlaying());
  // 0.4 of the click's 0.5 seconds have passed; the next 0.2 carry it to 0.6 and end it, while the
  // looping music of equal length goes on.
  audio.Update(0.4);
  EXPECT_TRUE(click->IsPlaying());
  audio.Update(0.2);
  EXPECT_FALSE(click->IsPlaying());
  EXPECT_TRUE(music->IsPlaying());

  click->Play();  // again from the start
  audio.Update(0.4);
  EXPECT_TRUE(click->IsPlaying());
  click->Stop();
  music->Stop();
  EXPECT_FALSE(click->IsPlaying());
  EXPECT_FALSE(music->IsPlaying());
}

TEST(SilentAudioTest, VolumesStayBetweenZeroAndOne) {
  SilentAudio audio;
  const std::pair<float, float> cases[] = {
      {0.25f, 0.25f}, {-1, 0}, {2, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}, {1, 1}};
  auto source = audio.CreateSource();
  for (const auto& [given, kept] : cases) {
    audio.SetGlobalVolume(given);
    source->SetVolume(given);
    EXPECT_EQ(audio.GlobalVolume(), kept) << given;
    EXPECT_EQ(source->Volume(), kept) << given;
  }
}

TEST(SilentAudioTest, ASourceMayOutliveItsBackEnd) {
  std::unique_ptr<AudioSource> source;
  {
    // The inner scope destroys the back end first, so the source is then asked without it.
    SilentAudio audio;
    source = audio.CreateSource();
    source->SetLoop(true);
    source->Play();
  }
  EXPECT_TRUE(source->IsPlaying());
}

}  // namespace
}  // namespace platform
