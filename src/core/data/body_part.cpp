/*
 * Works out how many cells an element can still take from its shared rule record; without a record
 * the answer is 0.
 */
#include "core/data/body_part.h"

#include <algorithm>
#include <limits>

std::int32_t BodyPart::GetRemainingMeshCells() const {
  if (!data) return 0;
  // The limit is narrowed to 32 bits first; saturate rather than wrap.
  const std::int64_t limit = std::clamp<std::int64_t>(data->cellMaxLimit(), std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max());
  const std::int64_t remaining = limit - data->currentTotalActiveCells;
  // A limit of 100 with 130 active gives -30, returned as 0.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(remaining, 0, std::numeric_limits<std::int32_t>::max()));
}
