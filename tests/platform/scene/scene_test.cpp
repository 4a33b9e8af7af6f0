/*
 * Checks scene changes in the engine, both direct and asynchronous. Named builds a scene whose
 * single root carries a Recorder, so the journal shows when the old scene is torn down and the new
 * one wakes.
 */
#include "platform/scene/scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "support/engine_harness.h"
#include "support/recorder.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testsupport::Journal;
using testsupport::Recorder;

class SceneTest : public testsupport::EngineTest {
 protected:
  Scene Named(std::string name) {
    // The name is captured by copy because the builder runs later, when the scene is loaded. It
    // also captures the fixture, whose journal must outlive the loaded objects.
    return Scene{name, [this, name] { GameObject::Create(name + "Root").AddComponent<Recorder>(journal, name); }};
  }
  Journal journal;
};

TEST_F(SceneTest, LoadingReplacesThePreviousSceneExceptSurvivors) {
  engine().LoadScene(Named("Loading"));
  GameObject& keeper = GameObject::Create("Config");
  // Only the child is marked, yet the whole root has to survive the next load.
  keeper.AddChild("Service").DontDestroyOnLoad();
  EXPECT_EQ(engine().activeSceneName(), "Loading");

  journal.clear();
  engine().LoadScene(Named("Game"));
  EXPECT_THAT(journal, ElementsAre("Loading:OnDisable", "Loading:OnDestroy", "Game:Awake", "Game:OnEnable"));
  EXPECT_EQ(world().Find("LoadingRoot"), nullptr);
  EXPECT_NE(world().Find("Config/Service"), nullptr) << "the root of a survivor survives with it";
  EXPECT_EQ(engine().activeSceneName(), "Game");
}

TEST_F(SceneTest, AsynchronousLoadReportsProgressAndWaitsForActivation) {
  engine().LoadScene(Named("Loading"));
  SceneLoadOperation load = engine().LoadSceneAsync(Named("Game"));
  load.SetAllowSceneActivation(false);
  EXPECT_FLOAT_EQ(load.progress(), 0);

  // However many frames pass, progress stops at 0.9 and the old scene stays while activation is
  // held back.
  StepFrames(3);
  EXPECT_FLOAT_EQ(load.progress(), 0.9f);
  EXPECT_FALSE(load.isDone());
  EXPECT_NE(world().Find("LoadingRoot"), nullptr);

  load.SetAllowSceneActivation(true);
  // One frame after permission is enough to finish the load and swap the scenes.
  StepFrame();
  EXPECT_TRUE(load.isDone());
  EXPECT_FLOAT_EQ(load.progress(), 1);
  EXPECT_EQ(world().Find("LoadingRoot"), nullptr);
  EXPECT_NE(world().Find("GameRoot"), nullptr);
  StepFrame();
  EXPECT_EQ(journal.back(), "Game:LateUpdate") << "the new scene runs from the next frame";
}

}  // namespace
}  // namespace platform
