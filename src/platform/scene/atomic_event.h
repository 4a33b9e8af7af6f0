#pragma once
// AtomicEvent<Args...>: a callback list whose subscription is safe from any
// thread. The list is an immutable snapshot swapped in with compare-and-swap:
// Add and Remove copy it, change the copy and retry until no one else changed
// it meanwhile. Invoke runs on a snapshot, so it allocates nothing and a
// handler may subscribe or unsubscribe freely (the change counts from the
// next invocation; a callback removed during an invocation still runs in it).
//
// Callbacks are keyed by their owner as in Event: Remove(owner) drops all of
// that owner's, and a scene-object owner's callbacks are skipped once it has
// been destroyed.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/scene/object.h"

namespace platform {

template <class... Args>
class AtomicEvent {
 public:
  using Handler = std::function<void(Args...)>;

  AtomicEvent() = default;
  AtomicEvent(const AtomicEvent&) = delete;
  AtomicEvent& operator=(const AtomicEvent&) = delete;

  void Add(const void* owner, Handler handler) { Push(Entry{owner, {}, std::move(handler)}); }
  void Add(const Object* owner, Handler handler) {
    Push(Entry{owner, owner != nullptr ? ObjectKey(*owner) : ObjectKey(), std::move(handler)});
  }

  void Remove(const Object* owner) { Remove(static_cast<const void*>(owner)); }
  void Remove(const void* owner) {
    Update([&](List& list) { std::erase_if(list, [&](const Entry& entry) { return entry.owner == owner; }); });
  }

  void Clear() { list_.store(nullptr); }

  std::size_t Count() const {
    const std::shared_ptr<const List> list = list_.load();
    std::size_t count = 0;
    if (list) {
      for (const Entry& entry : *list) count += Live(entry) ? 1 : 0;
    }
    return count;
  }
  bool Empty() const { return Count() == 0; }

  // Calls every live callback of the current snapshot; false when there was
  // none. A handler's exception reaches the caller.
  bool Invoke(Args... args) const {
    const std::shared_ptr<const List> list = list_.load();
    if (!list) return false;
    bool any = false;
    for (const Entry& entry : *list) {
      if (!Live(entry)) continue;
      any = true;
      entry.handler(args...);
    }
    return any;
  }

 private:
  struct Entry {
    const void* owner = nullptr;
    ObjectKey key;  // set when the owner is a scene object
    Handler handler;
  };
  using List = std::vector<Entry>;

  static bool Live(const Entry& entry) { return entry.key == ObjectKey() || entry.key.Alive(); }

  void Push(Entry entry) {
    if (!entry.handler) return;
    Update([&](List& list) { list.push_back(entry); });
  }

  // Copy, change, swap in; again from the new list if another thread won.
  template <class Change>
  void Update(Change&& change) {
    std::shared_ptr<const List> seen = list_.load();
    for (;;) {
      auto next = seen ? std::make_shared<List>(*seen) : std::make_shared<List>();
      // Destroyed owners' callbacks go with the next change.
      std::erase_if(*next, [](const Entry& entry) { return !Live(entry); });
      change(*next);
      std::shared_ptr<const List> replacement = next->empty() ? nullptr : std::move(next);
      if (list_.compare_exchange_weak(seen, replacement)) return;
    }
  }

  std::atomic<std::shared_ptr<const List>> list_;
};

}  // namespace platform
