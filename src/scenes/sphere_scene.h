#pragma once
// The sphere scene: a ball to pull and let go. The ball sits at its home
// point in the middle of a frame of four walls, seen from a camera that
// shakes when the thrown ball hits a wall; a line at the top says what to
// do. `quillory --scene sphere` opens it.

#include "platform/scene/scene.h"

namespace ui {
struct Theme;
}

inline constexpr float kSphereSceneBallRadius = 0.5f;
inline constexpr float kSphereSceneCameraDistance = 10;

platform::Scene SphereScene(const ui::Theme& theme);
