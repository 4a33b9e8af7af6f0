/*
 * Runs the frame loop: Step reads the clock, then passes control in a fixed order to posted
 * events, services, the world, routines, tweens and scene loads. Step and the destructor put this
 * engine in the run's current slot while they work and set the slot again afterwards. Events and
 * services added while their list is being walked wait in a second list, so the walk is not
 * disturbed.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/run_context.h"
#include "platform/scene/callback_guard.h"

namespace platform {

Engine::Engine() : Engine(std::make_unique<RealClock>(), std::make_unique<SystemWallClock>()) {}

Engine::Engine(std::unique_ptr<FrameClock> clock, std::unique_ptr<WallClock> wallClock)
    : previous_(CurrentSlot()), clock_(std::move(clock)), wallClock_(std::move(wallClock)), world_(this) {
  // Stops a destroyed component's routines, so that none resumes for an owner that is gone.
  world_.componentDestroyed = [this](Component& component) { routines_.StopOwnedBy(component); };
  start_ = clock_->Now();
  // The first Step is thus measured from construction.
  lastFrame_ = start_;
  CurrentSlot() = this;
}

Engine::~Engine() {
  // Game code's OnDestroy may still reach the engine: tear the scene down
  // while everything else is in place, and while this engine is current.
  Engine* const outer = CurrentSlot();
  CurrentSlot() = this;
  world_.DestroyAll(false);
  world_.EndFrame();
  // If B was built after A and is current, destroying B makes A current again. Destroying an
  // engine that is not current leaves the slot as it was.
  CurrentSlot() = outer == this ? previous_ : outer;
}

namespace {

struct EngineRunState {
  Engine* current = nullptr;
};

}  // namespace

Engine*& Engine::CurrentSlot() { return RunContext::Get<EngineRunState>().current; }

Engine* Engine::CurrentOrNull() { return CurrentSlot(); }

Engine& Engine::Current() {
  Engine* const current = CurrentSlot();
  if (current == nullptr) throw std::logic_error("no engine is running");
  return *current;
}

void Engine::Step() {
  // Stepping an engine makes it current for the frame.
  Engine* const outer = CurrentSlot();
  CurrentSlot() = this;

  const double now = clock_->Now();
  time_.BeginFrame(now, lastFrame_, start_);
  // The stored time never moves back: if the clock reads 4.9 after 5.0, it stays 5.0, and a next
  // frame at 5.1 is measured from there.
  lastFrame_ = std::max(lastFrame_, now);
  world_.BeginFrame();

  input_.BeginFrame();
  DispatchPosted();
  PollServices();
  world_.RunStarts();
  world_.UpdateAll();
  routines_.Resume();
  tweens_.Advance();
  world_.LateUpdateAll();
  onEndOfFrame.InvokeIsolated("end-of-frame callback");
  world_.ProcessDestroyQueue();
  // No start or update pass follows in this frame, so objects built by a scene activated here wait
  // for the next Step to get theirs.
  AdvanceSceneLoads();
  world_.EndFrame();

  CurrentSlot() = outer;
}

void Engine::DispatchPosted() {
  // The swap leaves posted_ empty, so an event that a listener posts lands there and is heard in
  // the next Step instead of growing the vector under the loop.
  dispatching_.swap(posted_);
  for (AppEvent event : dispatching_) {
    switch (event) {
      case AppEvent::Background: onBackground.InvokeIsolated("background callback"); break;
      case AppEvent::Foreground: onForeground.InvokeIsolated("foreground callback"); break;
      case AppEvent::Quit: onQuit.InvokeIsolated("quit callback"); break;
    }
  }
  dispatching_.clear();
}

std::uint64_t Engine::AddService(std::string name, ServicePoll poll) {
  // Ids count up from 1 and are not reused, so an old id cannot remove a newer service.
  const std::uint64_t id = nextServiceId_++;
  // A service registered while services poll waits for the next frame.
  (pollingServices_ ? addedServices_ : services_).push_back({id, std::move(name), std::move(poll)});
  return id;
}

void Engine::RemoveService(std::uint64_t id) {
  std::erase_if(addedServices_, [&](const Service& service) { return service.id == id; });
  // A poll may remove itself or another service. Erasing then would shift the elements under
  // PollServices' loop and could destroy the function being run, so the entry is only marked and
  // goes after the loop.
  for (Service& service : services_)
    if (service.id == id) service.removed = true;
  if (!pollingServices_) std::erase_if(services_, [](const Service& service) { return service.removed; });
}

void Engine::PollServices() {
  pollingServices_ = true;
  for (Service& service : services_) {
    // A service removed by an earlier one in this frame is no longer polled.
    if (service.removed) continue;
    try {
      service.poll(time_);
    } catch (...) {
      // Catching per service lets the later ones still run and makes sure pollingServices_ is
      // lowered again.
      LogCallbackError("poll of service '" + service.name + "'", nullptr, std::current_exception());
    }
  }
  pollingServices_ = false;
  std::erase_if(services_, [](const Service& service) { return service.removed; });
  for (Service& service : addedServices_) services_.push_back(std::move(service));
  addedServices_.clear();
}

void Engine::LoadScene(const Scene& scene) {
  world_.DestroyAll(true);
  activeScene_ = scene.name;
  World::BuildScope scope(world_);
  if (scene.build) scene.build();
}

SceneLoadOperation Engine::LoadSceneAsync(Scene scene) {
  auto state = std::make_shared<SceneLoadOperation::State>();
  state->scene = std::move(scene);
  // The queue and the returned operation share this state, which is how the caller sees progress
  // and allows activation.
  sceneLoads_.push_back(state);
  return SceneLoadOperation(state);
}

void Engine::AdvanceSceneLoads() {
  // One load at a time: the frame it was asked for ends with it loaded; a
  // later frame activates it once allowed.
  if (sceneLoads_.empty()) return;
  auto state = sceneLoads_.front();
  if (!state->loaded) {
    state->loaded = true;
    state->progress = 0.9f;
    return;
  }
  if (!state->allowActivation) return;
  // Dequeued before building, so a build that calls LoadSceneAsync appends to a queue without this
  // load. The local state pointer keeps the scene alive meanwhile.
  sceneLoads_.erase(sceneLoads_.begin());
  LoadScene(state->scene);
  state->progress = 1;
  state->done = true;
}

}  // namespace platform
