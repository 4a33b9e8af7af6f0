#pragma once
// The cells held, shown from the last snapshot at once and then live.

#include "ui/framework/wallet_text_auto_update.h"

class UserCellTextAutoUpdate final : public WalletTextViewAutoUpdate<&UserData::totalCoinInText> {};
