#pragma once
// The one owner of what would otherwise be global state of a run of the game:
// the running engine, the live managers reached through a static `Instance`,
// the active configuration, the attached store, the published DNA record …
// Each kind of state is a slot, a value-initialised T made on first use.
// Reset() destroys every slot, newest first, so the next run (a restart of
// the game, the next test) starts exactly as the first one did.
//
//   struct AdsRunState { platform::Ref<AdsManager> instance; };
//   platform::RunContext::Get<AdsRunState>().instance = ...;
//
// Slots are made and reset on the game's thread; a slot's own members may be
// safe to use from other threads (atomics), the slot table itself is too.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>

namespace platform {

class RunContext {
 public:
  RunContext() = delete;

  template <class T>
  static T& Get() {
    static const std::size_t index = NextIndex();
    SlotBase* slot = slots_[index].load(std::memory_order_acquire);
    if (slot == nullptr) slot = Make(index, [] { return std::unique_ptr<SlotBase>(new Slot<T>()); });
    return static_cast<Slot<T>*>(slot)->value;
  }

  // Destroys every slot; the next Get makes a fresh one.
  static void Reset();

  static constexpr std::size_t kMaxSlots = 64;

 private:
  struct SlotBase {
    virtual ~SlotBase() = default;
  };
  template <class T>
  struct Slot final : SlotBase {
    T value{};
  };

  // std::logic_error past kMaxSlots kinds.
  static std::size_t NextIndex();
  static SlotBase* Make(std::size_t index, const std::function<std::unique_ptr<SlotBase>()>& make);

  static inline std::atomic<SlotBase*> slots_[kMaxSlots] = {};
};

}  // namespace platform
