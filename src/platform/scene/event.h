#pragma once
// Event<Args...>: a list of callbacks keyed by their owner.
//
// - Add appends (adding twice registers twice, as a plain callback list does);
//   Remove(owner) drops every callback of that owner, so "remove, then add"
//   always leaves exactly one.
// - An owner that is a game object or component is held weakly: its callbacks
//   are dropped once it has been destroyed, never called on a dead object.
// - Invoke calls the callbacks present when it starts, in order; callbacks
//   removed meanwhile are skipped, callbacks added meanwhile wait for the next
//   invocation. Handlers may add, remove and invoke freely while it runs.
// - Invoke on an empty event does nothing and returns false.

#include <cstddef>
#include <exception>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/object.h"

namespace platform {

namespace detail {
// Logs a handler's exception to the engine log; shared by every Event.
void LogEventHandlerError(std::string_view what, std::exception_ptr error);
}  // namespace detail

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // A callback no one owns: only Clear removes it.
  void Add(Handler handler) { Push(Entry{nullptr, {}, std::move(handler)}); }
  // A callback of an owner that is not a scene object (a manager, a test).
  void Add(const void* owner, Handler handler) { Push(Entry{owner, {}, std::move(handler)}); }
  // A callback of a game object or component: dropped once the owner is destroyed.
  void Add(const Object* owner, Handler handler) {
    Push(Entry{owner, owner != nullptr ? ObjectKey(*owner) : ObjectKey(), std::move(handler)});
  }

  // Scene objects are keyed by their Object base, the same way Add takes them.
  void Remove(const Object* owner) { Remove(static_cast<const void*>(owner)); }
  void Remove(const void* owner) {
    std::erase_if(pending_, [&](const Entry& entry) { return entry.owner == owner; });
    if (depth_ > 0) {
      for (Entry& entry : entries_)
        if (entry.owner == owner) entry.removed = true;
    } else {
      std::erase_if(entries_, [&](const Entry& entry) { return entry.owner == owner; });
    }
  }

  void Clear() {
    pending_.clear();
    if (depth_ > 0) {
      for (Entry& entry : entries_) entry.removed = true;
    } else {
      entries_.clear();
    }
  }

  bool Contains(const Object* owner) const { return Contains(static_cast<const void*>(owner)); }
  bool Contains(const void* owner) const {
    auto has = [&](const std::vector<Entry>& list) {
      for (const Entry& entry : list)
        if (entry.owner == owner && Live(entry)) return true;
      return false;
    };
    return has(entries_) || has(pending_);
  }

  std::size_t Count() const {
    std::size_t count = 0;
    for (const Entry& entry : entries_) count += Live(entry) ? 1 : 0;
    for (const Entry& entry : pending_) count += Live(entry) ? 1 : 0;
    return count;
  }
  bool Empty() const { return Count() == 0; }

  // Calls every live callback; an exception from one stops the invocation and
  // reaches the caller, as it would from a direct call.
  bool Invoke(Args... args) {
    return Run([&](Handler& handler) { handler(args...); });
  }

  // Calls every live callback; an exception from one is written to the engine
  // log under `what` and the next callback still runs. The frame loop's own
  // events use this, so one faulty listener does not silence the others.
  bool InvokeIsolated(std::string_view what, Args... args) {
    return Run([&](Handler& handler) {
      try {
        handler(args...);
      } catch (...) {
        detail::LogEventHandlerError(what, std::current_exception());
      }
    });
  }

 private:
  struct Entry {
    const void* owner = nullptr;
    ObjectKey key;  // set when the owner is a scene object
    Handler handler;
    bool removed = false;
  };

  static bool Live(const Entry& entry) {
    if (entry.removed || !entry.handler) return false;
    return entry.owner == nullptr || entry.key == ObjectKey() || entry.key.Alive();
  }

  void Push(Entry entry) {
    if (!entry.handler) return;
    (depth_ > 0 ? pending_ : entries_).push_back(std::move(entry));
  }

  template <class Call>
  bool Run(Call&& call) {
    const std::size_t count = entries_.size();
    bool any = false;
    ++depth_;
    struct Unwind {
      Event& event;
      ~Unwind() {
        if (--event.depth_ == 0) event.Settle();
      }
    } unwind{*this};
    // Entries are never moved while depth_ > 0 (additions wait in pending_),
    // so a handler running from this vector stays where it is.
    for (std::size_t i = 0; i < count; ++i) {
      Entry& entry = entries_[i];
      if (!Live(entry)) {
        entry.removed = true;
        continue;
      }
      any = true;
      call(entry.handler);
    }
    return any;
  }

  void Settle() {
    std::erase_if(entries_, [](const Entry& entry) { return !Live(entry); });
    for (Entry& entry : pending_) entries_.push_back(std::move(entry));
    pending_.clear();
  }

  std::vector<Entry> entries_;
  std::vector<Entry> pending_;  // added while an invocation runs
  int depth_ = 0;
};

}  // namespace platform
