#include "presentation/material_property.h"

#include <algorithm>

void BodyPartMaterialProperty::SetFloat(platform::Material& material, float value) {
  material.SetFloat(platform::Material::kCutoff, 1.01f + (-0.01f - 1.01f) * value);
}

void SkinMaterialProperty::SetFloat(platform::Material& material, float value) {
  material.SetTextureOffset(platform::Material::kMainTex, {0, 1 - value});
}

void MaterialProperty::Awake() {
  // The counts keep what a binding set before the object first woke (a
  // model displayed under a root not yet shown).
  _meshRenderer = GetComponent<platform::MeshRenderer>();
  if (!material) CreateMaterial();
  UpdateMaterialValue();
}

void MaterialProperty::CreateMaterial() {
  if (!_meshRenderer) return;
  _meshRenderer->material();  // the renderer's own copy from now on
  material = _meshRenderer->sharedMaterial();
  if (skinMaterial) {
    mProperty = std::make_unique<SkinMaterialProperty>();
  } else {
    mProperty = std::make_unique<BodyPartMaterialProperty>();
  }
}

void MaterialProperty::UpdateMaterialValue() {
  if (!material || !mProperty) {
    CreateMaterial();
    return;
  }
  platform::MeshRenderer* renderer = _meshRenderer.get();
  if (renderer == nullptr) return;
  if (currentTotalCell <= 0) {
    renderer->SetEnabled(false);
    return;
  }
  renderer->SetEnabled(true);
  // A capacity of 0 (a table that emptied the element) reads as full.
  const float fraction =
      maxCell > 0 ? std::min(1.0f, static_cast<float>(currentTotalCell) / static_cast<float>(maxCell)) : 1.0f;
  aplhaCutoff = fraction;
  curveValue = curve.Evaluate(fraction);
  mProperty->SetFloat(*material, curveValue);
}
