#pragma once
// Material: how a mesh is drawn. A shader kind, a colour (multiplied with
// the mesh's vertex colours), named floats and named texture offsets that
// the kind reads, and which faces are culled.
//
//   UnlitColor  the colour, flat.
//   Cutout      shaded by the normal; a fragment whose reveal value (the
//               mesh's per-vertex value) lies below "_Cutoff" is discarded,
//               so a cutoff above 1 shows nothing and one below 0 all.
//   Skin        shaded by the normal; the "_MainTex" offset moves a reveal
//               edge: a fragment shows while uv.y + offset.y ≤ 1, so the
//               offset (0, 1 − v) shows the part of the mesh with uv.y ≤ v.
//
// A colour with alpha below 1 is drawn blended, after every opaque mesh.
// An absent float or offset reads as 0 (the kinds' defaults: a cutoff of 0
// and an offset of (0, 0) show the whole mesh).

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/fnv_hash.h"
#include "platform/math/vector.h"
#include "platform/ui/color.h"

namespace platform {

enum class ShaderKind { UnlitColor, Cutout, Skin };
enum class CullMode { Back, Off };

class Material {
 public:
  static constexpr std::string_view kCutoff = "_Cutoff";
  static constexpr std::string_view kMainTex = "_MainTex";

  template <class T>
  struct Named {
    std::string name;
    T value;
  };

  Material() = default;
  explicit Material(ShaderKind shader, Color color = Color::White()) : shader(shader), color(color) {}

  std::string name;
  ShaderKind shader = ShaderKind::UnlitColor;
  Color color = Color::White();
  CullMode cull = CullMode::Back;

  // Setting a name already present allocates nothing.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  bool HasFloat(std::string_view name) const;
  void SetTextureOffset(std::string_view name, Vec2 offset);
  Vec2 GetTextureOffset(std::string_view name) const;

  const std::vector<Named<float>>& floats() const { return floats_; }
  const std::vector<Named<Vec2>>& textureOffsets() const { return offsets_; }

  bool transparent() const { return color.a < 1; }
  // Everything here that decides pixels.
  void AddTo(FnvHash& hash) const;

 private:
  std::vector<Named<float>> floats_;
  std::vector<Named<Vec2>> offsets_;
};

}  // namespace platform
