#pragma once
// The look of the loading view (GameLoadingProgressView): one template per
// colour theme.

#include "config/game_loading_progress_view.h"
#include "platform/scene/template.h"

enum class LoadingViewTheme { Blue, Brown };

// "LoadingView": background, title, bar frame and the filled bar, at 0.
platform::Template GameLoadingProgressViewTemplate(LoadingViewTheme theme);
