#pragma once
// The live wallet counters' common part: a text that shows one text of the
// game manager's wallet snapshot. While enabled it follows every currency
// update; a counter that shows the last snapshot at once does so when it is
// enabled (so one enabled again is never behind), the others wait for the
// next update. Disabled, it hears nothing.

#include <string>

#include "core/game/game_manager.h"
#include "core/game/user_data.h"
#include "platform/scene/component.h"
#include "platform/ui/text.h"

enum class WhenEnabled { ShowLast, WaitForUpdate };

template <std::string UserData::*Shown, WhenEnabled whenEnabled>
class WalletTextAutoUpdate : public platform::Component {
 protected:
  // The text written to; none: nothing is written.
  virtual platform::Text* View() const = 0;

  void OnEnable() override {
    if constexpr (whenEnabled == WhenEnabled::ShowLast) {
      if (const platform::Ref<GameManager>& game = GameManager::Instance()) Write(game->lastUpdatedData.*Shown);
    }
    GameManager::onUserVirtualCurrencyUpdate().Add(this, [this](const UserData& data) { Write(data.*Shown); });
  }
  void OnDisable() override { GameManager::onUserVirtualCurrencyUpdate().Remove(this); }

 private:
  void Write(const std::string& value) const {
    if (platform::Text* view = View()) view->text = value;
  }
};

// A wallet counter whose text field is `textView`.
template <std::string UserData::*Shown>
class WalletTextViewAutoUpdate : public WalletTextAutoUpdate<Shown, WhenEnabled::ShowLast> {
 public:
  platform::Ref<platform::Text> textView;

 protected:
  platform::Text* View() const override { return textView.get(); }
};
