#pragma once
// The store: six packs of cells for diamonds, free diamonds and a free time
// jump for a rewarded advert. Made afresh at every opening and destroyed when
// closed; every purchase is the core's exchange, which sets both of its
// sides in the store at once.

#include <array>
#include <functional>

#include "core/numbers/idle_currency.h"
#include "platform/scene/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/framework/base_screen.h"

struct CoinPackItem {
  platform::Ref<platform::Button> button;
  platform::Ref<platform::Text> priceText;
  platform::Ref<platform::Text> titleText;
  platform::Ref<platform::Text> descriptionText;
};

class StoreView final : public BaseScreen {
 public:
  static constexpr std::size_t kPacks = 6;

  platform::Ref<platform::Button> closedButtonView;
  std::array<CoinPackItem, kPacks> coinPackItems;
  platform::Ref<platform::Button> freeDiamondButton;     // bound by the template
  platform::Ref<platform::Button> freeTimeTravelButton;  // bound by the template
  platform::Ref<platform::Text> freeDiamondText;        // "+5": what an advert pays
  platform::Ref<platform::Text> freeTimeTravelText;     // "300 sec"
  std::array<MyCurrency::IdleCurrency, kPacks> getCellUsingDiamonds;
  std::array<int, kPacks> diamondForCells{};
  // Raised once when the store closes, then cleared.
  std::function<void()> onStoreClosed;

  void Init();
  void SetDefaultData();
  void OnCellsPurchaseButtonClicked(int i);
  void OnFreeDiamondButtonClicked();
  void OnFreeTimeTravelClicked();
  void OnClose();

  void PrepareForInAnimation(const DataBundle* bundle) override;
  void PrepareForOutAnimation(const DataBundle* bundle) override;

  // "Pack 1".
  static std::string PackTitle(std::size_t i);
};

namespace ui {

// Opens the store over whatever is shown (made from its row when it is not
// there); nullptr, logged, in a build without it.
StoreView* OpenStore();

}  // namespace ui
