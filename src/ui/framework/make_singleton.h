#pragma once
// MakeSingleton<T>: the base of a scene component that exists once per run
// (the screen manager, the popup registry) and is reached through
// T::Instance(). The stored instance is run state: a run's reset forgets it.
//
// - Instance(): with nothing stored (or the stored one destroyed), the
//   scene's live T components are looked up: the first is stored and any
//   others are destroyed; with none, a T is made on a new object only when
//   T declares `static constexpr SingletonOptions singletonOptions{true}`.
// - SetInstance(t): null is ignored; stored when nothing is; while another
//   instance is stored, t's whole object is destroyed.
// - DestroyInstance(): forgets the stored instance.

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/run_context.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/kind_registry.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"

struct SingletonOptions {
  bool isAutoAllowed = false;
};

template <class T>
class MakeSingleton : public platform::Component {
 public:
  static T* Instance() {
    platform::Ref<T>& stored = Stored();
    if (stored) return stored.get();
    stored.reset();
    platform::Engine* engine = platform::Engine::CurrentOrNull();
    if (engine == nullptr) return nullptr;
    const std::vector<T*> found = engine->world().template FindObjectsOfType<T>();
    if (!found.empty()) {
      stored = found.front();
      for (std::size_t i = 1; i < found.size(); ++i) platform::Destroy(*found[i]);
    } else if (AutoAllowed()) {
      stored = &platform::GameObject::Create(platform::KindRegistry::NameOf<T>()).template AddComponent<T>();
    }
    return stored.get();
  }

  static void SetInstance(T* value) {
    if (value == nullptr) return;
    platform::Ref<T>& stored = Stored();
    if (!stored) {
      stored = value;
    } else if (stored.get() != value) {
      platform::Destroy(value->gameObject());
    }
  }

  static void DestroyInstance() { Stored().reset(); }

 private:
  struct Slot {
    platform::Ref<T> instance;
  };
  static platform::Ref<T>& Stored() { return platform::RunContext::Get<Slot>().instance; }

  static constexpr bool AutoAllowed() {
    if constexpr (requires { T::singletonOptions; }) {
      return T::singletonOptions.isAutoAllowed;
    } else {
      return false;
    }
  }
};
