#pragma once
// The widget gallery's second page: the UI framework at work, to look at and
// to test with. Its buttons slide a screen in over its tint, scale a popup in
// and out, open the message box (OK, and Yes/No), raise toasts, float texts
// and icons, throw coins and confetti; the live counters at the top tick
// every second from a made-up wallet. Widgets goes back to the first page,
// Theme reloads this one in the other theme.

#include "platform/audio/audio.h"
#include "platform/scene/scene.h"
#include "ui/framework/ui_look.h"

platform::Scene FrameworkGalleryScene(const ui::Theme& theme, platform::Audio& audio);
