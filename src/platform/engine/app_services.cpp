/*
 * Registers an engine service for each non-null pointer in the set, and takes the services and
 * listeners out again on destruction. The background and quit listeners only raise saveNow_; the
 * saved-state service, polled later in the same Step, lowers it and writes.
 */
#include "platform/engine/app_services.h"

#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/sdk/analytics_stand_ins.h"

namespace platform {

AppServices::AppServices(Engine& engine, AppServiceSet services) : engine_(engine), services_(services) {
  if (Prefs* prefs = services_.prefs) {
    auto saveNow = [this] { saveNow_ = true; };
    // Using this as the listener key lets the destructor remove both listeners by it.
    engine_.onBackground.Add(this, saveNow);
    engine_.onQuit.Add(this, saveNow);
    polls_.push_back(engine_.AddService("saved state", [this, prefs](const Time& time) {
      if (saveNow_) {
        saveNow_ = false;
        prefs->Save();
      }
      prefs->Poll(time.realtimeSinceStartup);
    }));
  }
  if (AdMediationSdk* ads = services_.ads) {
    polls_.push_back(engine_.AddService("advert SDK", [ads](const Time& time) { ads->Update(time.unscaledDeltaTime); }));
  }
  if (SocialSdk* social = services_.social) {
    polls_.push_back(engine_.AddService("social SDK", [social](const Time&) { social->Update(); }));
  }
  if (Audio* audio = services_.audio) {
    polls_.push_back(engine_.AddService("audio", [audio](const Time& time) { audio->Update(time.unscaledDeltaTime); }));
  }
}

AppServices::~AppServices() {
  // The listeners and the saved-state poll capture this, so they must be gone from the engine
  // before the object is.
  engine_.onBackground.Remove(this);
  engine_.onQuit.Remove(this);
  for (std::uint64_t poll : polls_) engine_.RemoveService(poll);
}

}  // namespace platform
