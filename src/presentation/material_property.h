#pragma once
// How an element's fill reaches its mesh. A MaterialProperty sits on each
// mesh object of an element: it keeps the count shown, turns it into a fill
// fraction through its curve, and writes that with its IMProperty into the
// renderer's own copy of the material:
//
//   BodyPartMaterialProperty  "_Cutoff" = 1.01 − 1.02·v (cutout: the cells
//                             revealed first carry the highest values)
//   SkinMaterialProperty      "_MainTex" offset (0, 1 − v) (skin: the part
//                             with uv.y ≤ v shows)
//
// No cell shown hides the renderer.

#include <cstdint>
#include <memory>

#include "platform/render3d/material.h"
#include "platform/render3d/mesh_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/tween/animation_curve.h"

class IMProperty {
 public:
  virtual ~IMProperty() = default;
  virtual void SetFloat(platform::Material& material, float value) = 0;
};

class BodyPartMaterialProperty final : public IMProperty {
 public:
  void SetFloat(platform::Material& material, float value) override;
};

class SkinMaterialProperty final : public IMProperty {
 public:
  void SetFloat(platform::Material& material, float value) override;
};

class MaterialProperty final : public platform::Component {
 public:
  // The renderer's private copy, once made.
  std::shared_ptr<platform::Material> material;
  std::int64_t maxCell = 100000;      // the element's capacity, once told
  std::int64_t currentTotalCell = 0;  // the whole cells shown
  // The count shown, kept fractional between frames so that a small step a
  // frame adds up instead of being lost to rounding.
  double shownCells = 0;
  platform::AnimationCurve curve = platform::AnimationCurve::Linear(0, 0, 1, 1);
  float aplhaCutoff = 0;  // the last fill fraction
  float curveValue = 0;   // the last value written
  std::unique_ptr<IMProperty> mProperty;
  bool skinMaterial = false;
  platform::Ref<platform::MeshRenderer> _meshRenderer;

  // Writes the fill of currentTotalCell into the material (first making the
  // material, which is all that call does).
  void UpdateMaterialValue();

 protected:
  void Awake() override;
  void Update() override { UpdateMaterialValue(); }

 private:
  void CreateMaterial();
};
