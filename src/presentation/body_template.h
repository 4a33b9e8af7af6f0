#pragma once
// A model's body as a template: instantiating it runs the mesh builder for
// each element of the plan and makes one object per element, named after
// the element type, with its mesh, a renderer, a MaterialProperty and a
// BodyPartMeshView (skin elements on the skin material, the others on the
// cutout one, in the element's colour).
//
// Each element's mesh is split into its current cell limit, asked of
// `limits` at instantiation; a mesh once built for a limit is kept by the
// template and shared by every later copy, so showing a model again costs
// no rebuilding.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/data/element_type.h"
#include "platform/scene/template.h"
#include "presentation/body_plan.h"

// An element's cell limit; nothing for an element the game does not know
// (its mesh is then one cell, and nothing binds it).
using CellLimitOf = std::function<std::optional<std::int64_t>(ElementType)>;

platform::Template BodyTemplate(std::string name, std::shared_ptr<const BodyPlan> plan, CellLimitOf limits);
