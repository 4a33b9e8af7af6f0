#pragma once
// The cells produced per second, shown from the last snapshot at once and then live.

#include "ui/framework/wallet_text_auto_update.h"

class UserCellPerSecTextAutoUpdate final : public WalletTextViewAutoUpdate<&UserData::cellPerSecondInText> {};
