#pragma once
// The diamonds held, shown from the last snapshot at once and then live.

#include "ui/framework/wallet_text_auto_update.h"

class UserDiamondsTextAutoUpdate final : public WalletTextViewAutoUpdate<&UserData::diamondsInText> {};
