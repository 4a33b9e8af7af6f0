/*
 * Checks how a scene component becomes the one instance of its class: found on the first Instance
 * call, set by hand, or created when the class allows it. Once an instance is stored, later ones
 * do not replace it while it lives. Destruction is checked after a stepped frame.
 */
#include "ui/framework/make_singleton.h"

#include <gtest/gtest.h>

#include "support/engine_harness.h"

namespace {

class Manager : public MakeSingleton<Manager> {};
class AutoManager : public MakeSingleton<AutoManager> {
 public:
  static constexpr SingletonOptions singletonOptions{.isAutoAllowed = true};
};

class MakeSingletonTest : public testsupport::EngineTest {};

TEST_F(MakeSingletonTest, TheOnlyInstanceInTheSceneIsFoundAndKept) {
  auto& manager = platform::GameObject::Create("Manager").AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), &manager);
  // Added after the first lookup has stored `manager`, so Instance has no reason to search again.
  platform::GameObject::Create("Later").AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), &manager) << "the stored instance is kept";
}

TEST_F(MakeSingletonTest, OfSeveralTheFirstIsKeptAndTheOthersDestroyed) {
  auto& first = platform::GameObject::Create("First").AddComponent<Manager>();
  platform::GameObject& second = platform::GameObject::Create("Second");
  // Both components exist before the first Instance call, which then has to choose. The Ref turns
  // false once its target is destroyed, where a plain reference would dangle.
  platform::Ref<Manager> extra = &second.AddComponent<Manager>();

  EXPECT_EQ(Manager::Instance(), &first);
  StepFrame();
  EXPECT_FALSE(extra) << "the other component is destroyed";
  EXPECT_EQ(platform::GameObject::FindInScene("Second"), &second) << "its object stays";
}

TEST_F(MakeSingletonTest, NoneIsMadeUnlessTheKindAllowsIt) {
  EXPECT_EQ(Manager::Instance(), nullptr);
  AutoManager* made = AutoManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(AutoManager::Instance(), made);
}

TEST_F(MakeSingletonTest, SettingASecondInstanceDestroysItsObject) {
  Manager::SetInstance(nullptr);
  auto& first = platform::GameObject::Create("First").AddComponent<Manager>();
  Manager::SetInstance(&first);
  platform::Ref<platform::GameObject> second = &platform::GameObject::Create("Second");
  // Here the whole object goes, unlike the extra found by a lookup, which loses just its
  // component.
  Manager::SetInstance(&second->AddComponent<Manager>());
  StepFrame();
  EXPECT_FALSE(second);
  EXPECT_EQ(Manager::Instance(), &first);
}

TEST_F(MakeSingletonTest, ADestroyedOrForgottenInstanceIsLookedUpAgain) {
  platform::GameObject& first = platform::GameObject::Create("First");
  first.AddComponent<Manager>();
  ASSERT_NE(Manager::Instance(), nullptr);
  platform::Destroy(first);
  StepFrame();
  EXPECT_EQ(Manager::Instance(), nullptr);

  auto& next = platform::GameObject::Create("Next").AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), &next);
  // Without this the stored `next` would win, and setting `third` would destroy its object as in
  // the test above.
  Manager::DestroyInstance();
  auto& third = platform::GameObject::Create("Third").AddComponent<Manager>();
  Manager::SetInstance(&third);
  EXPECT_EQ(Manager::Instance(), &third);
}

}  // namespace
