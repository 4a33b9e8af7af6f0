/*
 * Keeps a material's named floats and texture offsets in two lists searched from the front, and
 * feeds the material into a hash. Both lists go through the same Find, Set and Get templates:
 * setting overwrites the entry of that name or appends one, so a name occurs at most once in a
 * list.
 */
#include "platform/render3d/material.h"

#include <algorithm>

namespace platform {
namespace {

// Either constness of a list.
template <class List>
auto Find(List& list, std::string_view name) {
  return std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.name == name; });
}

template <class T>
void Set(std::vector<Material::Named<T>>& list, std::string_view name, T value) {
  if (auto found = Find(list, name); found != list.end()) {
    found->value = value;
  } else {
    list.push_back({std::string(name), value});
  }
}

template <class T>
T Get(const std::vector<Material::Named<T>>& list, std::string_view name) {
  const auto found = Find(list, name);
  return found != list.end() ? found->value : T{};
}

}  // namespace

void Material::SetFloat(std::string_view name, float value) { Set(floats_, name, value); }
float Material::GetFloat(std::string_view name) const { return Get(floats_, name); }
bool Material::HasFloat(std::string_view name) const { return Find(floats_, name) != floats_.end(); }
void Material::SetTextureOffset(std::string_view name, Vec2 offset) { Set(offsets_, name, offset); }
Vec2 Material::GetTextureOffset(std::string_view name) const { return Get(offsets_, name); }

// Entries are hashed in the order they were first set, so equal values set in another order feed
// the hash differently. The material's own name is left out.
void Material::AddTo(FnvHash& hash) const {
  hash.Value(shader);
  hash.Value(color);
  hash.Value(cull);
  for (const auto& entry : floats_) {
    hash.Text(entry.name);
    hash.Value(entry.value);
  }
  for (const auto& entry : offsets_) {
    hash.Text(entry.name);
    hash.Value(entry.value);
  }
}

}  // namespace platform
