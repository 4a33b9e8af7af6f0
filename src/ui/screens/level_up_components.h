#pragma once
// The level bar of the gameplay screen: the level, the bar filling towards
// the next level, and the button that opens the reward once the bar is full.
// Its two looks are entries of its StateChangeUtility: kFillingLook while the
// bar fills, kFullLook once it is full (the template's full look is the only
// one that shows the button).

#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/framework/state_change_utility.h"

class LevelUpComponents final : public platform::Component {
 public:
  static constexpr std::string_view kFillingLook = "levelprogress";
  static constexpr std::string_view kFullLook = "levelup";

  platform::Ref<platform::Text> levelNumText;
  platform::Ref<platform::Text> levelUpText;
  platform::Ref<platform::Button> levelUpButton;
  platform::Ref<platform::Image> progressImage;  // filled by the bar's fraction
  platform::Ref<StateChangeUtility> stateChangeUtility;

  // Shows or hides the whole bar.
  void Display(bool show);
  // Applies the look of that title; an unknown one does nothing.
  void SetState(std::string_view name);
  // The bar's fill, 0 to 1 (beyond is drawn as the nearest end).
  void SetProgress(float progress);
};
