#pragma once
// The services that belong to the app and outlive every scene — the saved
// state, the advert and social SDKs, the audio — driven from the frame loop.
// While an AppServices lives, the engine's services step calls each one given:
//
//   saved state  Prefs::Poll with the real time since start (it writes a few
//                seconds after a change); on background and on quit it writes
//                at once (see below)
//   advert SDK   AdMediationSdk::Update with the unscaled frame time
//   social SDK   SocialSdk::Update
//   audio        Audio::Update with the unscaled frame time
//
// Background and quit: the write waits for this frame's services step, which
// comes right after the lifecycle listeners, so what the game saves from its
// own background or quit listener reaches the file in the same write, whoever
// subscribed first. The app therefore runs one more frame after posting Quit.
// Pausing the advert SDK is the advert manager's (it knows when a video runs).
//
// Construct it after the engine and the services, and let it go before them.

#include <cstdint>
#include <vector>

namespace platform {

class AdMediationSdk;
class Audio;
class Engine;
class Prefs;
class SocialSdk;

struct AppServiceSet {
  Prefs* prefs = nullptr;
  AdMediationSdk* ads = nullptr;
  SocialSdk* social = nullptr;
  Audio* audio = nullptr;
};

class AppServices {
 public:
  AppServices(Engine& engine, AppServiceSet services);
  ~AppServices();
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

 private:
  Engine& engine_;
  AppServiceSet services_;
  std::vector<std::uint64_t> polls_;
  bool saveNow_ = false;  // the app went to the background or quits this frame
};

}  // namespace platform
