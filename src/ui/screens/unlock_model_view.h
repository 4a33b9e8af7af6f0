#pragma once
// The unlock popup of a locked model: its coloured picture, the cell price
// ("100M") on one button and the diamond price ("300") on the other. The
// cell button takes presses only while the cells held are strictly more
// than the price, the diamond button while the diamonds held are at least
// theirs; both are checked again whenever the wallet changes. A press pays
// through the core (GamePlayView hands onUnlock the currency); the popup is
// displayed and hidden as every popup, and destroyed once closed.

#include <functional>

#include "config/model_records.h"
#include "core/data/model_status.h"
#include "platform/scene/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/color.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_ref.h"
#include "platform/ui/text.h"
#include "ui/framework/abstract_popup.h"

class UnlockModelView : public AbstractPopup {
 public:
  platform::Ref<platform::Image> image;
  platform::RectRef popupTranform;
  platform::Ref<platform::Button> unlockButton;
  platform::Ref<platform::Button> closeButton;
  platform::Ref<platform::Text> priceText;
};

class UnlockModelViewWithDiamonds final : public UnlockModelView {
 public:
  platform::Ref<platform::Button> unlockButtonForDiamonds;
  platform::Ref<platform::Text> diamondPriceText;

  // The buttons' faces while they take presses and while they do not.
  platform::Color enabledColour{1, 1, 1, 1};
  platform::Color disabledColour{0.5f, 0.5f, 0.5f, 1};

  // The offer shown: the model, its price row and what a press does.
  ModelUnlockPrice price;
  std::function<void(ModelUnlockType)> onUnlock;

  // Both buttons' interactable from the wallet now.
  void RefreshButtons();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
