/*
 * Maps element types to their names, back again, and to the model that owns them. Names are found
 * by position and models by ranges of values, so both tables depend on the order of the element
 * list.
 */
#include "core/data/element_type.h"

#include <array>

namespace {

// The macro drops the value, so an element's place in the list must equal its number, counting
// from 0.
constexpr std::array<std::string_view, kElementTypeCount> kNames = {
#define QUILLORY_ELEMENT_TYPE_NAME(name, value) #name,
    QUILLORY_ELEMENT_TYPES(QUILLORY_ELEMENT_TYPE_NAME)
#undef QUILLORY_ELEMENT_TYPE_NAME
};

// The first value of each model's block, in ModelType order, then the end.
constexpr std::array<std::int32_t, 8> kBlockStarts = {0, 37, 75, 101, 127, 155, 183, kElementTypeCount};

}  // namespace

std::string ToString(ElementType type) {
  const auto value = static_cast<std::int32_t>(type);
  if (!IsElementType(value)) return std::to_string(value);
  return std::string(kNames[static_cast<std::size_t>(value)]);
}

std::optional<ElementType> ElementTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<ElementType>(i);
  }
  return std::nullopt;
}

ModelType ModelOfElement(ElementType type) {
  const auto value = static_cast<std::int32_t>(type);
  if (!IsElementType(value)) return ModelType::Unknown;
  // The first block whose end lies above the value wins: 80 passes 37 and 75, stops at 101, and
  // gives kModelTypes[2].
  for (std::size_t block = 0; block + 1 < kBlockStarts.size(); ++block) {
    if (value < kBlockStarts[block + 1]) return kModelTypes[block];
  }
  return ModelType::Unknown;
}
