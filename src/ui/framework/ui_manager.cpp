/*
 * Keeps at most one screen per class, makes missing ones from template rows and switches between
 * them. The static operations reach the tables through Templates() and Instances(), which run Init
 * on first use. GetScreen and Switch both end in GetOrCreateInstance, which returns the registered
 * screen or copies, checks and registers a new one. The tables live in the run context, not in the
 * manager, and are dropped when the manager they were built from is destroyed. Creating a screen
 * can run code that calls back in here, so marks guard against recursion and table pointers aren't
 * kept across it.
 */
#include "ui/framework/ui_manager.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "platform/engine/run_context.h"
#include "platform/log/log.h"
#include "platform/log/my_debug.h"
#include "platform/scene/kind_registry.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "ui/framework/ui_input_switch.h"

namespace {

using platform::GameObject;
using platform::KindRegistry;
using platform::Ref;

struct TemplateEntry {
  std::type_index type;
  ScreenTemplateInfo row;
};

struct InstanceEntry {
  std::type_index type;
  Ref<UScreen> screen;
  Ref<GameObject> copy;  // the copy made from the row; empty for a screen of the scene
  bool fromScene = false;
};

// An absent optional means the table is not built yet; an empty list is a valid result of Init,
// for instance in a scene without a manager.
struct ScreenRegistryState {
  std::optional<std::vector<TemplateEntry>> templates;
  std::optional<std::vector<InstanceEntry>> instances;
  // Classes whose GetScreen, and whose copy, is under way: a set rather than
  // one slot, so a nested fetch of another class keeps the outer one marked.
  std::vector<std::type_index> fetching;
  std::vector<std::type_index> copying;
  UIManager::BeforeInit beforeInit;
  platform::ObjectKey builtFrom;  // the manager whose rows Init read
};

ScreenRegistryState& State() { return platform::RunContext::Get<ScreenRegistryState>(); }

std::string NameOf(std::type_index type) { return KindRegistry::NameOf(type); }

// Searches by class and gives null when there is no entry. The pointer leads into the vector, so
// it is good only until the vector next changes.
template <class Entry>
Entry* FindEntry(std::vector<Entry>& entries, std::type_index type) {
  const auto found = std::ranges::find(entries, type, &Entry::type);
  return found != entries.end() ? &*found : nullptr;
}

void EnsureInit() {
  if (!State().templates || !State().instances) UIManager::Init();
}

std::vector<TemplateEntry>& Templates() {
  EnsureInit();
  return *State().templates;
}

// The instances, less those whose screen has gone (destroyed from outside).
std::vector<InstanceEntry>& Instances() {
  EnsureInit();
  std::vector<InstanceEntry>& instances = *State().instances;
  // Pruning on every access is what lets callers dereference an entry's screen without checking
  // it.
  std::erase_if(instances, [](const InstanceEntry& entry) { return !entry.screen; });
  return instances;
}

// Marks `type` in `marks` for as long as it lives, exceptions included.
class Mark {
 public:
  Mark(std::vector<std::type_index>& marks, std::type_index type) : marks_(marks), type_(type) {
    marks_.push_back(type);
  }
  ~Mark() {
    // Callers mark a class only after finding it unmarked, so the match is this object's own mark.
    if (const auto at = std::ranges::find(marks_, type_); at != marks_.end()) marks_.erase(at);
  }
  Mark(const Mark&) = delete;
  Mark& operator=(const Mark&) = delete;

 private:
  std::vector<std::type_index>& marks_;
  std::type_index type_;
};

// A switch's hold of UI input, given back when the switch ends or when its
// continuation is dropped unrun (an animation cancelled or its object gone).
class SwitchInputHold {
 public:
  explicit SwitchInputHold(const UScreen& owner) : owner_(&owner) { UIInputSwitch::SetActiveInput(false, owner); }
  ~SwitchInputHold() { Release(); }
  SwitchInputHold(const SwitchInputHold&) = delete;
  SwitchInputHold& operator=(const SwitchInputHold&) = delete;

  // Clearing the owner makes a second call do nothing, so the destructor can't undo a newer hold
  // the same screen has taken since.
  void Release() {
    if (const UScreen* owner = owner_.get()) UIInputSwitch::SetActiveInput(true, *owner);
    owner_.reset();
  }

 private:
  Ref<const UScreen> owner_;
};

void AddSceneScreen(std::vector<InstanceEntry>& instances, UScreen& screen) {
  const std::type_index type = screen.GetScreenType();
  // The class is the lookup key, so a second screen of that class could never be reached.
  if (FindEntry(instances, type) != nullptr) {
    throw std::invalid_argument("two UI Screens " + NameOf(type) + " in the scene; keep one");
  }
  instances.push_back({.type = type, .screen = &screen, .copy = nullptr, .fromScene = true});
}

}  // namespace

UIManager::BeforeInit& UIManager::beforeInit() { return State().beforeInit; }

std::type_index UIManager::ResolveScreenType(const std::string& name) {
  if (name.empty()) throw std::invalid_argument("Empty string info for UI Screen");
  const std::optional<std::type_index> type = KindRegistry::Find(name);
  if (!type) throw std::invalid_argument("Invalid type info for UI Screen : " + name);
  return *type;
}

void UIManager::Init() {
  UIManager* manager = Instance();
  std::vector<ScreenTemplateInfo> noRows;
  std::vector<ScreenTemplateInfo>& rows = manager != nullptr ? manager->templateMapping : noRows;
  // The hook gets the manager's own list, not a copy, and runs before any row is read.
  if (const BeforeInit& before = State().beforeInit) before(rows);

  // Built aside and kept only once whole: a bad row leaves the registries as
  // absent as before, so the next operation reports it again.
  std::vector<TemplateEntry> templates;
  std::string names;
  for (const ScreenTemplateInfo& row : rows) {
    const std::type_index type = ResolveScreenType(row.screenType);
    if (FindEntry(templates, type) != nullptr) {
      throw std::invalid_argument("UI Screen " + row.screenType + " has two template rows; keep one");
    }
    templates.push_back({.type = type, .row = row});
    names += NameOf(type) + "\n";
  }
  platform::MyDebug::Log("Screen Added \n*************\n" + names + "*************");

  std::vector<InstanceEntry> instances;
  if (manager != nullptr && manager->uiScriptsParent) {
    for (UScreen* screen : manager->uiScriptsParent->GetComponentsInChildren<UScreen>()) {
      AddSceneScreen(instances, *screen);
    }
  }
  ScreenRegistryState& state = State();
  if (state.instances) {
    // Copies made from templates survive a rebuild if their class still has a row and no scene
    // screen has taken its place. Earlier scene screens are not carried over; they count only when
    // found again under the scripts parent.
    for (InstanceEntry& made : *state.instances) {
      if (!made.fromScene && made.screen && FindEntry(templates, made.type) != nullptr &&
          FindEntry(instances, made.type) == nullptr) {
        instances.push_back(made);
      }
    }
  }
  state.templates = std::move(templates);
  state.instances = std::move(instances);
  state.builtFrom = manager != nullptr ? platform::ObjectKey(*manager) : platform::ObjectKey();
}

UScreen* UIManager::GetScreen(std::type_index type) {
  EnsureInit();
  std::vector<std::type_index>& fetching = State().fetching;
  // A class asked for again during its own fetch, for example by code that runs while its copy is
  // made, gets null instead of recursing.
  if (std::ranges::find(fetching, type) != fetching.end()) {
    platform::Log::Error("UI", "Race Condition : " + NameOf(type));
    return nullptr;
  }
  const Mark mark(fetching, type);
  return &GetOrCreateInstance(type);
}

// Never yields null: a missing row, a recursive creation and a template with the wrong screen all
// throw.
UScreen& UIManager::GetOrCreateInstance(std::type_index type) {
  if (InstanceEntry* registered = FindEntry(Instances(), type)) return *registered->screen;
  const TemplateEntry* entry = FindEntry(Templates(), type);
  if (entry == nullptr) {
    throw std::invalid_argument("UI Screen " + NameOf(type) +
                                ": neither an instance nor a template was found; add a template row for it "
                                "or place it under the scripts parent");
  }
  std::vector<std::type_index>& copying = State().copying;
  // Switch comes here without GetScreen's fetching mark, so recursion has to be stopped on this
  // path as well.
  if (std::ranges::find(copying, type) != copying.end()) {
    throw std::logic_error("Race Condition : " + NameOf(type) + " is made again while its template is copied");
  }
  const ScreenTemplateInfo row = entry->row;  // creation code may change the table
  GameObject* copy = nullptr;
  {
    const Mark mark(copying, type);
    copy = &platform::Instantiate(row.template_, row.uiParent.get());
  }
  copy->transform().localScale = platform::Vec3::One();
  UScreen* screen = copy->GetComponentInChildren<UScreen>(true);
  // The screen is registered under the row's class, while RemoveInstance looks it up by its own
  // GetScreenType; if the two differed, it would not be found.
  if (screen == nullptr || screen->GetScreenType() != type) {
    platform::Destroy(*copy);
    throw std::logic_error("the template of UI Screen " + NameOf(type) + " holds " +
                           (screen == nullptr ? "no screen" : "a " + NameOf(screen->GetScreenType())) +
                           "; its copy must carry the screen of its row's class");
  }
  // The list is fetched anew, because code run by the copying may have registered other screens or
  // rebuilt it.
  Instances().push_back({.type = type, .screen = screen, .copy = copy, .fromScene = false});
  return *screen;
}

bool UIManager::RemoveInstance(std::type_index type) {
  std::vector<InstanceEntry>& instances = Instances();
  InstanceEntry* entry = FindEntry(instances, type);
  // Screens placed in the scene are refused: they were not made from a row.
  if (entry == nullptr || entry->fromScene) return false;
  // Held separately, since the erase ends the entry. The entry goes before the object, so code run
  // by the destruction no longer finds the screen.
  const Ref<GameObject> copy = entry->copy;
  instances.erase(instances.begin() + (entry - instances.data()));
  if (copy) platform::Destroy(*copy);
  return true;
}

bool UIManager::RemoveInstance(const UScreen& screen) {
  // The class may be registered to another object by now; comparing addresses keeps that one from
  // being removed instead.
  UScreen* registered = nullptr;
  return HasInstance(screen.GetScreenType(), &registered) && registered == &screen &&
         RemoveInstance(screen.GetScreenType());
}

bool UIManager::HasInstance(std::type_index type, UScreen** screen) {
  const InstanceEntry* entry = FindEntry(Instances(), type);
  if (screen != nullptr) *screen = entry != nullptr ? entry->screen.get() : nullptr;
  return entry != nullptr;
}

bool UIManager::HasTemplate(std::type_index type) { return FindEntry(Templates(), type) != nullptr; }

UIManager::Kinds UIManager::GetScreenActiveScreens() {
  Kinds active;
  for (const InstanceEntry& entry : Instances()) {
    if (entry.screen->IsScreenActive()) active.push_back(entry.screen->GetScreenType());
  }
  return active;
}

bool UIManager::IsScreenActiveExcept(const Kinds& except) {
  return IsScreenActiveExcept(GetScreenActiveScreens(), except);
}

bool UIManager::IsScreenActiveExcept(const Kinds& active, const Kinds& except) {
  // With A and B active and A excepted, B makes this true; with nothing active it is false.
  return std::ranges::any_of(active,
                             [&](std::type_index type) { return std::ranges::find(except, type) == except.end(); });
}

void UIManager::Switch(std::type_index hide, std::type_index show, const DataBundle* bundle, std::function<void()> done,
                       bool removeScreenAfterHide) {
  UScreen* hidden = nullptr;
  // Checked before the other screen is made, so a refused switch leaves no new copy behind.
  if (!HasInstance(hide, &hidden)) {
    throw std::logic_error("Switch from UI Screen " + NameOf(hide) + " to " + NameOf(show) + ": " + NameOf(hide) +
                           " has no instance to hide; fetch it before switching away from it");
  }
  UScreen& shown = GetOrCreateInstance(show);
  // std::function needs a copyable closure, so the hold is shared between the two completions
  // rather than moved into them.
  auto hold = std::make_shared<SwitchInputHold>(shown);
  // Kept until the in-preparation, which may come frames later.
  std::shared_ptr<const DataBundle> kept = bundle != nullptr ? std::make_shared<const DataBundle>(*bundle) : nullptr;
  // When both classes are the same, the hidden screen is also the one to show and must stay.
  const bool removeHidden = removeScreenAfterHide && hide != show;
  hidden->PrepareForOutAnimation(nullptr);
  hidden->RunScreenOutAnimation(nullptr, [hold, hiddenRef = Ref<UScreen>(hidden), shownRef = Ref<UScreen>(shown),
                                          removeHidden, kept = std::move(kept), done = std::move(done)]() mutable {
    // Frames may have passed since the switch began, so both screens are checked again through
    // their Refs.
    if (removeHidden && hiddenRef) RemoveInstance(*hiddenRef);
    // If the new screen is gone, the switch stops here: `done` does not run, and input returns
    // when the last closure with the hold is dropped.
    if (!shownRef) return;
    shownRef->PrepareForInAnimation(kept.get());
    shownRef->RunScreenInAnimation(nullptr, [hold, done = std::move(done)] {
      // Released before `done`, so that code in it can start another switch and take a hold of its
      // own.
      hold->Release();
      if (done) done();
    });
  });
}

void UIManager::OnDestroy() {
  ScreenRegistryState& state = State();
  // A later manager may have rebuilt the tables already; the old one's destruction must leave
  // those alone.
  if (!state.builtFrom.Is(*this)) return;
  state.templates.reset();
  state.instances.reset();
  state.builtFrom = {};
}
