/*
 * Builds popups in code as object trees and hands them to the popup factory. The template
 * functions only wrap a build function; the objects come into being when a template is
 * instantiated. Each build wires the parts into the popup component and ends by hiding what a
 * later display shows. AddPopupFactory puts the factory on a layer over the canvas and gives it
 * the Blue and Brown variants.
 */
#include "ui/framework/popup_templates.h"

#include "platform/ui/sorting_override.h"
#include "platform/ui/ui_object.h"
#include "ui/framework/my_pop_up.h"
#include "ui/framework/popup_ui_manager.h"
#include "ui/framework/popup_with_progressbar.h"

namespace ui {

using platform::GameObject;
using platform::TextAnchor;

// Called before the panel is placed, so the panel comes later among the siblings and draws over
// the tint. The tint goes under tintParent, the object that is hidden, which need not be the root
// carrying the sorting order.
platform::Image& PopupBackdrop(GameObject& root, GameObject& tintParent) {
  platform::ApplyPlacement(root.EnsureRectTransform(), Stretch());
  root.AddComponent<platform::SortingOverride>().order = kPopupSortingOrder;
  return Paint(Place(tintParent, "Tint", Stretch()), kPopupTint);
}

platform::Template MessageBoxTemplate(const Theme& theme) {
  // The theme is captured by value, so the template stays usable after the caller's Theme is gone.
  return {.name = "MessageBox",
          .build =
              [theme](GameObject& root) {
                PopupBackdrop(root, root);
                GameObject& panel = Place(root, "Panel", {.sizeDelta = {860, 600}});
                Panel(panel, theme.panel);
                platform::Text& message =
                    Label(panel, "Message", "", At(50, 50, 760, 340), theme, kBodySize, TextAnchor::MiddleCenter);
                auto& box = root.AddComponent<MyPopUP>();
                // On the 860 wide panel OK spans 280 to 580, in the middle, while Yes and No span
                // 80 to 380 and 480 to 780. OK may overlap the pair because Show activates one
                // form and deactivates the other.
                box.okBtnRT = MakeButton(panel, "Ok", "OK", At(280, 440, 300, 120), theme).rectTransform();
                box.yBtnRT = MakeButton(panel, "Yes", "Yes", At(80, 440, 300, 120), theme).rectTransform();
                box.nBtnRT = MakeButton(panel, "No", "No", At(480, 440, 300, 120), theme).rectTransform();
                box.target = panel.rectTransform();
                box.mesagText = &message;
                // Starts inactive to match the box's initial Hidden state; Show activates it.
                root.SetActive(false);
              },
          .kind = platform::TransformKind::Rect};
}

platform::Template ProgressbarPopupTemplate(const Theme& theme) {
  return {.name = "DownloadProgress",
          .build =
              [theme](GameObject& root) {
                // The popup component stays on the outer object, while this child holds the
                // visible parts and is what popup.root shows and hides.
                GameObject& shown = Place(root, "Root", Stretch());
                auto& popup = root.AddComponent<PopupWithProgressbar>();
                popup.tint = &PopupBackdrop(root, shown);
                GameObject& panel = Place(shown, "Panel", {.sizeDelta = {760, 460}});
                Panel(panel, theme.panel);
                platform::Image& icon = Paint(Place(panel, "Icon", At(290, 40, 180, 180)), platform::Color::White(), "ui/icon_cell");
                icon.preserveAspect = true;
                GameObject& track = Place(panel, "Track", At(60, 260, 640, 48));
                Paint(track, theme.track);
                platform::Image& fill = Paint(Place(track, "Fill", Stretch()), theme.accent);
                fill.type = platform::ImageType::Filled;
                fill.fillMethod = platform::FillMethod::Horizontal;
                // Agrees with the 0 percent text below; at 0.25 the fill would cover 160 of the
                // track's 640 units.
                fill.fillAmount = 0;
                popup.root = &shown;
                popup.targetTransform = panel.rectTransform();
                popup.progressbar = &fill;
                popup.characterIconImage = &icon;
                popup.downloadProgressText = &Label(panel, "Text", PopupWithProgressbar::PercentText(0),
                                                    At(60, 330, 640, 80), theme, kBodySize, TextAnchor::MiddleCenter);
                shown.SetActive(false);
              },
          .kind = platform::TransformKind::Rect};
}

void UseBuiltInPopupTemplates(PopupUIManager& factory) {
  factory.generalPopupTemplate1 = MessageBoxTemplate(Theme::Blue());
  factory.generalPopupTemplate2 = MessageBoxTemplate(Theme::Brown());
  factory.popupWithProgressbar1 = ProgressbarPopupTemplate(Theme::Blue());
  factory.popupWithProgressbar2 = ProgressbarPopupTemplate(Theme::Brown());
}

PopupUIManager& AddPopupFactory(GameObject& canvas) {
  GameObject& popups = Place(canvas, "Popups", Stretch());
  auto& factory = popups.AddComponent<PopupUIManager>();
  // The factory sits on the same object that parents its popups, so the returned reference lasts
  // no longer than that layer.
  factory.popupParentTransform = &popups;
  UseBuiltInPopupTemplates(factory);
  return factory;
}

}  // namespace ui
