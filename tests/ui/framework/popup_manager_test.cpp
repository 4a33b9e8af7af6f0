/*
 * Checks the registry that copies popups from keyed templates and hands out the same copy for the
 * same instance key. The fixture gives it two template rows and the canvas as the parent for
 * copies. Lookups work here without an explicit Initialize, and a test that changes the rows or
 * the hooks does so before its first call on the registry.
 */
#include "ui/framework/popup_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/scene/world.h"
#include "support/ui_harness.h"
#include "ui/framework/popup_test_kit.h"

namespace {

using popuptest::NoticePopup;
using popuptest::OfferPopup;

// The builder adds the popup to the root of each copy, so the kind of popup is fixed by the
// template and not by the type a caller asks for.
platform::Template NoticeTemplate(std::string name) {
  return {.name = std::move(name), .build = [](platform::GameObject& root) {
            popuptest::Lay(root.AddComponent<NoticePopup>(), root);
          }};
}

class PopupManagerTest : public testsupport::UiTest {
 protected:
  PopupManagerTest() : registry(platform::GameObject::Create("Popups").AddComponent<PopupManager>()) {
    registry.targetRoot = &canvas();
    registry.popupData.rows = {{NoticeTemplate("Notice"), "notice"}, {NoticeTemplate("Other"), "other"}};
  }

  PopupManager& registry;
};

TEST_F(PopupManagerTest, CopiesATemplateOncePerInstanceKey) {
  NoticePopup* first = registry.GetPopInstance<NoticePopup>("notice", "first");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().parent(), &canvas());
  EXPECT_EQ(first->instanceKey, "first");
  EXPECT_EQ(first->popupManager.get(), &registry);
  // "first" is already taken, so the template key "other" is not used and no second copy is made.
  EXPECT_EQ(registry.GetPopInstance<NoticePopup>("other", "first"), first) << "the instance key wins";
  EXPECT_NE(registry.GetPopInstance<NoticePopup>("notice", "second"), first);
  // A caller asking for the wrong kind gets null, not a new copy under the same key.
  EXPECT_EQ(registry.GetPopInstance<OfferPopup>("notice", "first"), nullptr) << "registered as another kind";
  EXPECT_TRUE(registry.HasInstance("second"));
}

TEST_F(PopupManagerTest, AnUnknownTemplateKeyGivesNone) {
  EXPECT_EQ(registry.GetPopInstance<NoticePopup>("missing", "first"), nullptr);
  EXPECT_FALSE(registry.HasTemplate("missing"));
  EXPECT_TRUE(registry.HasTemplate("notice"));
  EXPECT_FALSE(registry.HasInstance("first"));
}

TEST_F(PopupManagerTest, ADestroyedPopupLeavesTheRegistry) {
  NoticePopup* popup = registry.GetPopInstance<NoticePopup>("notice", "first");
  platform::Destroy(popup->gameObject());
  StepFrame();
  EXPECT_FALSE(registry.HasInstance("first"));
  // The key is free again, so the same call now makes a fresh copy.
  EXPECT_NE(registry.GetPopInstance<NoticePopup>("notice", "first"), nullptr);
}

TEST_F(PopupManagerTest, RemoveInstanceUnregistersAndDestroysThePopup) {
  NoticePopup* popup = registry.GetPopInstance<NoticePopup>("notice", "first");
  registry.RemoveInstance(*popup);
  // The key is released at once, while the object itself goes with the next frame.
  EXPECT_FALSE(registry.HasInstance("first"));
  StepFrame();
  EXPECT_EQ(canvas().childCount(), 0U);
}

TEST_F(PopupManagerTest, InitializesOnceWithTheHooksAroundIt) {
  int pre = 0;
  int post = 0;
  registry.onPreInitialize = [&](PopupData& data) {
    ++pre;
    // A row added by the hook before initialisation still becomes a template, which is why "late"
    // is found below.
    data.rows.push_back({NoticeTemplate("Late"), "late"});
  };
  registry.onPostInitialize = [&](PopupData&) { ++post; };
  registry.Initialize();
  registry.Initialize();
  EXPECT_EQ(pre, 1);
  EXPECT_EQ(post, 1);
  EXPECT_TRUE(registry.HasTemplate("late"));
}

TEST_F(PopupManagerTest, ARepeatedTemplateKeyIsAnError) {
  registry.popupData.rows.push_back({NoticeTemplate("Again"), "notice"});
  // The fixture's rows already use "notice", and the clash is reported when the rows are read, not
  // when one is added.
  EXPECT_THROW(registry.Initialize(), std::invalid_argument);
}

TEST_F(PopupManagerTest, IsTheRunsOnlyRegistry) {
  EXPECT_EQ(PopupManager::Instance(), &registry);
  platform::GameObject::Create("Second").AddComponent<PopupManager>();
  StepFrame();
  EXPECT_EQ(world().FindObjectsOfType<PopupManager>().size(), 1U);
}

}  // namespace
