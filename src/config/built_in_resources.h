#pragma once
// Text resources built into the application: the JSON texts that serve as
// the built-in defaults of some configuration values. Each is a file
// content/config/<name>.json. A resource that cannot be read is a fault of
// the build, so it throws rather than falling back.

#include <filesystem>
#include <string>
#include <string_view>

class BuiltInResources {
 public:
  static constexpr std::string_view ModelPrice = "ModelPrice";
  static constexpr std::string_view ModelOrder = "ModelOrder";
  static constexpr std::string_view ModelCsvUrl = "ModelCsvUrl";
  static constexpr std::string_view ContentPacks = "ContentPacks";

  explicit BuiltInResources(std::filesystem::path contentFolder) : contentFolder_(std::move(contentFolder)) {}

  const std::filesystem::path& ContentFolder() const { return contentFolder_; }
  // The text of a file of the content folder, by its path inside it;
  // std::runtime_error naming the file when it cannot be read.
  std::string File(const std::filesystem::path& relative) const;
  // The text of the named resource.
  std::string Text(std::string_view name) const;

 private:
  std::filesystem::path contentFolder_;
};
