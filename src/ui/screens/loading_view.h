#pragma once
// The loading views, one template per colour theme: the bar the loading
// sequence and the game's start-up drive (GameLoadingProgressView), and
// LoadingView, the same face with a full bar, shown over the game while its
// start-up finishes.

#include "config/game_loading_progress_view.h"
#include "platform/scene/template.h"
#include "ui/framework/base_screen.h"

enum class LoadingViewTheme { Blue, Brown };

// A plain screen with no behaviour of its own, registered as "LoadingView".
class LoadingView final : public BaseScreen {};

// "LoadingView": background, title, bar frame and the filled bar, at 0.
platform::Template GameLoadingProgressViewTemplate(LoadingViewTheme theme);

// The LoadingView screen: "LoadingView" holding the screen, its hidden
// "Context" shown and hidden at once, with the loading face and a full bar.
platform::Template LoadingViewTemplate(LoadingViewTheme theme);
