#pragma once
// Resources built into the application: the files of its content folder
// (language files, tables, the JSON texts that serve as built-in defaults of
// some configuration values). A resource that cannot be read is a fault of
// the build, so it throws rather than falling back.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class BuiltInResources {
 public:
  explicit BuiltInResources(std::filesystem::path contentFolder) : contentFolder_(std::move(contentFolder)) {}

  const std::filesystem::path& ContentFolder() const { return contentFolder_; }
  // The text of a file of the content folder, by its path inside it;
  // std::runtime_error naming the file when it cannot be read.
  std::string File(const std::filesystem::path& relative) const;
  // The text of the named JSON resource, config/<name>.json.
  std::string Text(std::string_view name) const;

 private:
  std::filesystem::path contentFolder_;
};

}  // namespace platform
