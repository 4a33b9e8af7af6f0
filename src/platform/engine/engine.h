#pragma once
// Engine: one frame loop, driven by the app (windowed or headless) or by a
// test. One engine is current at a time: the last one constructed, until it
// goes; game singletons and GameObject::Create reach it through Current().
// The current engine is part of the run's state (platform::RunContext).
//
// Frame order of Step():
//   1. time advances from the frame clock
//   2. input fed since the last frame becomes this frame's (the event system
//      hears the pointer here)
//   3. app lifecycle events posted since the last frame (background,
//      foreground, quit) reach their listeners
//   4. services poll (network transfers, the saved-state store …)
//   5. Start of components enabled since the last frame, then Update of every
//      live component in tree order
//   6. routines resume
//   7. tweens advance
//   8. LateUpdate
//   9. end-of-frame callbacks
//  10. objects destroyed during the frame go; a pending scene load activates
// Every callback is guarded: an exception is logged with the object's path
// and the frame goes on.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/routine/routine_runner.h"
#include "platform/scene/event.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/time/frame_clock.h"
#include "platform/time/time.h"
#include "platform/time/wall_clock.h"
#include "platform/tween/tween_runner.h"

namespace platform {

enum class AppEvent { Background, Foreground, Quit };

class Engine {
 public:
  // The real frame clock and the system's local time.
  Engine();
  Engine(std::unique_ptr<FrameClock> clock, std::unique_ptr<WallClock> wallClock);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The current engine; throws std::logic_error when there is none.
  static Engine& Current();
  static Engine* CurrentOrNull();

  // One frame.
  void Step();

  World& world() { return world_; }
  RoutineRunner& routines() { return routines_; }
  TweenRunner& tweens() { return tweens_; }
  Input& input() { return input_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  FrameClock& clock() { return *clock_; }
  WallClock& wallClock() { return *wallClock_; }
  DateTime LocalNow() const { return wallClock_->Now(); }
  DateTime UtcNow() const { return wallClock_->UtcNow(); }

  // App lifecycle: the app (or a test) posts, listeners hear it at the start
  // of the next frame.
  void Post(AppEvent event) { posted_.push_back(event); }
  Event<> onBackground;
  Event<> onForeground;
  Event<> onQuit;

  // Run after LateUpdate, every frame.
  Event<> onEndOfFrame;

  // Services polled once per frame, in the order registered; the id removes
  // one again.
  using ServicePoll = std::function<void(const Time&)>;
  std::uint64_t AddService(std::string name, ServicePoll poll);
  void RemoveService(std::uint64_t id);

  // Destroys the current scene's objects (survivors aside) and builds `scene`
  // now.
  void LoadScene(const Scene& scene);
  // Loads over the next frames; see SceneLoadOperation for its progress.
  SceneLoadOperation LoadSceneAsync(Scene scene);
  const std::string& activeSceneName() const { return activeScene_; }

 private:
  struct Service {
    std::uint64_t id = 0;
    std::string name;
    ServicePoll poll;
    bool removed = false;
  };

  void DispatchPosted();
  void PollServices();
  void AdvanceSceneLoads();

  static Engine*& CurrentSlot();
  Engine* previous_ = nullptr;

  std::unique_ptr<FrameClock> clock_;
  std::unique_ptr<WallClock> wallClock_;
  double start_ = 0;
  double lastFrame_ = 0;
  Time time_;
  std::vector<AppEvent> posted_;
  std::vector<AppEvent> dispatching_;
  std::vector<Service> services_;
  std::vector<Service> addedServices_;
  bool pollingServices_ = false;
  std::uint64_t nextServiceId_ = 1;
  std::vector<std::shared_ptr<SceneLoadOperation::State>> sceneLoads_;
  std::string activeScene_;
  Input input_;
  RoutineRunner routines_{time_};
  TweenRunner tweens_{time_};
  World world_;  // last: its objects go first
};

}  // namespace platform
