/*
 * Drives coroutines from a list of entries, each owning one outermost frame. An awaiter writes its
 * condition and the innermost handle into the root's promise; Resume tests that condition once per
 * step, and Run resumes the innermost handle directly. Ending goes through Finish, which frees the
 * frame and wakes waiters. Game code may start routines at almost any point and so move the
 * vector, which is why the methods pass indexes and look entries up again.
 */
#include "platform/routine/routine_runner.h"

#include <algorithm>

#include "platform/scene/callback_guard.h"
#include "platform/scene/component.h"
#include "platform/time/time.h"

namespace platform {

using Kind = Routine::Wait::Kind;

// ---- the routine type's awaiters --------------------------------------------

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle done) const noexcept {
  promise_type& promise = done.promise();
  // With no parent, control goes back to Run. The frame stays suspended at its end, so done()
  // holds and Finish can still read the error.
  if (!promise.parent) return std::noop_coroutine();
  promise.root->leaf = promise.parent;
  // The parent goes on at once in InlineAwaiter::await_resume, which rethrows the child's error
  // there.
  return promise.parent;
}

std::coroutine_handle<> Routine::InlineAwaiter::await_suspend(Handle parent) const noexcept {
  promise_type& child_promise = child.promise();
  // If A awaits B and B awaits C, all three have A as root, and A's leaf is C. A wait made in C is
  // therefore stored where the runner looks.
  child_promise.root = parent.promise().root;
  child_promise.parent = parent;
  child_promise.root->leaf = child;
  return child;
}

namespace detail {

void Suspend(Routine::Handle at, Routine::Wait wait) {
  Routine::promise_type& root = *at.promise().root;
  root.leaf = at;
  root.wait = wait;
}

}  // namespace detail

namespace {

const Time& TimeOf(Routine::Handle at) { return at.promise().root->runner->time(); }

}  // namespace

void NextFrame::await_suspend(Routine::Handle at) const noexcept {
  // Awaited in frame 10, this is due at 11, so the routine step still to come in frame 10 does not
  // resume it.
  detail::Suspend(at, {.kind = Kind::Frame, .frame = TimeOf(at).frameCount + 1});
}

void WaitFrames::await_suspend(Routine::Handle at) const noexcept {
  detail::Suspend(at, {.kind = Kind::Frame, .frame = TimeOf(at).frameCount + frames});
}

void WaitSeconds::await_suspend(Routine::Handle at) const noexcept {
  const Time& time = TimeOf(at);
  // The frame is kept beside the deadline so that Ready can insist on a later one: WaitSeconds(0)
  // still takes a frame.
  detail::Suspend(at, {.kind = Kind::GameTime, .frame = time.frameCount, .at = time.time + seconds});
}

void WaitSecondsRealtime::await_suspend(Routine::Handle at) const noexcept {
  const Time& time = TimeOf(at);
  detail::Suspend(at, {.kind = Kind::RealTime, .frame = time.frameCount, .at = time.realtimeSinceStartup + seconds});
}

bool RoutineHandle::IsRunning() const { return runner_ != nullptr && runner_->IsRunning(id_); }

void RoutineHandle::Stop() const {
  if (runner_ != nullptr) runner_->Stop(id_);
}

// ---- the runner ----------------------------------------------------------------

RoutineRunner::~RoutineRunner() {
  for (Entry& entry : entries_) {
    if (entry.root) entry.root.destroy();
    entry.root = {};
  }
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) { return Launch(std::move(routine), &owner); }

RoutineHandle RoutineRunner::Start(Routine routine) { return Launch(std::move(routine), nullptr); }

RoutineHandle RoutineRunner::Launch(Routine routine, const Component* owner) {
  // Takes the frame out of the parameter, whose destructor would otherwise destroy it on return.
  Routine::Handle root = std::exchange(routine.handle_, {});
  if (!root || root.done()) {
    if (root) root.destroy();
    return {};
  }
  Routine::promise_type& promise = root.promise();
  // Must be set before the first resume, as the timed awaiters reach the clock through the root's
  // runner.
  promise.runner = this;
  promise.leaf = root;
  const std::uint64_t id = nextId_++;
  Entry entry;
  entry.id = id;
  entry.root = root;
  if (owner != nullptr) {
    entry.owner = ObjectKey(*owner);
    entry.ownerPointer = owner;
  }
  entries_.push_back(entry);
  Run(entries_.size() - 1);
  // The first step may already have ended the routine; the id then simply reports as not running.
  return RoutineHandle(this, id);
}

bool RoutineRunner::IsRunning(std::uint64_t id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& entry) { return entry.id == id && !entry.done; });
}

std::size_t RoutineRunner::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return !entry.done; }));
}

void RoutineRunner::StopAt(std::size_t index) {
  // A routine stopping itself (or destroying its owner) ends at its next
  // suspension.
  if (entries_[index].running) {
    // Destroying a coroutine that is not suspended is undefined behaviour, so Run acts on this
    // flag once resume() returns.
    entries_[index].stop = true;
  } else {
    Finish(index);
  }
}

void RoutineRunner::Stop(std::uint64_t id) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].id == id && !entries_[i].done) return StopAt(i);
  }
}

void RoutineRunner::StopOwnedBy(const Component& owner) {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i].done && entries_[i].owner.Is(owner)) StopAt(i);
}

bool RoutineRunner::Ready(std::size_t index) {
  const Routine::Wait& wait = entries_[index].root.promise().wait;
  switch (wait.kind) {
    case Kind::Ready:
    case Kind::Woken:
      return true;
    case Kind::Frame:
      return time_.frameCount >= wait.frame;
    case Kind::GameTime:
      return time_.frameCount > wait.frame && time_.time >= wait.at;
    case Kind::RealTime:
      return time_.frameCount > wait.frame && time_.realtimeSinceStartup >= wait.at;
    case Kind::Routine:
      return !IsRunning(wait.routine);
    case Kind::Until: {
      bool ready = false;
      const Object* owner = entries_[index].owner.Alive() ? entries_[index].ownerPointer : nullptr;
      // The predicate is game code and may add entries, hence the fresh lookup by index in Finish.
      if (!Guarded("routine condition", owner, [&] { ready = wait.until(wait.untilState); })) {
        Finish(index);
        return false;
      }
      return ready;
    }
  }
  return false;
}

void RoutineRunner::Run(std::size_t index) {
  Routine::promise_type& promise = entries_[index].root.promise();
  // An awaiter that records nothing leaves this Ready state, so the routine resumes at the next
  // step, not on its previous condition.
  promise.wait = {};
  entries_[index].running = true;
  promise.leaf.resume();
  // The routine may have started others meanwhile: look the entry up again.
  Entry& entry = entries_[index];
  entry.running = false;
  if (entry.root.done() || entry.stop) Finish(index);
}

void RoutineRunner::Finish(std::size_t index) {
  Entry& entry = entries_[index];
  if (entry.done) return;
  // Set before any game code runs below: a local's destructor that stops this routine again finds
  // it done and changes nothing.
  entry.done = true;
  const std::uint64_t id = entry.id;
  // What is needed later is copied out now, because destructors may start routines and leave the
  // entry reference dangling.
  const Routine::Handle root = std::exchange(entry.root, {});
  const Object* owner = entry.owner.Alive() ? entry.ownerPointer : nullptr;
  if (std::exception_ptr error = root.promise().error) {
    LogCallbackError("routine", owner, error);
  }
  // Destroying the frame runs the destructors of its locals (game code).
  root.destroy();
  // Whoever waited for it goes on in this same routine step.
  for (Entry& other : entries_) {
    if (other.done || other.running || !other.root) continue;
    Routine::Wait& wait = other.root.promise().wait;
    if (wait.kind == Kind::Routine && wait.routine == id) wait.kind = Kind::Woken;
  }
}

void RoutineRunner::Resume() {
  // Entries only grow while the step runs; finished ones leave at its end.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    if (entry.done || entry.running) continue;
    // The pointer is only compared with null here, to tell a routine without an owner from one
    // whose owner is gone.
    if (entry.ownerPointer != nullptr && !entry.owner.Alive()) {
      Finish(i);
      continue;
    }
    // Ready may itself have finished the entry, so done is read again.
    if (Ready(i) && !entries_[i].done) Run(i);
  }
  // Routines that waited for one that ended later in the list.
  for (bool again = true; again;) {
    again = false;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].done || entries_[i].running) continue;
      if (entries_[i].root.promise().wait.kind != Kind::Woken) continue;
      // Each run can wake another. If 1 waits for 2 and 2 for 3, the end of 3 wakes 2; this pass
      // runs 2, whose end wakes 1, and the next pass runs 1.
      again = true;
      Run(i);
    }
  }
  std::erase_if(entries_, [](const Entry& entry) { return entry.done; });
}

}  // namespace platform
