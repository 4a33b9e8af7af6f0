#pragma once
// The loading view: a full-screen panel with a bar, shown while the loading
// sequence runs and again while the game scene starts. sliderProgress is the
// bar's horizontal fill, 0 to 1. One template per colour theme.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "platform/ui/image.h"

class GameLoadingProgressView final : public platform::Component {
 public:
  platform::Ref<platform::Image> m_image;  // the bar's fill, set by the template

  float sliderProgress() const { return m_image->fillAmount; }
  void sliderProgress(float value) { m_image->fillAmount = value; }
};

enum class LoadingViewTheme { Blue, Brown };

// "LoadingView": background, title, bar frame and the filled bar, at 0.
platform::Template GameLoadingProgressViewTemplate(LoadingViewTheme theme);
