/*
 * Keeps track of the live popups by class and leads each popup through its states: Created,
 * Showing, Open, Closing, Closed. Awake enters a popup under its own class and OnDestroy takes it
 * out; the static queries read those collections. Build must come before Display or Hide, which
 * only start an animation. The state itself changes in the InternalOn methods, which also switch
 * the input and call the subclass hooks and the callers' callbacks.
 */
#include "ui/framework/abstract_popup.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "platform/engine/run_context.h"
#include "platform/scene/kind_registry.h"
#include "platform/scene/world.h"
#include "ui/framework/i_popup_base_animation.h"
#include "ui/framework/popup_scale_animation.h"
#include "ui/framework/ui_input_switch.h"

namespace {

// The live popups by class, classes in the order first seen.
struct PopupCollections {
  // Held by pointer so that a collection stays where it is when the vector grows; AddCollection
  // hands out references to them.
  std::vector<std::unique_ptr<CollectionOfPopupInstance>> byClass;
};

// The collections belong to the run context, not to a static variable of this file.
PopupCollections& Collections() { return platform::RunContext::Get<PopupCollections>(); }

}  // namespace

// [the live popups] -----------------------------------------------------------

CollectionOfPopupInstance& AbstractPopup::AddCollection(std::type_index type) {
  // Finds the collection of this class or adds an empty one. The queries by type come through here
  // too, so asking about a class not seen before also adds its collection.
  auto& byClass = Collections().byClass;
  for (const auto& collection : byClass)
    if (collection->type == type) return *collection;
  return *byClass.emplace_back(std::make_unique<CollectionOfPopupInstance>(type));
}

bool AbstractPopup::IsAnyPopupActive() {
  // Goes by what the collections hold, not by a popup's isActive_ or state_.
  return std::ranges::any_of(Collections().byClass, [](const auto& collection) { return collection->Total() > 0; });
}

bool AbstractPopup::IsPopupActive(std::type_index type) { return AddCollection(type).Total() > 0; }

std::vector<AbstractPopup*> AbstractPopup::GetActivePopups(std::type_index type) { return AddCollection(type).Live(); }

std::vector<AbstractPopup*> AbstractPopup::GetActivePopups() {
  // Grouped by class in the order first seen. The list is the caller's own, but its pointers do
  // not keep the popups alive.
  std::vector<AbstractPopup*> all;
  for (const auto& collection : Collections().byClass) {
    const std::vector<AbstractPopup*> live = collection->Live();
    all.insert(all.end(), live.begin(), live.end());
  }
  return all;
}

bool AbstractPopup::IsPopupActiveExcept(const std::vector<std::type_index>& types) {
  // With A excepted, a live A alone gives false, and a live B beside it gives true. An empty list
  // excepts nothing, which makes this the same as IsAnyPopupActive.
  return std::ranges::any_of(Collections().byClass, [&](const auto& collection) {
    return collection->Total() > 0 && std::ranges::find(types, collection->type) == types.end();
  });
}

// typeid(*this) names the most derived class, so a popup is found under that class and not under
// its bases.
void AbstractPopup::Awake() { AddCollection(std::type_index(typeid(*this))).Add(*this); }

void AbstractPopup::OnDestroy() {
  // Done here and not in a destructor, where typeid would already name a base class and miss the
  // collection Awake used.
  AddCollection(std::type_index(typeid(*this))).Remove(*this);
  if (IAPopupManager* manager = popupManager.get()) manager->RemoveInstance(*this);
}

// [showing and hiding] --------------------------------------------------------

IPopupBaseAnimation& AbstractPopup::BuiltAnimation(const char* operation) const {
  IPopupBaseAnimation* built = animation_.get();
  if (built == nullptr)
    throw std::logic_error(std::string(operation) + " of " + platform::KindRegistry::NameOf(typeid(*this)) +
                           " before Build");
  return *built;
}

void AbstractPopup::Build() {
  platform::GameObject* rootObject = root.get();
  if (rootObject == nullptr)
    throw std::logic_error("Build of " + platform::KindRegistry::NameOf(typeid(*this)) + ": no root is set");
  // An animation already on the root wins; the scale animation is only the fallback. The pointer
  // is stored before Init, so BuiltAnimation already works while Init runs.
  IPopupBaseAnimation* found = rootObject->GetComponent<IPopupBaseAnimation>();
  if (found == nullptr) found = &rootObject->AddComponent<PopupScaleAnimation>();
  animation_ = found;
  found->Init(*this);
}

void AbstractPopup::Display() {
  IPopupBaseAnimation& built = BuiltAnimation("Display");
  // Ignored while showing, open or closing. Since the Build check comes first, a popup that was
  // never built throws here whatever its state.
  if (state_ != PopupState::Created && state_ != PopupState::Closed) return;
  built.PrepareForInAnimation(*this);
  built.RunScreenInAnimation(*this, {});
}

void AbstractPopup::Hide() {
  IPopupBaseAnimation& built = BuiltAnimation("Hide");
  // A popup still on its way in can be hidden. One never shown, already closing or closed is left
  // alone.
  if (state_ != PopupState::Showing && state_ != PopupState::Open) return;
  built.PrepareForOutAnimation(*this);
  built.RunScreenOutAnimation(*this, {});
}

void AbstractPopup::InternalOnDisplayAnimationStart() {
  isActive_ = true;
  state_ = PopupState::Showing;
  // Input goes off before the hook and the callback run, and comes back in
  // InternalOnDisplayAnimationEnd.
  UIInputSwitch::SetActiveInput(false, *this);
  OnDisplayAnimationStart();
  onDisplay();
}

void AbstractPopup::InternalOnDisplayAnimationEnd() {
  isActive_ = true;
  state_ = PopupState::Open;
  OnDisplayAnimationEnd();
  // Switched on after the subclass hook but before onDisplayed, so the caller's callback finds the
  // input working.
  UIInputSwitch::SetActiveInput(true, *this);
  onDisplayed();
}

void AbstractPopup::InternalOnHideAnimationStart() {
  // The popup still counts as active while it closes; isActive_ falls only at the end of the
  // animation.
  isActive_ = true;
  state_ = PopupState::Closing;
  OnHideAnimationStart();
  UIInputSwitch::SetActiveInput(false, *this);
  onClose();
}

void AbstractPopup::InternalOnHideAnimationEnd() {
  isActive_ = false;
  // Set before the hook and onClosed, so a Display called from either passes its state check.
  state_ = PopupState::Closed;
  OnHideAnimationEnd();
  UIInputSwitch::SetActiveInput(true, *this);
  // The factory's copy goes even when a caller's onClosed throws.
  struct DestroyAfter {
    // A reference held by the guard itself, so the destructor does not read the popup's member
    // after onClosed has run. An empty reference means nothing is destroyed.
    platform::Ref<platform::GameObject> copy;
    ~DestroyAfter() {
      if (platform::GameObject* object = copy.get()) platform::Destroy(*object);
    }
  } destroyAfter{destroyOnClosed_};
  onClosed();
}

// [data and release] ----------------------------------------------------------

void AbstractPopup::SetData(const DataBundle&) {}
void AbstractPopup::UpdateView(const DataBundle&) {}
void AbstractPopup::UpdateView() {}

void AbstractPopup::DropCallbacks() {
  // Also lets go of whatever the callbacks captured.
  onDisplay = nullptr;
  onDisplayed = nullptr;
  onClose = nullptr;
  onClosed = nullptr;
}

void AbstractPopup::Clear() {
  // Leaves state_ and the popup's place in its collection as they are.
  isActive_ = false;
  DropCallbacks();
}

void AbstractPopup::Release() {
  // The callbacks go first, so nothing the destruction sets off can reach a caller. No hide
  // animation runs, and onClosed is not called.
  DropCallbacks();
  platform::Destroy(gameObject());
}
