#pragma once
// Routines: frame-driven C++20 coroutines owned by a component.
//
//   Routine Blink(Image& image) {
//     for (;;) {
//       co_await WaitSeconds(0.5);        // game time
//       image.enabled = !image.enabled;
//     }
//   }
//   RoutineHandle blink = StartRoutine(Blink(image));   // in a Component
//
// - The first step runs at once, inside StartRoutine; later steps run in the
//   frame loop's routine step, after Update.
// - co_await NextFrame(), WaitFrames(n), WaitSeconds(s) (game time, at least
//   one frame), WaitSecondsRealtime(s), WaitUntil(pred) (checked once per
//   routine step), a RoutineHandle (until that routine ends; the waiter goes
//   on in the same frame), or another Routine (runs inline, like a call).
// - A routine ends when its body returns, when it is stopped by handle, or
//   when its owner is destroyed; its frame (and every local in it) is freed
//   then. An exception escaping it is logged with the owner's path.
// - Resuming allocates nothing: the coroutine frame is allocated once, when
//   the routine is made.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace platform {

class RoutineRunner;

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // What a suspended routine waits for; kept in the outermost routine.
  struct Wait {
    // Ready: at the next routine step (also after an awaiter not made for
    // routines); Woken: the routine waited for has ended, go on this step.
    enum class Kind { Ready, Woken, Frame, GameTime, RealTime, Until, Routine } kind = Kind::Ready;
    std::int64_t frame = 0;       // Frame: resume at this frame count; others: suspended in this frame
    double at = 0;                // GameTime / RealTime
    bool (*until)(void*) = nullptr;
    void* untilState = nullptr;
    std::uint64_t routine = 0;    // Routine: the id waited for
  };

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle done) const noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    promise_type* root = this;        // the outermost routine of this chain
    std::coroutine_handle<> parent;   // the routine awaiting this one inline
    std::exception_ptr error;
    // Kept in the root only:
    RoutineRunner* runner = nullptr;
    std::coroutine_handle<> leaf;     // the innermost routine, where to resume
    Wait wait;
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // co_await on a Routine runs it inline and goes on when it ends.
  struct InlineAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) const noexcept;
    void await_resume() const {
      if (child && child.promise().error) std::rethrow_exception(child.promise().error);
    }
  };
  InlineAwaiter operator co_await() && noexcept { return {handle_}; }

 private:
  friend class RoutineRunner;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

namespace detail {
// Records what the routine waits for and where to resume it.
void Suspend(Routine::Handle at, Routine::Wait wait);
}  // namespace detail

// A running (or ended) routine; copies refer to the same one.
class RoutineHandle {
 public:
  RoutineHandle() = default;

  bool IsRunning() const;
  void Stop() const;
  std::uint64_t id() const { return id_; }

  struct Awaiter {
    const RoutineHandle* handle;
    bool await_ready() const noexcept { return !handle->IsRunning(); }
    void await_suspend(Routine::Handle at) const noexcept {
      detail::Suspend(at, {.kind = Routine::Wait::Kind::Routine, .routine = handle->id_});
    }
    void await_resume() const noexcept {}
  };
  // Waits until that routine ends (at once if it already has).
  Awaiter operator co_await() const noexcept { return {this}; }

 private:
  friend class RoutineRunner;
  RoutineHandle(RoutineRunner* runner, std::uint64_t id) : runner_(runner), id_(id) {}
  RoutineRunner* runner_ = nullptr;
  std::uint64_t id_ = 0;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle at) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitFrames {
  explicit WaitFrames(int count) : frames(count) {}
  int frames;
  bool await_ready() const noexcept { return frames <= 0; }
  void await_suspend(Routine::Handle at) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  explicit WaitSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle at) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitSecondsRealtime {
  explicit WaitSecondsRealtime(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle at) const noexcept;
  void await_resume() const noexcept {}
};

// The predicate lives in the routine's frame while it waits, so checking it
// allocates nothing.
template <class Predicate>
struct WaitUntil {
  explicit WaitUntil(Predicate p) : predicate(std::move(p)) {}
  Predicate predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle at) noexcept {
    detail::Suspend(at, {.kind = Routine::Wait::Kind::Until, .until = &Check, .untilState = this});
  }
  void await_resume() const noexcept {}

 private:
  static bool Check(void* self) { return static_cast<bool>(static_cast<WaitUntil*>(self)->predicate()); }
};

}  // namespace platform
