#pragma once
// The widget gallery: one screen with every widget the UI has, to look at
// and to test the renderer with — images (plain, sprite keeping its aspect,
// nine-sliced, the three fills), texts (markup, the nine alignments by
// example, wrapping, Chinese beside Latin), buttons (one that counts its
// clicks, one not interactable), a slider for the global volume, an input
// field, a half-transparent group, a turned and scaled image, a clipped
// scroll list in a layout group, and a popup drawn above everything.
//
// It opens with the popup scaling in; Close scales it out and Popup brings it
// back. The Theme button reloads the gallery in the other theme, Next opens
// the page of the UI framework (gallery_framework_page.h).

#include "platform/audio/audio.h"
#include "platform/scene/scene.h"
#include "ui/framework/ui_look.h"

platform::Scene GalleryScene(const ui::Theme& theme, platform::Audio& audio);
