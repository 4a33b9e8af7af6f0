#pragma once
// The loading view the loading sequence drives: a full-screen panel with a
// bar, shown while the sequence runs and again while the game scene starts.
// sliderProgress is the bar's horizontal fill, 0 to 1. Its look, one
// template per colour theme, is in ui/screens/loading_view.h.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/image.h"

class GameLoadingProgressView final : public platform::Component {
 public:
  platform::Ref<platform::Image> m_image;  // the bar's fill, set by the template

  float sliderProgress() const { return m_image->fillAmount; }
  void sliderProgress(float value) { m_image->fillAmount = value; }
};
