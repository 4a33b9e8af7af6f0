#include "platform/engine/app_services.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/sdk/ad_mediation_stand_in.h"
#include "platform/sdk/analytics_stand_ins.h"
#include "support/case_name.h"
#include "support/engine_harness.h"

namespace platform {
namespace {

// The store as a fresh launch would find it on disk.
int OnDisk(const std::filesystem::path& file, const std::string& key) { return Prefs(file).GetInt(key, -1); }

class AppServicesTest : public testsupport::EngineTest {
 protected:
  AppServicesTest() : EngineTest(4) {}  // quarter seconds add up exactly

  std::filesystem::path file = dataDir() / Prefs::kFileName;
  std::unique_ptr<Prefs> prefs = std::make_unique<Prefs>(file);
};

// When a change reaches the file: the occasion, and the frames to step after it.
struct SaveCase {
  const char* name;
  AppEvent event;  // posted after the change (Foreground: none of the two)
  int framesBefore;  // stepped before the change reaches the file
  friend std::ostream& operator<<(std::ostream& os, const SaveCase& c) { return os << c.name; }
};

class AppServicesSaveTest : public AppServicesTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(AppServicesSaveTest, AChangedValueReachesTheFile) {
  AppServices services(engine(), {.prefs = prefs.get()});
  // A listener of the game that saves its own values on the way out,
  // subscribed after the services.
  auto saveGame = [&] { prefs->SetInt("gameData", 2); };
  engine().onBackground.Add(this, saveGame);
  engine().onQuit.Add(this, saveGame);
  StepFrame();
  prefs->SetInt("user_total_cell", 1);
  if (GetParam().event != AppEvent::Foreground) engine().Post(GetParam().event);
  StepFrames(GetParam().framesBefore);
  EXPECT_EQ(OnDisk(file, "user_total_cell"), -1) << "not written yet";
  StepFrame();
  EXPECT_EQ(OnDisk(file, "user_total_cell"), 1);
  if (GetParam().event != AppEvent::Foreground) {
    EXPECT_EQ(OnDisk(file, "gameData"), 2) << "in the same write";
  }
}

INSTANTIATE_TEST_SUITE_P(Occasions, AppServicesSaveTest, testing::Values(
    // The first frame's poll starts the count; the store writes every three seconds from there.
    SaveCase{"a few seconds after the change", AppEvent::Foreground, static_cast<int>(Prefs::kAutoSaveSeconds * 4) - 1},
    SaveCase{"when the app goes to the background", AppEvent::Background, 0},
    SaveCase{"when the app quits", AppEvent::Quit, 0}),
                         testsupport::CaseNames());

TEST_F(AppServicesTest, NothingIsWrittenWhileNothingChanged) {
  AppServices services(engine(), {.prefs = prefs.get()});
  prefs->SetInt("theme", 1);
  prefs->Save();
  prefs->SetInt("theme", 1);  // the same value is no change
  StepSeconds(10);
  EXPECT_FALSE(prefs->HasUnsavedChanges());
}

TEST_F(AppServicesTest, SdksAndAudioRunOnUnscaledTime) {
  AdMediationStandIn ads;
  SocialSdkStandIn social(dataDir(), "1234");
  SilentAudio audio;
  AppServices services(engine(), {.ads = &ads, .social = &social, .audio = &audio});
  ads.Init("0123abcd");
  bool socialReady = false;
  social.Init([&] { socialReady = true; });
  auto click = audio.CreateSource();
  click->SetClip({.path = "click.wav", .lengthSeconds = 0.5});
  click->Play();
  engine().time().timeScale = 0;  // a paused game
  StepSeconds(1.2);
  EXPECT_TRUE(ads.IsRewardedVideoAvailable()) << "loaded after its second";
  EXPECT_TRUE(socialReady);
  EXPECT_FALSE(click->IsPlaying());
}

TEST_F(AppServicesTest, LettingGoStopsThePolls) {
  SilentAudio audio;
  auto music = audio.CreateSource();
  music->SetClip({.path = "music.ogg", .lengthSeconds = 1});
  {
    AppServices services(engine(), {.audio = &audio});
    music->Play();
  }
  StepSeconds(2);
  EXPECT_TRUE(music->IsPlaying()) << "no one advanced the audio";
}

}  // namespace
}  // namespace platform
