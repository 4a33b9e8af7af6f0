/*
 * Builds the tutorial's layer on the canvas and wires it to its manager: a place for captions, a
 * caption template the manager can instantiate, and a pointing hand with one image per side. The
 * layer's place among its siblings puts it under the dialogs, while the hand gets a sorting order
 * of its own. Images are set not to be raycast targets so that presses reach the controls beneath.
 */
#include "ui/screens/tutorial_templates.h"

#include "platform/ui/sorting_override.h"
#include "platform/ui/ui_object.h"
#include "ui/framework/popup_templates.h"
#include "ui/framework/popup_ui_manager.h"
#include "ui/screens/tutorial_manager.h"

namespace ui {

using platform::GameObject;

namespace {

// Between the side columns, over the lower body and above the tap
// multiplier: clear of every control the tutorial points at.
constexpr float kCaptionWidth = 660;
constexpr float kCaptionHeight = 250;
constexpr float kCaptionTop = 880;
constexpr float kCaptionSize = 38;

GameObject& HandImage(GameObject& hand, std::string name, std::string_view sprite) {
  GameObject& side = Place(hand, std::move(name), Stretch());
  platform::Image& image = Paint(side, platform::Color::White(), sprite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  return side;
}

}  // namespace

platform::Template TutorialCaptionTemplate(const Theme& theme) {
  return {.name = "Caption",
          .build =
              [theme](GameObject& root) {
                // Centred across a width of 1080: (1080 - 660) / 2 puts the left edge at 210 and
                // the right edge at 870.
                platform::ApplyPlacement(root.EnsureRectTransform(),
                                         At((1080 - kCaptionWidth) / 2, kCaptionTop, kCaptionWidth, kCaptionHeight));
                // An accent frame sets it apart from the screen behind.
                Panel(root, theme.accent).raycastTarget = false;
                // The inset of 5 leaves a strip of the accent panel visible all round as the
                // frame.
                Panel(Place(root, "Face", Stretch(5)), theme.background).raycastTarget = false;
                Label(root, "Text", "", Stretch(24), theme, kCaptionSize, platform::TextAnchor::MiddleCenter);
              },
          .kind = platform::TransformKind::Rect};
}

TutorialManager& AddTutorial(GameObject& canvas, PopupUIManager& popups, const Theme& theme) {
  GameObject& layer = Place(canvas, "Tutorial", Stretch());
  // A sibling index means something only under the same parent, hence the check. Taking the
  // dialogs' index moves them one place later, so they draw over this layer.
  if (GameObject* dialogs = popups.popupParentTransform.get(); dialogs != nullptr && dialogs->parent() == &canvas) {
    layer.SetSiblingIndex(dialogs->GetSiblingIndex());
  }
  auto& manager = layer.AddComponent<TutorialManager>();
  manager.popups = &popups;
  manager.rectTransformOfEffectPanel = &Place(layer, "Captions", Stretch());
  manager.tutorialTextTemplate = TutorialCaptionTemplate(theme);

  GameObject& hand = Place(layer, "Hand", {.pivot = {0, 0.5f}, .sizeDelta = {kTutorialHandSize, kTutorialHandSize}});
  // Without its own order the hand would be covered by the dialogs, as the rest of the layer is.
  hand.AddComponent<platform::SortingOverride>().order = kPopupSortingOrder + 1;
  manager.handTransform = &hand;
  manager.rightSide = &HandImage(hand, "Right", "ui/icon_hand_left");
  manager.leftSide = &HandImage(hand, "Left", "ui/icon_hand_right");
  hand.SetActive(false);
  return manager;
}

}  // namespace ui
