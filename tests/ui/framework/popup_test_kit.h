#pragma once
// Popups for tests, laid out as the game's templates are: the popup on the
// copy's object, a hidden "Root" with a dimming "Tint" and a "Panel".

#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_object.h"
#include "ui/framework/abstract_popup.h"
#include "ui/framework/data_bundle.h"
#include "ui/framework/popup_without_interaction.h"
#include "ui/framework/ui_look.h"

namespace popuptest {

inline constexpr platform::Color kTint{0, 0, 0, 0.6f};

// A bundle of one value.
template <class T>
DataBundle With(std::string key, T value) {
  DataBundle bundle;
  bundle.Set(std::move(key), std::move(value));
  return bundle;
}

// Fills a popup's editor fields with a fresh Root, Tint and Panel under `object`.
inline void Lay(AbstractPopup& popup, platform::GameObject& object) {
  platform::GameObject& root = ui::Place(object, "Root", ui::Stretch());
  popup.root = &root;
  popup.tint = &ui::Paint(ui::Place(root, "Tint", ui::Stretch()), kTint);
  platform::GameObject& panel = ui::Place(root, "Panel", {.sizeDelta = {600, 400}});
  ui::Paint(panel, platform::Color::White());
  popup.targetTransform = panel.rectTransform();
  root.SetActive(false);
}

template <class T>
T& MakePopup(platform::GameObject& parent, std::string name) {
  platform::GameObject& object = platform::CreateUiObject(parent, std::move(name), ui::Stretch());
  T& popup = object.AddComponent<T>();
  Lay(popup, object);
  return popup;
}

// Two kinds to tell classes apart by.
class NoticePopup : public PopupWithoutInteraction {};
class OfferPopup : public PopupWithoutInteraction {};

// Notes every notification a popup raises, callbacks and hooks alike.
class JournalPopup : public AbstractPopup {
 public:
  std::vector<std::string>* journal = nullptr;

  void Listen() {
    onDisplay = [this] { Note("onDisplay"); };
    onDisplayed = [this] { Note("onDisplayed"); };
    onClose = [this] { Note("onClose"); };
    onClosed = [this] { Note("onClosed"); };
  }

 protected:
  void OnDisplayAnimationStart() override { Note("display start"); }
  void OnDisplayAnimationEnd() override { Note("display end"); }
  void OnHideAnimationStart() override { Note("hide start"); }
  void OnHideAnimationEnd() override { Note("hide end"); }

 private:
  void Note(const char* what) {
    if (journal != nullptr) journal->emplace_back(what);
  }
};

}  // namespace popuptest
