#pragma once
// The playable models. Values are saved (status entries, "last_played_model"),
// so they never change. Unknown is a real member: loops over the models run
// over kModelTypes, which includes it.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class ModelType : std::int32_t {
  Male = 0,
  Female = 1,
  Alien = 2,
  Cyborg = 3,
  Zombie = 4,
  Yeti = 5,
  Mermaid = 6,
  Unknown = 1000,
};

// Every member, in ascending value order.
inline constexpr std::array<ModelType, 8> kModelTypes = {
    ModelType::Male,   ModelType::Female, ModelType::Alien,   ModelType::Cyborg,
    ModelType::Zombie, ModelType::Yeti,   ModelType::Mermaid, ModelType::Unknown,
};

// "Male" … "Mermaid", "Unknown"; empty for a value that names no member.
std::string_view ToString(ModelType type);
std::optional<ModelType> ModelTypeFromName(std::string_view name);
