#include "platform/engine/run_context.h"

#include <mutex>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {

std::mutex& TableMutex() {
  static std::mutex mutex;
  return mutex;
}

// Slot indices in the order their slots were made, so Reset can destroy the
// newest first (a later slot may hold on to an earlier one's state).
std::vector<std::size_t>& MadeOrder() {
  static std::vector<std::size_t> order;
  return order;
}

}  // namespace

std::size_t RunContext::NextIndex() {
  static std::atomic<std::size_t> next = 0;
  const std::size_t index = next.fetch_add(1);
  if (index >= kMaxSlots) throw std::logic_error("RunContext: more than kMaxSlots kinds of run state");
  return index;
}

RunContext::SlotBase* RunContext::Make(std::size_t index, const std::function<std::unique_ptr<SlotBase>()>& make) {
  const std::lock_guard lock(TableMutex());
  if (SlotBase* made = slots_[index].load(std::memory_order_acquire)) return made;
  SlotBase* slot = make().release();
  MadeOrder().push_back(index);
  slots_[index].store(slot, std::memory_order_release);
  return slot;
}

void RunContext::Reset() {
  // Outside the lock: a slot's destructor may touch other slots, and a slot
  // it makes again goes in the next round.
  for (;;) {
    std::vector<std::size_t> order;
    {
      const std::lock_guard lock(TableMutex());
      order.swap(MadeOrder());
    }
    if (order.empty()) return;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      delete slots_[*it].exchange(nullptr, std::memory_order_acq_rel);
    }
  }
}

}  // namespace platform
