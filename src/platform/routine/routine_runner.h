#pragma once
// RoutineRunner: the engine's list of running routines and its routine step.
// Routines resume in the order they were started; one started during the
// step waits for its own condition like any other.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/routine/routine.h"
#include "platform/scene/object.h"

namespace platform {

class Component;
struct Time;

class RoutineRunner {
 public:
  explicit RoutineRunner(const Time& time) : time_(time) {}
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the first step now. A routine without an owner runs until it ends
  // or is stopped.
  RoutineHandle Start(Component& owner, Routine routine);
  RoutineHandle Start(Routine routine);

  bool IsRunning(std::uint64_t id) const;
  void Stop(std::uint64_t id);
  void StopOwnedBy(const Component& owner);

  // The frame loop's routine step.
  void Resume();

  std::size_t runningCount() const;
  const Time& time() const { return time_; }

 private:
  struct Entry {
    std::uint64_t id = 0;
    Routine::Handle root;
    ObjectKey owner;
    const Component* ownerPointer = nullptr;  // for messages, read only while owner is alive
    bool running = false;
    bool stop = false;
    bool done = false;
  };

  RoutineHandle Launch(Routine routine, const Component* owner);
  bool Ready(std::size_t index);
  void Run(std::size_t index);
  void Finish(std::size_t index);
  void StopAt(std::size_t index);

  const Time& time_;
  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
};

}  // namespace platform
