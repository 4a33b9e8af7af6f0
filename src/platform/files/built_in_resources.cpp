/*
 * Reads a whole file below the content folder into a string; Text only builds the path, so "shop"
 * becomes config/shop.json.
 */
#include "platform/files/built_in_resources.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace platform {

std::string BuiltInResources::File(const std::filesystem::path& relative) const {
  const std::filesystem::path file = contentFolder_ / relative;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // An empty file sets failbit on text, not on in, so it yields an empty string.
  if (!in || in.bad()) {
    throw std::runtime_error("built-in resource '" + file.string() +
                             "' cannot be read; the content folder is incomplete");
  }
  return text.str();
}

std::string BuiltInResources::Text(std::string_view name) const {
  return File(std::filesystem::path("config") / (std::string(name) + ".json"));
}

}  // namespace platform
