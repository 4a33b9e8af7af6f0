#pragma once
// The model selection: the gameplay screen's button with the active model's
// face and completion ("45.68%"), and the popup listing every model that can
// be played or bought, each as an item that shows it completed, in progress
// or locked (its silhouette in the theme's tone). A tap on an item hands its
// record to the opener (onModelClicked), which switches, unlocks or
// downloads the model.

#include <functional>
#include <vector>

#include "core/data/character_selection_data.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/framework/abstract_popup.h"

enum class ModelState { Locked = 0, Unlocked = 1, Completed = 2 };

class CharacterSelectionButton final : public platform::Component {
 public:
  platform::Ref<platform::Button> button;
  platform::Ref<platform::Image> image;
  platform::Ref<platform::Text> text;

  // The model's face and its completion.
  void UpdateData(const CharacterSelectionData& data);
};

class CharacterSelectionItem final : public platform::Component {
 public:
  platform::Ref<platform::Button> button;
  platform::Ref<platform::Image> characterImage;
  platform::Ref<platform::Text> characterTitle;
  platform::Ref<platform::Image> progressImage;  // filled
  platform::Ref<platform::Text> textOverProgress;
  CharacterSelectionData data;

  void DisplayAs(ModelState state);
};

class CharacterSelectionPopup final : public AbstractPopup {
 public:
  std::function<void(const CharacterSelectionData&)> onModelClicked;
  platform::Ref<platform::Button> closeBtn;
  platform::Ref<platform::GameObject> layoutParent;
  platform::Template templateCompleted;
  platform::Template templateUnlocked;
  platform::Template templateLocked;
  platform::Ref<platform::GameObject> popupTarget;  // the panel whose layout is redone
  std::vector<platform::Ref<CharacterSelectionItem>> views;
  std::vector<CharacterSelectionData> datas;

  // The list, built once as the popup starts to show.
  void Init();
  // Two frames on, the panel's layout groups and fitters go off for a frame
  // and on again, so the panel is laid out with its items. Run by the game
  // manager's object; a popup gone meanwhile is left alone.
  static platform::Routine DelayCall(platform::Ref<platform::GameObject> target);

 protected:
  void OnDisplayAnimationStart() override;
};
