/*
 * Holds the process-wide list of sorting layers and turns a layer name into its position there.
 * Set keeps "Default" in the list, which IndexOf relies on for its fallback.
 */
#include "platform/ui/sorting_override.h"

#include <algorithm>

namespace platform {
namespace {

std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}

}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
  // Set({"Back", "Front"}) stores Default, Back, Front, so "Front" is 2 and an unlisted name 0.
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  Layers() = std::move(names);
}

const std::vector<std::string>& SortingLayers::Names() { return Layers(); }

int SortingLayers::IndexOf(std::string_view name) {
  const std::vector<std::string>& layers = Layers();
  const auto found = std::find(layers.begin(), layers.end(), name);
  const auto fallback = std::find(layers.begin(), layers.end(), "Default");
  return static_cast<int>((found != layers.end() ? found : fallback) - layers.begin());
}

}  // namespace platform
