#pragma once
// The double-speed button of the gameplay screen: "2X", and below it either
// the boost on offer ("FOR 5 MIN", tap to watch an advert) or, while the 2x
// timer runs, the time left (the button then takes no tap and hides its
// advert icon). The gameplay screen calls Init() once the button shows and
// LoopPerSec() on its one-second timer.

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class Speed2xButtonView final : public platform::Component {
 public:
  platform::Ref<platform::Button> button;
  platform::Ref<platform::Text> title;
  platform::Ref<platform::Text> desciption;
  platform::Ref<platform::GameObject> adImage;  // the advert icon on the button
  std::string defaultText = "FOR 5 MIN";

  void Init();
  void LoopPerSec();

  // "FOR 5 MIN" for a whole number of minutes, else "FOR 160 SEC".
  static std::string OfferText(int boostSeconds);
  // "2 m:5 s", or "59 sec" under a minute; hours are dropped.
  static std::string RemainingText(float seconds);
};
