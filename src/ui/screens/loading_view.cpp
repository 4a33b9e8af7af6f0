/*
 * Builds two loading screens from one shared face, BuildFace, which returns the bar's image.
 * GameLoadingProgressViewTemplate starts the bar at 0 and keeps it in m_image, so that progress
 * can be drawn. LoadingViewTemplate puts the face under a hidden "Context" with a full bar and
 * keeps no reference to it. Both templates carry the name "LoadingView" though their components
 * differ.
 */
#include "ui/screens/loading_view.h"

#include "platform/ui/text.h"
#include "ui/framework/u_screen_base_animation.h"

namespace {

struct Look {
  platform::Color background;
  platform::Color frame;
  platform::Color bar;
};

// Every theme other than Blue gets the brown colours, so a new enumerator would look brown until
// it has a case here.
Look LookOf(LoadingViewTheme theme) {
  if (theme == LoadingViewTheme::Blue) {
    return {.background = {0.09F, 0.20F, 0.38F, 1}, .frame = {0.04F, 0.10F, 0.21F, 1}, .bar = {0.33F, 0.74F, 0.98F, 1}};
  }
  return {.background = {0.33F, 0.22F, 0.13F, 1}, .frame = {0.18F, 0.11F, 0.06F, 1}, .bar = {0.96F, 0.71F, 0.33F, 1}};
}

// Anchors in opposite corners with a zero sizeDelta make the object exactly as large as its
// parent. The object must already have a RectTransform.
platform::RectTransform& Stretch(platform::GameObject& object) {
  platform::RectTransform& rt = *object.rectTransform();
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
  return rt;
}

// The loading face on `root`: background, title, bar frame and the bar,
// filled to `fill`. Returns the bar.
platform::Image& BuildFace(platform::GameObject& root, LoadingViewTheme theme, float fill) {
  const Look look = LookOf(theme);
  Stretch(root);
  auto& background = root.AddComponent<platform::Image>();
  background.color = look.background;

  platform::GameObject& title = root.AddChild("Title");
  platform::RectTransform& titleRect = *title.rectTransform();
  // Both anchors meet in the parent's centre, so sizeDelta is the plain size and anchoredPosition
  // the offset from the middle, whatever the screen's size.
  titleRect.anchorMin = titleRect.anchorMax = {0.5F, 0.5F};
  titleRect.anchoredPosition = {0, 140};
  titleRect.sizeDelta = {800, 120};
  auto& text = title.AddComponent<platform::Text>();
  text.text = "Quillory";
  text.fontSize = 96;
  text.alignment = platform::TextAnchor::MiddleCenter;
  text.raycastTarget = false;

  platform::GameObject& frame = root.AddChild("Bar");
  platform::RectTransform& frameRect = *frame.rectTransform();
  frameRect.anchorMin = frameRect.anchorMax = {0.5F, 0.5F};
  frameRect.anchoredPosition = {0, -120};
  frameRect.sizeDelta = {760, 48};
  frame.AddComponent<platform::Image>().color = look.frame;

  platform::GameObject& fillObject = frame.AddChild("Fill");
  Stretch(fillObject);
  auto& bar = fillObject.AddComponent<platform::Image>();
  bar.color = look.bar;
  // Fill always spans the whole frame; fillAmount alone decides how much is drawn, 380 of 760
  // units at 0.5.
  bar.type = platform::ImageType::Filled;
  bar.fillMethod = platform::FillMethod::Horizontal;
  bar.fillAmount = fill;
  return bar;
}

}  // namespace

platform::Template GameLoadingProgressViewTemplate(LoadingViewTheme theme) {
  return {.name = "LoadingView",
          .build =
              [theme](platform::GameObject& root) {
                root.AddComponent<GameLoadingProgressView>().m_image = &BuildFace(root, theme, 0);
              },
          .kind = platform::TransformKind::Rect};
}

platform::Template LoadingViewTemplate(LoadingViewTheme theme) {
  return {.name = "LoadingView",
          .build =
              [theme](platform::GameObject& root) {
                Stretch(root);
                platform::GameObject& context = root.AddChild("Context");
                // Hidden before its parts are added, so the face is not visible while it is built.
                context.SetActive(false);
                context.AddComponent<UScreenBaseAnimation>();
                BuildFace(context, theme, 1);
                // The screen component sits on the root, outside the object it gets as
                // contextObject, so hiding that object does not switch off the component's own.
                root.AddComponent<LoadingView>().contextObject = &context;
              },
          .kind = platform::TransformKind::Rect};
}
