#pragma once
// A scene is a builder function: it creates the scene's objects and sets
// every value a level editor would set. Loading a scene destroys the objects
// of the previous one, except those marked to survive (DontDestroyOnLoad),
// then builds the new one; its Awake and OnEnable run once it is complete.
// Loads go through the engine (Engine::LoadScene, Engine::LoadSceneAsync).

#include <functional>
#include <memory>
#include <string>

namespace platform {

struct Scene {
  std::string name;
  std::function<void()> build;
};

// The progress of an asynchronous load, shared between the engine and
// whoever asked for it. Progress reads 0 when requested, 0.9 once loaded and
// waiting for activation, 1 when the new scene is in place (isDone).
class SceneLoadOperation {
 public:
  float progress() const { return state_->progress; }
  bool isDone() const { return state_->done; }
  // While false, a loaded scene waits at 0.9 and does not replace the
  // current one.
  bool allowSceneActivation() const { return state_->allowActivation; }
  void SetAllowSceneActivation(bool allow) { state_->allowActivation = allow; }

 private:
  friend class Engine;
  struct State {
    Scene scene;
    float progress = 0;
    bool done = false;
    bool allowActivation = true;
    bool loaded = false;
  };
  explicit SceneLoadOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

}  // namespace platform
