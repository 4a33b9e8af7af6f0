#pragma once
// The gameplay screen on a running game: a game world (a test may change its
// catalogue and configuration, or call Launch and set elements, before
// Open), a canvas with an event system and the effects layer, and the screen
// made from its template, shown and started as the start-up does. Presses
// go through the event system at the widget's centre, as a player's do.

#include <algorithm>
#include <string>
#include <vector>

#include "core/data/element_type.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "support/game_world.h"
#include "ui/framework/effect_templates.h"
#include "ui/framework/ui_effects.h"
#include "ui/framework/ui_look.h"
#include "ui/framework/ui_manager_extension.h"
#include "ui/screens/game_play_view.h"
#include "ui/screens/gameplay_templates.h"

namespace gameplaytest {

class GamePlayViewTest : public testsupport::GameWorldTest {
 protected:
  // Launches the game first unless the test has.
  GamePlayView& Open(const ui::Theme& theme = ui::Theme::Blue()) {
    if (GameManager::Instance().get() == nullptr) Launch();
    platform::Canvas::SetScreenSize({1080, 1920});
    platform::GameObject::Create("EventSystem").AddComponent<platform::EventSystem>();
    canvas_ = &platform::GameObject::Create("Canvas", nullptr, platform::TransformKind::Rect);
    canvas_->AddComponent<platform::Canvas>();
    screens_ = &ui::Place(*canvas_, "Screens", ui::Stretch());
    platform::GameObject& layer = ui::Place(*canvas_, "Effects", ui::Stretch());
    effects_ = &platform::GameObject::Create("UI").AddComponent<UIEffects>();
    effects_->targetParent = &layer;
    ui::UseEffectTemplates(*effects_, theme);
    return Reopen(theme);
  }
  // A fresh copy of the screen in place of the one open, as at the next launch.
  GamePlayView& Reopen(const ui::Theme& theme = ui::Theme::Blue()) {
    if (view) platform::DestroyImmediate(view->gameObject());
    view = platform::Instantiate<GamePlayView>(ui::GamePlayViewTemplate(theme), screens_);
    UIManagerExtension::Display(view);
    view->Init();
    StepFrames(2);  // the timers have started, the layout has run
    return *view;
  }

  // The rows in list order (the model's elements by sortingOrder).
  std::vector<ElementType> RowOrder() const { return view->elementsView->elementList; }
  ScrollViewElementItemView& Row(ElementType type) { return *database().GetBodyPart(type).scrollViewElementItemView; }
  std::vector<ElementType> ShownRows() const {
    std::vector<ElementType> shown;
    for (const auto& row : view->elementsView->listItemViews) {
      if (row && row->gameObject().activeSelf()) shown.push_back(row->bodyPart->elementType);
    }
    return shown;
  }
  // As much DNA as asked, with the cap there too, so regeneration adds none.
  void HoldDna(MyCurrency::IdleCurrency dna) {
    database().dnaConfigData->maxAmount.maxValue = dna;
    database().dnaConfigData->dnaCurrentValue = dna;
  }

  void Press(const platform::GameObject& object) {
    platform::EventSystem::current()->Refresh();
    const platform::Vec2 centre = platform::ScreenCenter(*object.rectTransform());
    engine().input().PointerDown(0, centre);
    StepFrame();
    engine().input().PointerUp(0, centre);
    StepFrame();
  }
  // The add button of the element's row, in whichever look it shows.
  void PressAdd(ElementType type) { Press(*Row(type).gameObject().Find("Add")); }

  std::vector<std::string> ToastTexts() const {
    std::vector<std::string> texts;
    for (ToastNotificationAnimation* toast : effects_->ShownToasts()) texts.push_back(toast->text->text);
    return texts;
  }
  // The texts floating over the screen now.
  std::vector<std::string> FloatingTexts() const {
    std::vector<std::string> texts;
    for (platform::Text* text : effects_->targetParent->GetComponentsInChildren<platform::Text>()) {
      texts.push_back(text->text);
    }
    return texts;
  }

  GamePlayView* view = nullptr;

 private:
  platform::GameObject* canvas_ = nullptr;
  platform::GameObject* screens_ = nullptr;
  UIEffects* effects_ = nullptr;
};

}  // namespace gameplaytest
