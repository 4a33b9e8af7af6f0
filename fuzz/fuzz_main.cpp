// One libFuzzer program per target; QUILLORY_FUZZ_TARGET names it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_targets.h"
#include "platform/log/log.h"

// The engine log stays off standard error: a fuzzer would print millions of
// lines of refused inputs.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  platform::Log::SetStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::Target* const target = fuzz::FindTarget(QUILLORY_FUZZ_TARGET);
  if (target == nullptr) std::abort();
  target->run({data, size});
  return 0;
}
