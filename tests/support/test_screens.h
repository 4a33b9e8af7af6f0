#pragma once
// Screens for tests of the screen manager: three kinds that count their
// hooks, and a template for each in the shape the game's screens have —
//
//   Root (the screen)             the whole parent
//     Context (the animation)     the whole parent, hidden until shown
//       Tint                      a dark veil over what lies behind
//       Panel                     the screen's face, inset
//
// The kinds are registered by name ("AlphaView", "BetaView", "GammaView").

#include <functional>
#include <optional>
#include <string>

#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/ui/image.h"
#include "support/ui_harness.h"
#include "ui/framework/base_screen.h"
#include "ui/framework/u_screen_base_animation.h"
#include "ui/framework/ui_look.h"
#include "ui/framework/ui_manager.h"

namespace testsupport {

struct ScreenHooks {
  int created = 0;
  int preparedIn = 0;
  int preparedOut = 0;
  int afterIn = 0;
  int afterOut = 0;
  // The "value" the last in-preparation was handed, if any.
  std::optional<int> bundleValue;
  bool bundleGiven = false;
};

class CountingScreen : public BaseScreen {
 public:
  ScreenHooks hooks;
  // Runs in the creation hook: creation code that reaches the manager.
  std::function<void()> onCreated;

  void OnScreenCreated() override {
    ++hooks.created;
    if (onCreated) onCreated();
  }
  void PrepareForInAnimation(const DataBundle* bundle) override {
    ++hooks.preparedIn;
    hooks.bundleGiven = bundle != nullptr;
    hooks.bundleValue =
        bundle != nullptr && bundle->Has("value") ? std::optional(bundle->Get("value", 0)) : std::nullopt;
  }
  void PrepareForOutAnimation(const DataBundle* /*bundle*/) override { ++hooks.preparedOut; }
  void AfterScreenInAnimationCompleted() override { ++hooks.afterIn; }
  void AfterScreenOutAnimationCompleted() override { ++hooks.afterOut; }
};

class AlphaView final : public CountingScreen {};
class BetaView final : public CountingScreen {};
class GammaView final : public CountingScreen {};

void RegisterTestScreens();

inline constexpr float kPanelInset = 90;
inline const platform::Color kTintColour{0, 0, 0, 1};
inline const platform::Color kPanelColour{0.9f, 0.2f, 0.2f, 1};

// Builds the screen subtree under `root`; returns the context object.
template <class Screen, class Animation>
Animation& BuildScreen(platform::GameObject& root, const std::function<void(Screen&)>& configure) {
  platform::GameObject& context = ui::Place(root, "Context", ui::Stretch());
  context.SetActive(false);
  auto& animation = context.AddComponent<Animation>();
  platform::Image& tint = ui::Paint(ui::Place(context, "Tint", ui::Stretch()), kTintColour);
  platform::GameObject& panel = ui::Place(context, "Panel", ui::Stretch(kPanelInset));
  ui::Paint(panel, kPanelColour);
  if constexpr (requires { animation.target; }) animation.target = &panel;
  if constexpr (requires { animation.tintImage; }) animation.tintImage = &tint;
  auto& screen = root.AddComponent<Screen>();
  screen.contextObject = &context;
  if (configure) configure(screen);
  return animation;
}

// A template of the screen with its animation kind.
template <class Screen, class Animation = UScreenBaseAnimation>
platform::Template ScreenTemplate(std::string name, std::function<void(Screen&)> configure = {}) {
  return {.name = std::move(name), .build = [configure](platform::GameObject& root) {
            if (platform::RectTransform* rect = root.rectTransform()) {
              rect->anchorMin = {0, 0};
              rect->anchorMax = {1, 1};
              rect->sizeDelta = {0, 0};
            }
            BuildScreen<Screen, Animation>(root, configure);
          }};
}

// A UI world with a screen manager: its scripts parent "Canvas/Scripts"
// holds the scene's screens, and rows are added per test.
class ScreenManagerTest : public UiTest {
 public:
  ScreenManagerTest();

  UIManager& manager() { return *manager_; }
  platform::GameObject& scripts() { return *scripts_; }

  // A screen placed in the scene under the scripts parent.
  template <class Screen, class Animation = UScreenBaseAnimation>
  Screen& SceneScreen(std::string name, std::function<void(Screen&)> configure = {}) {
    return *platform::Instantiate<Screen>(ScreenTemplate<Screen, Animation>(std::move(name), configure), scripts_);
  }
  // A template row for the screen, its copies made under `parent` (a new
  // "Canvas/<name>Parent" when none is given), which is returned.
  template <class Screen, class Animation = UScreenBaseAnimation>
  platform::GameObject& AddRow(std::string name, platform::GameObject* parent = nullptr,
                               std::function<void(Screen&)> configure = {}) {
    if (parent == nullptr) parent = &Place(canvas(), name + "Parent", ui::Stretch());
    manager_->templateMapping.push_back(
        {.screenType = name, .template_ = ScreenTemplate<Screen, Animation>(name, configure), .uiParent = parent});
    return *parent;
  }

 private:
  UIManager* manager_ = nullptr;
  platform::GameObject* scripts_ = nullptr;
};

// The running game's screen manager gets a row for AlphaView under
// "Canvas/Screens" (a screen over the gameplay screen); its copy, hidden.
AlphaView& AddAlphaViewToTheGame();

}  // namespace testsupport
