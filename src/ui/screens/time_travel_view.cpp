/*
 * Sells the time jumps and shows the jump once it is taken. A tap on an offer goes to the core,
 * which answers with an Exchange; a done one passes through Travelled to ShowTimeJump, which fills
 * the second popup before it displays it, and the offers hide. The display hooks bind the clicks
 * and set the pictures. StartAnimation drives the spinner's speed from a tween, and OK is ignored
 * until that tween completes. The tutorial gets closures that look up the open offers popup at
 * each call.
 */
#include "ui/screens/time_travel_view.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/game/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_runner.h"
#include "services/ads/ads_manager.h"
#include "services/localization/localization_manager.h"
#include "ui/framework/popup_ui_manager.h"
#include "ui/screens/click_binding.h"
#include "ui/framework/ui_effects.h"
#include "ui/screens/store_view.h"
#include "ui/screens/tutorial_manager.h"

namespace {

constexpr std::string_view kModule = "TIME TRAVEL";

void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(const platform::Ref<platform::Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}

// Past the end the last sprite is reused: with 3 sprites, position 5 gives index 2. The empty test
// also keeps size() - 1 from wrapping round. The pointer leads into the caller's vector and holds
// only while that is unchanged.
const platform::Sprite* SpriteAt(const std::vector<platform::Sprite>& sprites, std::size_t i) {
  if (sprites.empty()) return nullptr;
  return &sprites[std::min(i, sprites.size() - 1)];
}

}  // namespace

// [spin] -------------------------------------------------------------------------

void SpinningImage::Update() {
  const auto seconds = static_cast<float>(platform::Engine::Current().time().unscaledDeltaTime);
  platform::Vec3 angles = transform().localEulerAngles();
  // At 90 degrees a second, a frame of 0.1 s takes z from 10 to 1. fmod bounds the angle but keeps
  // its sign, so the result can be negative; Settle allows for that.
  angles.z = std::fmod(angles.z - speed * seconds, 360.0F);  // clockwise
  transform().SetLocalEulerAngles(angles);
}

void SpinningImage::Settle() {
  // Update goes on running during the tween and would otherwise turn the image away from the
  // angles set below.
  speed = 0;
  const float from = transform().localEulerAngles().z;
  // The nearest upright, whichever way it is.
  const float off = std::fmod(std::fmod(from, 360.0F) + 360.0F, 360.0F);
  // off is the angle brought into 0 to 360. From 100 the target is 0, from 200 it is 360, and from
  // -30 (off 330) it is 0, so the turn is at most 180 degrees.
  const float upright = off <= 180 ? from - off : from + (360 - off);
  platform::Tweens()
      .Value(&gameObject(), from, upright, kSettleSeconds)
      .SetEase(platform::EaseType::easeOutQuad)
      .SetUnscaledTime()
      .OnUpdate([this](float angle) { transform().SetLocalEulerAngles({0, 0, angle}); });
}

// [offers] -----------------------------------------------------------------------

std::string TimeTravelView::OfferText(int seconds) {
  return "Time jump for\n<size=45>" + std::to_string(seconds) + "</size>sec";
}

void TimeTravelView::OnDisplayAnimationStart() { InitScreen(); }

void TimeTravelView::OnHideAnimationStart() { ReleaseResources(); }

// Runs at each display and again when the free jump turns out to be gone, so it fills both groups
// before it chooses which one shows.
void TimeTravelView::InitScreen() {
  if (AdsManager* ads = AdsManager::instance().get()) ads->RequestRewardAd();
  ui::BindClick(closedButtonView, this, [this] { ClosedPopup(); });

  const GameConfig& config = GameManager::Live().Config();
  const TimeTravelConfig& offers = config.timeTravelConfig;
  // The loop reads the price and value lists at each position below this count, so it must not
  // exceed the length of either.
  const std::size_t offered = TimeJumpOffers(config);
  for (std::size_t i = 0; i < timeTravelItems.size(); ++i) {
    TimeTravelItem& item = timeTravelItems[i];
    // An offer the configuration does not list is not shown.
    SetShown(item.root, i < offered);
    if (i >= offered) continue;
    if (const platform::Sprite* icon = SpriteAt(sprites, i); icon && item.image) item.image->sprite = *icon;
    // i is captured by value, so each button keeps the position of its own offer.
    ui::BindClick(item.button, this, [this, i] { OnTimeTravelButtonClicked(static_cast<int>(i)); });
    SetText(item.priceText, std::to_string(offers.time_travel_diamond_price[i]));
    SetText(item.text, OfferText(offers.time_travel_value[i]));
  }

  TimeTravelItem& free = freeTimeTravelForTutorial;
  if (const platform::Sprite* icon = SpriteAt(sprites, 0); icon && free.image) free.image->sprite = *icon;
  ui::BindClick(free.button, this, [this] { FreeTimeTravelForTutorial(); });
  SetText(free.priceText, "FREE");
  SetText(free.text, "Time jump for\n" + std::to_string(offers.time_travel_value_using_ad) + "sec");

  const bool freeOffered = FreeTimeJumpOffered();
  SetShown(freeTimeTravel, freeOffered);
  SetShown(paidTimeTravel, !freeOffered);
}

void TimeTravelView::ReleaseResources() { ui::UnbindClick(closedButtonView, this); }

void TimeTravelView::ClosedPopup() {
  GameManager::Live().PlayButtonClickSound();
  Hide();
}

void TimeTravelView::OnTimeTravelButtonClicked(int i) {
  GameManager& game = GameManager::Live();
  game.PlayButtonClickSound();
  // Only an open popup sells: a tap while it closes would pay twice.
  if (state() != PopupState::Open || i < 0) return;
  const Exchange jump = BuyTimeJump(game, static_cast<std::size_t>(i));
  if (jump.done()) {
    Travelled(jump);
    return;
  }
  // Only a shortage of diamonds leads on to the store; another refusal leaves the popup open
  // without a message.
  if (jump.outcome != Exchange::Outcome::NotEnoughDiamonds) return;
  // The answer may come after this popup has gone, so the action holds a Ref and tests it; the
  // store opens either way.
  const platform::Ref<TimeTravelView> self = this;
  PopupUIManager::Live().AskQuestion(
      LocalizationManager::NOT_ENOUGH_DIAMONDS_MSG_WITH_STORE(),
      [self] {
        if (self) self->Hide();
        ui::OpenStore();
      },
      [] {});
}

// A refused jump gives no message: the popup is filled again, and FreeTimeJumpOffered decides anew
// which group shows.
void TimeTravelView::FreeTimeTravelForTutorial() {
  GameManager& game = GameManager::Live();
  game.PlayButtonClickSound();
  if (state() != PopupState::Open) return;
  const Exchange jump = TakeFreeTimeJump(game);
  if (jump.done()) {
    Travelled(jump);
  } else {
    InitScreen();  // taken meanwhile: the paid offers
  }
}

void TimeTravelView::Travelled(const Exchange& jump) {
  ui::ShowTimeJump(jump);
  Hide();
}

// [the jump] ---------------------------------------------------------------------

void TimeTraveledView::SetMessageTextTime(int second) {
  SetText(messageText, "You have travelled for\n" + std::to_string(second) + " sec");
}

void TimeTraveledView::OnDisplayAnimationStart() {
  // With 4 sprites, -1 becomes 0 and 9 becomes 3, which keeps the cast to an unsigned index valid.
  // Without sprites SpriteAt gives null and the images keep the picture they had.
  animationIndex = sprites.empty() ? 0 : std::clamp(animationIndex, 0, static_cast<int>(sprites.size()) - 1);
  if (const platform::Sprite* icon = SpriteAt(sprites, static_cast<std::size_t>(animationIndex))) {
    for (const platform::Ref<platform::Image>& image : images) {
      if (image) image->sprite = *icon;
    }
  }
  ui::BindClick(okButtonView, this, [this] { OkButtonClicked(); });
  StartAnimation();
}

void TimeTraveledView::OnHideAnimationStart() { ui::UnbindClick(okButtonView, this); }

void TimeTraveledView::StartAnimation() {
  spinDone_ = false;
  SetShown(buttonParent, false);
  SetShown(animationParent, true);
  if (constantRotation) constantRotation->speed = 0;
  // Owned by the popup's object: a popup gone mid-spin stops it.
  platform::Tweens()
      .Value(&gameObject(), 0.0F, 1.0F, animationTime1)
      .SetUnscaledTime()
      .OnUpdate([spin = constantRotation, curve = curve](float share) {
        // The share picks a speed in degrees a second from the curve, not an angle;
        // SpinningImage::Update does the turning.
        if (spin) spin->speed = curve.Evaluate(share);
      })
      .OnComplete([this] {
        spinDone_ = true;
        SetShown(buttonParent, true);
        // Settle also clears the last speed taken from the curve, with which the image would
        // otherwise spin on.
        if (constantRotation) constantRotation->Settle();
      });
}

void TimeTraveledView::OkButtonClicked() {
  if (!spinDone_) return;
  GameManager::Live().PlayButtonClickSound();
  if (onPopupClosed) {
    // Clearing the member destroys the stored function and the Ref it captured while its body
    // still runs; the copy keeps both alive until the call returns.
    const std::function<void()> closed = onPopupClosed;  // it may clear itself
    closed();
  }
}

namespace ui {

// The closures keep no popup pointer between calls. With no popup open, or with two or more, they
// answer false or null, or do nothing.
void PointTutorialAtTimeTravel(TutorialTargets& targets) {
  const auto onlyOne = []() -> TimeTravelView* {
    const std::vector<TimeTravelView*> open = AbstractPopup::GetActivePopup<TimeTravelView>();
    return open.size() == 1 ? open.front() : nullptr;
  };
  targets.timeTravelPopupOpen = [onlyOne] { return onlyOne() != nullptr; };
  targets.timeTravelFreeButton = [onlyOne]() -> platform::Button* {
    TimeTravelView* popup = onlyOne();
    return popup != nullptr ? popup->FreeJumpButton() : nullptr;
  };
  targets.hideTimeTravelClose = [onlyOne] {
    TimeTravelView* popup = onlyOne();
    if (popup != nullptr && popup->CloseButton() != nullptr) popup->CloseButton()->gameObject().SetActive(false);
  };
}

TimeTraveledView* ShowTimeJump(const Exchange& jump) {
  if (!jump.done()) return nullptr;
  PopupUIManager& factory = PopupUIManager::Live();
  // Tested before the popup is requested, so a build without the template gets a warning, while a
  // template with the wrong content is logged as an error below.
  if (!PopupUIManager::ForTheme(factory.timeTraveledTemplate1, factory.timeTraveledTemplate2)) {
    platform::Log::Warning(kModule, "this build has no time-traveled popup; the jump is granted unseen");
    return nullptr;
  }
  auto* popup = dynamic_cast<TimeTraveledView*>(factory.GetTimeTraveledPopup());
  if (popup == nullptr) {
    platform::Log::Error(kModule, "the time-traveled template holds no TimeTraveledView");
    return nullptr;
  }
  SetText(popup->cellText, "+" + jump.cells.ToStringInCurrency());
  SetText(popup->dnaText, "+" + jump.dna.ToStringInCurrency());
  popup->SetMessageTextTime(jump.seconds);
  // Has to be set before Display: OnDisplayAnimationStart clamps this index and chooses the
  // picture by it.
  popup->animationIndex = jump.animation;
  popup->onPopupClosed = [self = platform::Ref<TimeTraveledView>(popup)] {
    if (!self) return;
    // Cleared first, so a second press of OK during the hide finds no action and the effect is not
    // started twice.
    self->onPopupClosed = nullptr;
    self->Hide();
    if (auto* effects = platform::Engine::Current().world().FindObjectOfType<UIEffects>()) {
      effects->DoCellCollectionParticleEffect();
    }
  };
  popup->Build();
  popup->Display();
  return popup;
}

}  // namespace ui
