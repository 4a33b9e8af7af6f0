/*
 * Checks how GameObjects are searched, moved, ordered and stripped of components in a small UI
 * tree that SetUp builds anew for each test. The tree has an inactive branch, two siblings of the
 * same name and a component type derived from another, so searches must settle activity, order and
 * inheritance. Further tests cover rect transforms, reparenting and deferred destruction.
 */
#include "platform/scene/game_object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/scene/world.h"
#include "support/engine_harness.h"
#include "support/recorder.h"

namespace platform {
namespace {

using testing::ElementsAre;

class Widget : public Component {};
// Derives from Widget so that a search for Widget must also find Buttons.
class Button : public Widget {};

class GameObjectTest : public testsupport::EngineTest {
 protected:
  // Canvas
  //   Popup (inactive)
  //     Ok      [Button]
  //   Bar       [Widget]
  //     Fill    [Widget]
  //     Fill    [Button]
  void SetUp() override {
    // Only the root asks for a rect transform; the objects below it get theirs by being its
    // children.
    canvas = &GameObject::Create("Canvas", nullptr, TransformKind::Rect);
    popup = &canvas->AddChild("Popup");
    ok = &popup->AddChild("Ok");
    ok->AddComponent<Button>();
    bar = &canvas->AddChild("Bar");
    bar->AddComponent<Widget>();
    firstFill = &bar->AddChild("Fill");
    firstFill->AddComponent<Widget>();
    secondFill = &bar->AddChild("Fill");
    secondFill->AddComponent<Button>();
    // Clears only the popup's own flag. Ok keeps its flag but counts as inactive through its
    // parent.
    popup->SetActive(false);
  }

  GameObject* canvas = nullptr;
  GameObject* popup = nullptr;
  GameObject* ok = nullptr;
  GameObject* bar = nullptr;
  GameObject* firstFill = nullptr;
  GameObject* secondFill = nullptr;
  testsupport::Journal journal;
};

TEST_F(GameObjectTest, FindsByNameAndByPath) {
  EXPECT_EQ(canvas->Find("Popup/Ok"), ok) << "children are found whether active or not";
  // Two children are called Fill, and the first in sibling order wins.
  EXPECT_EQ(canvas->Find("Bar/Fill"), firstFill);
  EXPECT_EQ(canvas->Find("Bar/Missing"), nullptr);
  // A world path starts with the root's name, while a path given to an object starts at its
  // children. FindInScene below also takes a leading slash.
  EXPECT_EQ(world().Find("Canvas/Bar/Fill"), firstFill);
  EXPECT_EQ(world().Find("Canvas/Popup/Ok"), nullptr) << "the scene search sees active objects only";
  EXPECT_EQ(world().Find("Canvas/Popup/Ok", true), ok);
  EXPECT_EQ(GameObject::FindInScene("/Canvas/Bar"), bar);
  EXPECT_EQ(ok->path(), "Canvas/Popup/Ok");
}

TEST_F(GameObjectTest, FindsComponentsByTypeOnChildrenAndParents) {
  EXPECT_EQ(canvas->GetComponentInChildren<Button>(), secondFill->GetComponent<Button>())
      << "the inactive popup's button is skipped";
  EXPECT_EQ(canvas->GetComponentInChildren<Button>(true), ok->GetComponent<Button>());
  // The three are on Bar and both Fills, the last being a Button. Including inactive objects adds
  // the one on Ok, which makes four.
  EXPECT_EQ(canvas->GetComponentsInChildren<Widget>().size(), 3u) << "a Button is a Widget";
  EXPECT_EQ(canvas->GetComponentsInChildren<Widget>(true).size(), 4u);
  // The search upwards begins at the object itself, so secondFill finds its own Button before the
  // Widget on Bar.
  EXPECT_EQ(secondFill->GetComponentInParent<Widget>(), secondFill->GetComponent<Widget>());
  // Neither firstFill nor its ancestors Bar and Canvas hold a Button.
  EXPECT_EQ(firstFill->GetComponentInParent<Button>(), nullptr);
  EXPECT_EQ(ok->GetComponentInParent<Button>(), nullptr) << "inactive objects are skipped";
  EXPECT_EQ(ok->GetComponentInParent<Button>(true), ok->GetComponent<Button>());
  EXPECT_EQ(bar->GetComponentsInParent<Widget>().size(), 1u);
  EXPECT_EQ(world().FindObjectsOfType<Button>().size(), 1u);
  EXPECT_EQ(world().FindObjectsOfType<Button>(true).size(), 2u);
}

TEST_F(GameObjectTest, UiObjectsGetRectTransforms) {
  EXPECT_NE(canvas->rectTransform(), nullptr);
  EXPECT_NE(ok->rectTransform(), nullptr) << "children of a UI object are UI objects";
  GameObject& plain = GameObject::Create("World");
  plain.transform().localPosition = {1, 2, 3};
  plain.transform().localScale = {2, 2, 2};
  EXPECT_EQ(plain.rectTransform(), nullptr);
  // Local position and scale must carry over to the rect transform. A second call returns the same
  // one, so asking again is harmless to references already taken.
  RectTransform& rect = plain.EnsureRectTransform();
  EXPECT_EQ(rect.localPosition, (Vec3{1, 2, 3}));
  EXPECT_EQ(rect.localScale, (Vec3{2, 2, 2}));
  EXPECT_EQ(&plain.EnsureRectTransform(), &rect);
}

TEST_F(GameObjectTest, ReparentingFollowsTheNewParentsActiveState) {
  bar->AddComponent<testsupport::Recorder>(journal, "bar");
  // Moving below the inactive popup leaves the object's own flag set but disables it in the
  // hierarchy, which calls OnDisable.
  bar->SetParent(popup);
  EXPECT_FALSE(bar->activeInHierarchy());
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_EQ(bar->path(), "Canvas/Popup/Bar");
  // A null parent makes the object a root. It is active again, so OnEnable follows, but Awake is
  // not repeated.
  bar->SetParent(nullptr);
  EXPECT_TRUE(bar->activeInHierarchy());
  EXPECT_EQ(world().Find("Bar"), bar);
  EXPECT_THAT(journal, ElementsAre("bar:Awake", "bar:OnEnable", "bar:OnDisable", "bar:OnEnable"));
}

TEST_F(GameObjectTest, RefusesToParentAnObjectUnderItself) {
  // firstFill is a grandchild of canvas, so accepting it would close a loop in the tree. The path
  // check below shows that the refused calls changed nothing.
  EXPECT_THROW(canvas->SetParent(firstFill), std::invalid_argument);
  EXPECT_THROW(canvas->SetParent(canvas), std::invalid_argument);
  EXPECT_EQ(firstFill->path(), "Canvas/Bar/Fill");
}

TEST_F(GameObjectTest, SiblingOrderCanChange) {
  secondFill->SetAsFirstSibling();
  EXPECT_EQ(&bar->GetChild(0), secondFill);
  EXPECT_EQ(firstFill->GetSiblingIndex(), 1u);
  // Bar has only two children, so index 5 is past the end and the object lands in the last place,
  // index 1.
  secondFill->SetSiblingIndex(5);
  EXPECT_EQ(&bar->GetChild(1), secondFill);
  EXPECT_THROW(bar->GetChild(2), std::out_of_range);
}

TEST_F(GameObjectTest, DestroyingAComponentLeavesItsObject) {
  Widget* widget = bar->GetComponent<Widget>();
  Destroy(*widget);
  EXPECT_EQ(bar->GetComponent<Widget>(), widget) << "a deferred destroy waits for the end of the frame";
  // Components marked by Destroy are removed during this step, while the object that held them
  // stays in the scene.
  StepFrame();
  EXPECT_EQ(bar->GetComponent<Widget>(), nullptr);
  EXPECT_EQ(world().Find("Canvas/Bar"), bar);
}

}  // namespace
}  // namespace platform
