#pragma once
// StateChangeUtility: a table of named visual states, as a level editor
// would fill it. DoEffect(name) runs every entry titled `name`, in table
// order; within an entry its five effect lists run in this order: objects
// shown or hidden, image colours, text colours, text contents, events.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/color.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

struct EnableDisableEffect {
  bool enable = true;
  std::vector<platform::Ref<platform::GameObject>> objects = {};
};

struct ColorChangeEffectForImage {
  platform::Color color = {};
  std::vector<platform::Ref<platform::Image>> images = {};
};

struct ColorChangeEffectForText {
  platform::Color color = {};
  std::vector<platform::Ref<platform::Text>> texts = {};
};

struct TextChangeEffectForText {
  std::string text = {};
  std::vector<platform::Ref<platform::Text>> texts = {};
};

struct StateEffectInfo {
  std::string title = {};
  std::vector<EnableDisableEffect> enableDisableEffect = {};
  std::vector<ColorChangeEffectForImage> colorChangeEffectForImage = {};
  std::vector<ColorChangeEffectForText> colorChangeEffectForText = {};
  std::vector<TextChangeEffectForText> textChangeEffectForText = {};
  // Callbacks that may outlive their target hold a Ref to it.
  std::vector<std::function<void()>> actionForEffect = {};
};

class StateChangeUtility : public platform::Component {
 public:
  std::vector<StateEffectInfo> states;

  // A name no entry has does nothing. Targets destroyed since are skipped.
  void DoEffect(std::string_view name);
};
