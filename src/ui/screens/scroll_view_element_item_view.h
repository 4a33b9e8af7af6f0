#pragma once
// ScrollViewElementItemView: one row of a model's element list — the
// element's icon, name, production gain, progress bar and add button (the
// button in its enabled look, and in its disabled look, which still takes
// taps). The gameplay screen fills it; the row shows what it is told.
//
// - DisplayAs(status) shows the element as locked, unlocked or completed,
//   through the row's named states (the ElementStatus names).
// - DisplayButtonAsActive(active) shows the add button in one of its two
//   looks and runs the state "enable" or "disable".
// - The bar eases towards `fillAmount` once per frame, after the frame's
//   updates, and settles on it (within half a pixel); a row that becomes
//   active shows its target at once.

#include <memory>
#include <string_view>

#include "core/data/body_part.h"
#include "core/data/element_status.h"
#include "core/data/element_type.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/framework/state_change_utility.h"

class ScrollViewElementItemView final : public platform::Component {
 public:
  // The speed of the bar's ease: the share of the remaining distance per
  // second of frame time.
  static constexpr float kFillEaseRate = 5;

  ElementType elementType = ElementType::MALE_STOMACH;
  // The status the row shows now.
  ElementStatus ViewElementStatus = ElementStatus::Locked;
  std::shared_ptr<BodyPart> bodyPart;  // the element shown, owned by the game database
  platform::Ref<platform::GameObject> tutorialPosition;
  platform::Ref<platform::Button> buttonView;             // the add button
  platform::Ref<platform::Button> buttonViewForDisable;   // the add button's disabled look
  platform::Ref<platform::Image> largeImageView;          // the element's icon
  platform::Ref<platform::Image> progressBarView;         // a filled image
  platform::Ref<platform::Text> buttionSmallTextView;     // the price on the add button
  platform::Ref<platform::Text> titleTextView;
  platform::Ref<platform::Text> subtitleTextView;         // production gain
  platform::Ref<platform::Text> rangeTextView;            // cells placed
  platform::Ref<platform::Text> extraInfo;                // price before the DNA discount
  platform::Ref<platform::GameObject> effectPosition;     // where floating texts rise from
  platform::Ref<StateChangeUtility> stateChangeUtility;
  float fillAmount = 0;  // the bar's target
  int id = 0;

  void DisplayAs(ElementStatus status);
  void DisplayButtonAsActive(bool active);
  void SetData(BodyPart& /*bodyPart*/) {}

  // The state names of the row's table.
  static std::string_view StateName(ElementStatus status);

 protected:
  void OnEnable() override;
  void LateUpdate() override;
};
