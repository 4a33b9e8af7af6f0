#pragma once
// The cells held, from the next currency update on (nothing when enabled).

#include "ui/framework/wallet_text_auto_update.h"

class CellTextAutoUpdate final : public WalletTextAutoUpdate<&UserData::totalCoinInText, WhenEnabled::WaitForUpdate> {
 public:
  platform::Ref<platform::Text> text;

 protected:
  platform::Text* View() const override { return text.get(); }
};
