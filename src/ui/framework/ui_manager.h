#pragma once
// UIManager: the game's full-screen views, found by their class. A screen
// either lives in the scene under `uiScriptsParent`, or is made on its first
// fetch from the template row of its class in `templateMapping`, under the
// row's parent. The manager is a set of static operations over two
// registries kept as run state, both in insertion order:
//   templates  class → row, in table order;
//   instances  class → live screen: the scene's screens in tree order, then
//              the copies in the order they were made.
// Both are absent until Init; every operation runs Init first while they
// are. The single UIManager component holds only what the editor sets.
//
// Errors: rows that are empty or name an unknown class, two rows or two
// scene screens of one class, and a fetch of a class with neither an instance
// nor a row throw std::invalid_argument; a template without the screen of its
// row's class, and a Switch away from a screen that has no instance, throw
// std::logic_error. A fetch re-entered for a class still being fetched logs
// "Race Condition : " + the class and gives none.

#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "ui/framework/data_bundle.h"
#include "ui/framework/make_singleton.h"
#include "ui/framework/screen_template_info.h"
#include "ui/framework/u_screen.h"

class UIManager : public MakeSingleton<UIManager> {
 public:
  using BeforeInit = std::function<void(std::vector<ScreenTemplateInfo>& templateMapping)>;
  using Kinds = std::vector<std::type_index>;

  // Where the screens that already exist in the scene are found.
  platform::Ref<platform::GameObject> uiScriptsParent;
  std::vector<ScreenTemplateInfo> templateMapping;

  // Called at the start of Init with the instance's rows, so other code can
  // add or change rows before they are read (with no instance in the scene,
  // with an empty table that Init then reads).
  static BeforeInit& beforeInit();

  // Builds both registries afresh. Copies made before that still have a row
  // stay registered, so an Init run lazily and again by the start-up makes
  // no second copy of a screen.
  static void Init();

  // The screen, made if needed; none while a fetch of the same class is under
  // way (the screen's creation fetching itself).
  template <class T>
  static T* GetScreen() {
    return dynamic_cast<T*>(GetScreen(Kind<T>()));
  }
  static UScreen* GetScreen(std::type_index type);

  // The registered instance, or a new copy of the class's template (kept as
  // the template left it: not shown).
  template <class T>
  static T& GetOrCreateInstance() {
    return dynamic_cast<T&>(GetOrCreateInstance(Kind<T>()));
  }
  static UScreen& GetOrCreateInstance(std::type_index type);

  // A copy made from a template is forgotten and destroyed (its own copy,
  // nothing else under its parent): true. A screen of the scene stays
  // registered and in place, and a class without an instance has nothing to
  // remove: false.
  template <class T>
  static bool RemoveInstance() {
    return RemoveInstance(Kind<T>());
  }
  static bool RemoveInstance(std::type_index type);
  // The same for this very screen, only while it is the registered one.
  static bool RemoveInstance(const UScreen& screen);

  template <class T>
  static bool HasInstance() {
    return HasInstance(Kind<T>());
  }
  static bool HasInstance(std::type_index type) { return HasInstance(type, nullptr); }
  // The instance is also written to `*screen` (nullptr when there is none).
  template <class T>
  static bool HasInstance(T** screen) {
    UScreen* found = nullptr;
    const bool has = HasInstance(Kind<T>(), &found);
    *screen = dynamic_cast<T*>(found);
    return has;
  }
  static bool HasInstance(std::type_index type, UScreen** screen);

  template <class T>
  static bool HasTemplate() {
    return HasTemplate(Kind<T>());
  }
  static bool HasTemplate(std::type_index type);

  // The classes of the registered screens that are shown, in registry order.
  static Kinds GetScreenActiveScreens();
  // Whether a class of `active` (by default the shown screens) is not in `except`.
  static bool IsScreenActiveExcept(const Kinds& except);
  static bool IsScreenActiveExcept(const Kinds& active, const Kinds& except);

  // Hides the instance of H, then shows S (made if needed) with a copy of
  // `bundle` (none: nullptr) handed to its in-preparation, then runs `done`. UI input is held by S
  // from the start until S is shown, and given back too if the switch is cut
  // short (a show or hide of either screen cancels its animation). H is
  // removed once hidden when `removeScreenAfterHide` is set; a switch from a
  // screen to itself hides and shows it again and removes nothing.
  template <class H, class S>
  static void Switch(const DataBundle* bundle = nullptr, std::function<void()> done = {},
                     bool removeScreenAfterHide = true) {
    Switch(Kind<H>(), Kind<S>(), bundle, std::move(done), removeScreenAfterHide);
  }
  static void Switch(std::type_index hide, std::type_index show, const DataBundle* bundle = nullptr,
                     std::function<void()> done = {}, bool removeScreenAfterHide = true);

  // A screen class by its registered name, as rows and buttons name them.
  static std::type_index ResolveScreenType(const std::string& name);

 protected:
  // The registries built from this manager go with it (the next scene's
  // manager builds its own).
  void OnDestroy() override;

 private:
  template <class T>
  static std::type_index Kind() {
    static_assert(std::is_base_of_v<UScreen, T>, "screens are UScreen components");
    return typeid(T);
  }
};
