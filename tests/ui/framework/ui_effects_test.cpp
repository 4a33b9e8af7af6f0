/*
 * Runs the toasts, floating effects and particle bursts of UIEffects in a laid-out test canvas and
 * checks how they move, fade and end. The fixture gives the effects the blue theme's templates and
 * one layer as parent, so the tests find what is on screen by looking at that layer's active
 * children. Time moves only when a test steps frames. Much of the checking is about object
 * lifetime: which copies go back to a pool for reuse, which are destroyed, and which stay in
 * place.
 */
#include "ui/framework/ui_effects.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "config/config_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_layout.h"
#include "support/case_name.h"
#include "support/log_capture.h"
#include "support/ui_harness.h"
#include "ui/framework/effect_templates.h"

namespace {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

// The toast template with its rise and time set.
platform::Template Timed(platform::Template source, float time, float rise) {
  // The capture copies the old build function before the assignment replaces it, so the new one
  // can call it without calling itself.
  source.build = [build = source.build, time, rise](GameObject& root) {
    // The wrapped function has to run first, since it adds the toast component whose fields are
    // set next.
    build(root);
    auto* toast = root.GetComponent<ToastNotificationAnimation>();
    toast->time = time;
    toast->targetPos = rise;
  };
  return source;
}

class UIEffectsTest : public testsupport::UiTest {
 protected:
  UIEffectsTest() {
    layer_ = &Place(canvas(), "Effects", ui::Stretch());
    effects_ = &GameObject::Create("UIEffects").AddComponent<UIEffects>();
    ui::UseEffectTemplates(*effects_, ui::Theme::Blue());
    effects_->targetParent = layer_;
    StepFrame();  // laid out, as a running scene is
  }

  UIEffects& effects() { return *effects_; }
  GameObject& layer() { return *layer_; }

  // Inactive children are skipped because a pooled copy stays under the layer, switched off, until
  // it is used again.
  std::vector<GameObject*> Shown() {
    std::vector<GameObject*> shown;
    for (std::size_t i = 0; i < layer_->childCount(); ++i)
      if (layer_->GetChild(i).activeSelf()) shown.push_back(&layer_->GetChild(i));
    return shown;
  }
  // Throws instead of recording a failure because it must return a reference, and there is none to
  // give when the count is not one.
  GameObject& OnlyShown() {
    const std::vector<GameObject*> shown = Shown();
    if (shown.size() != 1) throw std::runtime_error(std::to_string(shown.size()) + " effects shown, not one");
    return *shown.front();
  }
  std::vector<std::string> ToastTexts() {
    std::vector<std::string> texts;
    for (ToastNotificationAnimation* toast : effects_->ShownToasts()) texts.push_back(toast->text->text);
    return texts;
  }

 private:
  GameObject* layer_ = nullptr;
  UIEffects* effects_ = nullptr;
};

// [toasts] --------------------------------------------------------------------

TEST_F(UIEffectsTest, AToastRisesFromItsStartWhileFadingThenIsGone) {
  // A rise of 200 in one second makes the half-way values easy to work out: -815 + 100 for the
  // position and 0.5 for the alpha.
  auto& toast = *platform::Instantiate<ToastNotificationAnimation>(Timed(ui::ToastTemplate(ui::Theme::Blue()), 1, 200));
  toast.text->text = "Saved";
  effects().ToastMessage(toast);
  // The Ref turns false once the toast is destroyed, where the plain reference above would dangle.
  const platform::Ref<ToastNotificationAnimation> kept = &toast;
  platform::RectTransform& rect = *toast.rectTransform();
  EXPECT_EQ(toast.gameObject().parent(), &layer());
  EXPECT_EQ(rect.anchoredPosition, (Vec2{0, -815}));
  EXPECT_EQ(toast.groupAlpha->alpha, 1);

  StepSeconds(0.5);
  // At 60 frames a second the toast moves about 3.3 units a frame, so a tolerance of 4 allows for
  // being one frame off.
  EXPECT_NEAR(rect.anchoredPosition.y, -815 + 100, 4);
  EXPECT_NEAR(toast.groupAlpha->alpha, 0.5, 0.02);
  StepSeconds(0.5);
  // Two spare frames let the animation end and the destruction take effect before the check.
  StepFrames(2);
  EXPECT_FALSE(kept) << "a toast handed in is destroyed when it ends";
}

TEST_F(UIEffectsTest, ToastsOfTheThemesTemplateAreKeptForTheNextToast) {
  // The shortened template is put in place before the first toast is made, so one second is enough
  // to see it end.
  effects().toastTemplateForText1 = Timed(effects().toastTemplateForText1, 1, 200);
  effects().DisplayToastMessage("Saved");
  GameObject& first = OnlyShown();
  StepSeconds(1);
  StepFrames(2);
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(effects().ShownToasts().empty());
  effects().DisplayToastMessage("Loaded");
  // The same address shows that the first object was reused; its text must have been replaced
  // along the way.
  EXPECT_EQ(&OnlyShown(), &first);
  EXPECT_EQ(ToastTexts(), std::vector<std::string>{"Loaded"});
}

struct ThemeCase {
  bool blue;
  ui::Theme theme;
  friend std::ostream& operator<<(std::ostream& os, const ThemeCase& c) { return os << c.theme.name; }
};

class UIEffectsThemeTest : public UIEffectsTest, public testing::WithParamInterface<ThemeCase> {};

TEST_P(UIEffectsThemeTest, AToastTakesTheRunsTheme) {
  // The flag is set after the fixture has built its effects, so the theme has to be chosen when
  // the toast is asked for.
  ConfigManager::Instance().themeIsBlue = GetParam().blue;
  effects().DisplayToastMessageForNotEnoughCells();
  GameObject& toast = OnlyShown();
  EXPECT_EQ(toast.name(), "Toast (" + GetParam().theme.name + ")");
  EXPECT_EQ(toast.GetComponent<platform::Image>()->color, GetParam().theme.panel);
  EXPECT_EQ(ToastTexts(), std::vector<std::string>{"Not enough DNA"});
}

INSTANTIATE_TEST_SUITE_P(Themes, UIEffectsThemeTest,
                         testing::Values(ThemeCase{true, ui::Theme::Blue()}, ThemeCase{false, ui::Theme::Brown()}),
                         testsupport::CaseNames());

// Tapping a refused button again and again shows one toast, not a stack.
TEST_F(UIEffectsTest, AnIdenticalToastMergesIntoTheOneShown) {
  effects().DisplayToastMessageForNotEnoughCells();
  GameObject& toast = OnlyShown();
  // One second lets the toast rise and fade part of the way; without it the checks for a restart
  // would pass on a toast that had never moved.
  StepSeconds(1);
  effects().DisplayToastMessageForNotEnoughCells();
  EXPECT_EQ(&OnlyShown(), &toast);
  EXPECT_EQ(toast.rectTransform()->anchoredPosition, (Vec2{0, -815})) << "its rise starts again";
  EXPECT_EQ(toast.GetComponent<platform::CanvasGroup>()->alpha, 1) << "its fade starts again";

  auto& copy = *platform::Instantiate<ToastNotificationAnimation>(ui::ToastTemplate(ui::Theme::Blue()));
  copy.text->text = "Not enough DNA";
  const platform::Ref<ToastNotificationAnimation> handedIn = &copy;
  effects().ToastMessage(copy);
  // The copy handed in is gone only after a frame has been stepped.
  StepFrame();
  EXPECT_FALSE(handedIn) << "a toast handed in with a text on screen is not needed";
  EXPECT_EQ(&OnlyShown(), &toast);
}

TEST_F(UIEffectsTest, AtMostThreeDifferentToastsShowTheOldestGivingWay) {
  for (const char* message : {"Saved", "Loaded", "Offline", "Not enough DNA"}) {
    effects().DisplayToastMessage(message);
    // The gap gives the toasts different ages, so it is clear that "Saved" is the oldest when the
    // fourth message needs room.
    StepFrames(5);
  }
  EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"Loaded", "Offline", "Not enough DNA"}));
  EXPECT_EQ(Shown().size(), UIEffects::kMostToastsShown);
}

// [floating effects] ----------------------------------------------------------

struct FloatCase {
  const char* name;
  std::function<void(UIEffects&, Vec3)> run;
  double seconds;  // until it goes back to the pool
  // Distance in canvas units from the first position to the last; 0 for the effects that grow
  // instead of rising.
  float rise;
  float endScale;
  // Reads the alpha from where the effect fades it: a CanvasGroup for the text copy, the Image
  // itself for the icons.
  std::function<float(GameObject&)> alpha;
  friend std::ostream& operator<<(std::ostream& os, const FloatCase& c) { return os << c.name; }
};

// Width and height differ, so a test comparing sizes would notice if they were swapped.
const platform::Sprite kIcon{.name = "ui/icon_cell", .handle = 0, .size = {64, 48}, .border = {}};

float GroupAlpha(GameObject& copy) { return copy.GetComponent<platform::CanvasGroup>()->alpha; }
float ImageAlpha(GameObject& copy) { return copy.GetComponent<platform::Image>()->alpha(); }

class FloatingEffectTest : public UIEffectsTest, public testing::WithParamInterface<FloatCase> {};

TEST_P(FloatingEffectTest, RisesOrGrowsWhileFadingThenGoesBackToThePool) {
  const FloatCase& c = GetParam();
  c.run(effects(), {300, 500, 0});
  GameObject& copy = OnlyShown();
  const platform::RectTransform& rect = *copy.rectTransform();
  const Vec2 at = platform::CanvasPosition(rect);
  EXPECT_NEAR(at.x, 300, 1e-3);
  EXPECT_NEAR(at.y, 500, 1e-3);
  // The rise is measured from here because the anchored position depends on the anchors and need
  // not equal the canvas point.
  const float startY = rect.anchoredPosition.y;

  int frames = 0;
  // The comma expression counts one frame and yields false, so stepping goes on while the copy is
  // active. A 0.5 s effect should count about 30 frames and a 0.3 s one about 18.
  ASSERT_TRUE(StepUntil([&] { return !copy.activeSelf() || (++frames, false); }, 200));
  EXPECT_NEAR(frames, c.seconds * 60, 2);
  // The copy is merely switched off, so its final values can still be read. They are compared
  // exactly, which means the effect must land on its end values and not just come near them.
  EXPECT_EQ(rect.anchoredPosition.y, startY + c.rise);
  EXPECT_EQ(copy.transform().localScale, Vec3::All(c.endScale));
  EXPECT_EQ(c.alpha(copy), 0);
}

TEST_P(FloatingEffectTest, ManyEffectsReuseAFewObjects) {
  const FloatCase& c = GetParam();
  c.run(effects(), {300, 500, 0});
  GameObject& first = OnlyShown();
  StepSeconds(c.seconds + 0.1);
  c.run(effects(), {700, 900, 0});
  EXPECT_EQ(&OnlyShown(), &first);
  // The last run left this object at alpha 0 and perhaps scaled up, so reuse has to put both back
  // before showing it.
  EXPECT_EQ(c.alpha(first), 1);
  EXPECT_EQ(first.transform().localScale, Vec3::One());

  for (int i = 0; i < 100; ++i) {
    c.run(effects(), {300, 500, 0});
    StepSeconds(0.1);
  }
  // Runs start 0.1 s apart, so a 0.5 s effect has about five copies in flight and may use at most
  // 5 + 2 = 7 objects. For 0.3 s the division falls just under 3 and is cut to 2, giving a limit
  // of 4.
  EXPECT_LE(layer().childCount(), static_cast<std::size_t>(c.seconds / 0.1) + 2);
  // The last copy is still on screen at this point, so the pool's size counts objects in use as
  // well as idle ones.
  EXPECT_EQ(effects().pool().size(), layer().childCount());
}

// The third case leaves out scale and time and so pins the defaults, 1.2 and one second; the
// fourth passes its own.
INSTANTIATE_TEST_SUITE_P(
    Effects, FloatingEffectTest,
    testing::Values(
        FloatCase{"floating text", [](UIEffects& e, Vec3 at) { e.DoScoreFloatingEffectForText("+5", at); }, 0.5, 120,
                  1, GroupAlpha},
        FloatCase{"floating icon", [](UIEffects& e, Vec3 at) { e.DoScoreFloatingEffectForImage(kIcon, at); }, 0.3,
                  100, 1, ImageAlpha},
        FloatCase{"zoom and pump", [](UIEffects& e, Vec3 at) { e.DoZoomAndPumpEffectForImage(kIcon, at); }, 1.0, 0,
                  1.2F, ImageAlpha},
        FloatCase{"zoom and pump to 2 in half a second",
                  [](UIEffects& e, Vec3 at) { e.DoZoomAndPumpEffectForImage(kIcon, at, 2, 0.5F); }, 0.5, 0, 2,
                  ImageAlpha}),
    testsupport::CaseNames());

TEST_F(UIEffectsTest, AnIconZoomsAtTheSpritesOwnSize) {
  effects().DoZoomAndPumpEffectForImage(kIcon, {300, 500, 0});
  EXPECT_EQ(OnlyShown().rectTransform()->sizeDelta, kIcon.size);
  EXPECT_EQ(OnlyShown().GetComponent<platform::Image>()->sprite, kIcon);
}

TEST_F(UIEffectsTest, WithoutATemplateNothingIsShownAndTheLogSaysWhy) {
  testsupport::LogCapture log;
  // An empty template stands for a scene where none was set.
  effects().buttonTextEffect = {};
  effects().DoScoreFloatingEffectForText("+5", {300, 500, 0});
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(log.Has(platform::LogLevel::Error, "floating text: no template"));
}

// [bursts] --------------------------------------------------------------------

TEST_F(UIEffectsTest, ACoinBurstEndsItselfAndIsReused) {
  effects().DoCoinSprentEffect({500, 700, 0});
  GameObject& burst = OnlyShown();
  EXPECT_TRUE(burst.GetComponent<platform::UIParticleBurst>()->isPlaying());
  ASSERT_TRUE(StepUntil([&] { return !burst.activeSelf(); }, 120));
  effects().DoCoinSprentEffect({200, 300, 0});
  EXPECT_EQ(&OnlyShown(), &burst);
  EXPECT_TRUE(burst.GetComponent<platform::UIParticleBurst>()->isPlaying());
}

struct FountainCase {
  const char* name;
  std::function<void(UIEffects&)> run;
  std::vector<Vec2> at;             // canvas points, in order made
  std::vector<float> directions;    // of each copy's burst
  friend std::ostream& operator<<(std::ostream& os, const FountainCase& c) { return os << c.name; }
};

class ConfettiTest : public UIEffectsTest, public testing::WithParamInterface<FountainCase> {};

TEST_P(ConfettiTest, FountainsStandOnTheBottomEdgeAndEndThemselves) {
  const FountainCase& c = GetParam();
  c.run(effects());
  const std::vector<GameObject*> copies = Shown();
  // An assertion that stops the test, because the loop indexes the expected lists by copy and the
  // line after it reads the first copy.
  ASSERT_EQ(copies.size(), c.at.size());
  for (std::size_t i = 0; i < copies.size(); ++i) {
    const Vec2 at = platform::CanvasPosition(*copies[i]->rectTransform());
    EXPECT_NEAR(at.x, c.at[i].x, 1e-3) << i;
    EXPECT_NEAR(at.y, c.at[i].y, 1e-3) << i;
    // The corner directions, 45 and 135, mirror each other around the 90 used at the bottom
    // centre.
    EXPECT_EQ(copies[i]->GetComponent<platform::UIParticleBurst>()->settings.direction, c.directions[i]) << i;
  }
  // The duration is read before time moves on, because the copies are destroyed at the end and
  // these pointers are then no longer valid.
  const double seconds = copies.front()->GetComponent<platform::UIParticleBurst>()->duration();
  StepSeconds(seconds + 0.1);
  // No children at all, not even inactive ones: fountains are destroyed, unlike the coin burst,
  // which is kept for reuse.
  EXPECT_EQ(layer().childCount(), 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Fountains, ConfettiTest,
    testing::Values(FountainCase{"bottom centre", [](UIEffects& e) { e.DisplayConfettiBottomCenter(); }, {{540, 0}},
                                 {90}},
                    FountainCase{"both bottom corners", [](UIEffects& e) { e.DisplayConfettiBottomBothCorner(); },
                                 {{0, 0}, {1080, 0}}, {45, 135}}),
    testsupport::CaseNames());

TEST_F(UIEffectsTest, TheCollectionParticlesPlayEachTimeAndStay) {
  effects().DoCellCollectionParticleEffect();  // none set: nothing happens
  auto& particles =
      *platform::Instantiate<platform::UIParticleBurst>(ui::CellCollectionParticlesTemplate(), &layer());
  effects().particleSystemForCollection = &particles;
  EXPECT_FALSE(particles.isPlaying());
  // The second round shows that a finished burst can be started again on the same object.
  for (int collection = 0; collection < 2; ++collection) {
    effects().DoCellCollectionParticleEffect();
    EXPECT_TRUE(particles.isPlaying());
    StepSeconds(particles.duration() + 0.1);
    EXPECT_FALSE(particles.isPlaying());
    EXPECT_TRUE(particles.gameObject().activeSelf());
  }
}

}  // namespace
