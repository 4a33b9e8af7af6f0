#pragma once
// A small body plan for tests: one ellipsoid per element, stacked up, the
// skins in the skin material, the rest cut out.

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

inline std::string PlanText(std::string_view model, const std::vector<std::string>& elements) {
  std::string text = R"({"format": 1, "modelType": ")" + std::string(model) +
                     R"(", "anchors": {}, "palette": {"c": "#808080"}, "elements": [)";
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) text += ",";
    text += R"({"elementType": ")" + elements[i] + R"(", "material": ")" +
            (elements[i].ends_with("SKIN") ? "skin" : "cutout") +
            R"(", "color": "c", "parts": [{"shape": "ellipsoid", "at": [0, )" + std::to_string(i) +
            R"(, 0], "radii": [0.5, 0.5, 0.5]}]})";
  }
  return text + "]}";
}

}  // namespace testsupport
