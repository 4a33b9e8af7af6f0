/*
 * Builds one compile-time table of name and factory from the header's two macro lists, then
 * answers lookups by name and hands out the names in the same order.
 */
#include "core/data/validation_kinds.h"

#include <array>

namespace {

struct KindEntry {
  std::string_view name;
  std::shared_ptr<BaseValidation> (*make)();
};

#define QUILLORY_KIND_ENTRY(Kind, ...) {#Kind, [] { return std::shared_ptr<BaseValidation>(std::make_shared<Kind>()); }},

constexpr KindEntry kKinds[] = {
    QUILLORY_PER_ELEMENT_VALIDATION_KINDS(QUILLORY_KIND_ENTRY)
    QUILLORY_NAMED_VALIDATION_KINDS(QUILLORY_KIND_ENTRY)
};

#undef QUILLORY_KIND_ENTRY

// Copied out of kKinds because a span needs the names side by side, and static, so the span stays
// valid.
constexpr auto kKindNames = [] {
  std::array<std::string_view, std::size(kKinds)> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kKinds[i].name;
  return names;
}();

}  // namespace

std::shared_ptr<BaseValidation> MakeValidation(std::string_view kindName) {
  for (const KindEntry& kind : kKinds) {
    if (kind.name == kindName) return kind.make();
  }
  return nullptr;
}

std::span<const std::string_view> ValidationKindNames() { return kKindNames; }
