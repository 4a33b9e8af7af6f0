// A body plan as a downloaded pack carries it: read, then every element it
// accepts built into its mesh.
#include "fuzz_targets.h"
#include "presentation/body_mesh_builder.h"
#include "presentation/body_plan.h"

namespace fuzz {

void BodyPlan(Input input) {
  BeginInput();
  std::string_view text = Text(input);
  // A leading byte other than '{' picks the cell count (1 to 256), so one
  // input tries a plan against small and large elements.
  std::int64_t cells = 24;
  if (!text.empty() && text.front() != '{') {
    cells = 1 + static_cast<std::uint8_t>(text.front());
    text.remove_prefix(1);
  }
  try {
    const ::BodyPlan plan = ReadBodyPlan(text, "fuzz.json");
    for (const BodyElementPlan& element : plan.elements) {
      const auto mesh = BuildElementMesh(element, cells);
      if (!mesh->Problem().empty()) __builtin_trap();
    }
  } catch (const BodyPlanError&) {
    // Refused: the pack fails its download.
  }
}

}  // namespace fuzz
