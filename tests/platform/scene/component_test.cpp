/*
 * Pins down when the engine calls component callbacks: over an object's life, below inactive
 * parents, while a template is built, and when one component changes another in the middle of a
 * frame. Recorder components append "name:Callback" lines to a Journal, StepFrame advances the
 * world, and each test compares the journal with an exact sequence. The journal is usually cleared
 * between steps so that a comparison covers one step alone.
 */
#include "platform/scene/component.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "support/engine_harness.h"
#include "support/log_capture.h"
#include "support/recorder.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testsupport::Journal;
using testsupport::Recorder;

class ComponentTest : public testsupport::EngineTest {
 protected:
  Journal journal;
  // Kept apart from journal so that MidFrameTest can compare the victim's calls without the
  // actor's lines mixed in.
  Journal victimJournal;
};

TEST_F(ComponentTest, CallbacksFollowTheEngineOrderOverAnObjectsLife) {
  GameObject& object = GameObject::Create("Hero");
  Recorder& recorder = object.AddComponent<Recorder>(journal, "hero");
  EXPECT_THAT(journal, ElementsAre("hero:Awake", "hero:OnEnable"));

  journal.clear();
  // Start comes once, ahead of the first Update, so two frames give one Start and two pairs of
  // Update and LateUpdate.
  StepFrames(2);
  EXPECT_THAT(journal, ElementsAre("hero:Start", "hero:Update", "hero:LateUpdate", "hero:Update", "hero:LateUpdate"));

  journal.clear();
  object.SetActive(false);
  // This frame runs while the object is inactive and must add nothing. Activating the object again
  // repeats OnEnable but neither Awake nor Start.
  StepFrame();
  object.SetActive(true);
  StepFrame();
  EXPECT_THAT(journal, ElementsAre("hero:OnDisable", "hero:OnEnable", "hero:Update", "hero:LateUpdate"));

  journal.clear();
  // The Ref turns empty once its target is gone, so it can still be asked after the frame in which
  // the plain reference recorder becomes invalid.
  Ref<Recorder> ref = recorder;
  Destroy(object);
  EXPECT_TRUE(ref) << "a deferred destroy leaves the object alive until the end of the frame";
  StepFrame();
  EXPECT_THAT(journal, ElementsAre("hero:Update", "hero:LateUpdate", "hero:OnDisable", "hero:OnDestroy"));
  EXPECT_FALSE(ref);
}

TEST_F(ComponentTest, ComponentsWakeWhenTheirObjectIsFirstActiveInTheHierarchy) {
  GameObject& parent = GameObject::Create("Parent");
  parent.SetActive(false);
  GameObject& child = parent.AddChild("Child");
  child.AddComponent<Recorder>(journal, "child");
  Recorder& off = child.AddComponent<Recorder>(journal, "off");
  // Disabled before its object was ever active: activation still brings Awake, but OnEnable and
  // Start wait until the component itself is enabled.
  off.SetEnabled(false);
  EXPECT_THAT(journal, IsEmpty());

  parent.SetActive(true);
  EXPECT_THAT(journal, ElementsAre("child:Awake", "child:OnEnable", "off:Awake"));
  EXPECT_FALSE(off.isActiveAndEnabled());

  journal.clear();
  StepFrame();
  // OnEnable is recorded by this call, and Start follows in the next frame. There off:Start
  // precedes child:Update, because pending starts run before the updates, and both updates run
  // before the first LateUpdate.
  off.SetEnabled(true);
  StepFrame();
  EXPECT_THAT(journal, ElementsAre("child:Start", "child:Update", "child:LateUpdate", "off:OnEnable", "off:Start",
                                   "child:Update", "off:Update", "child:LateUpdate", "off:LateUpdate"));
}

TEST_F(ComponentTest, DestroyingAnObjectThatNeverWokeCallsNothing) {
  GameObject& object = GameObject::Create("Sleeper");
  object.SetActive(false);
  object.AddComponent<Recorder>(journal, "sleeper");
  // Teardown callbacks pair with waking: without an Awake there is no OnDisable and no OnDestroy.
  DestroyImmediate(object);
  StepFrame();
  EXPECT_THAT(journal, IsEmpty());
}

// Stores what Awake could see, so that a test can tell afterwards whether the subtree and its
// values were complete at that moment.
class Configured : public Component {
 public:
  int value = 0;
  // Starts at -1, which differs from both the default value 0 and the 7 set by the template. A
  // wrong result therefore shows whether Awake never ran or ran too early.
  int valueSeenInAwake = -1;
  bool childSeenInAwake = false;

 protected:
  void Awake() override {
    valueSeenInAwake = value;
    childSeenInAwake = gameObject().Find("Label") != nullptr;
  }
};

TEST_F(ComponentTest, TemplatesWakeOnceTheWholeSubtreeIsBuilt) {
  const Template dialog{"Dialog", [&](GameObject& root) {
                          // The value is assigned after AddComponent returns, so waking has to be
                          // held back until the builder is done. If Awake ran inside AddComponent,
                          // it would see 0 instead of 7.
                          root.AddComponent<Configured>().value = 7;
                          root.AddChild("Label").AddComponent<Recorder>(journal, "label");
                          GameObject& hidden = root.AddChild("Hidden");
                          // Inactive when the finished subtree wakes, so its Recorder contributes
                          // no line to the journal.
                          hidden.SetActive(false);
                          hidden.AddComponent<Recorder>(journal, "hidden");
                        }};
  GameObject& parent = GameObject::Create("Popups");
  Configured* copy = Instantiate<Configured>(dialog, &parent);

  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->valueSeenInAwake, 7) << "values set by the template are in place before Awake";
  EXPECT_TRUE(copy->childSeenInAwake);
  EXPECT_THAT(journal, ElementsAre("label:Awake", "label:OnEnable"));
  EXPECT_EQ(&copy->gameObject(), parent.Find("Dialog"));

  Configured* second = Instantiate<Configured>(dialog, &parent);
  EXPECT_NE(second, copy) << "every instantiation builds a fresh subtree";
  EXPECT_EQ(parent.childCount(), 2u);
}

TEST_F(ComponentTest, UpdateVisitsObjectsInTreeOrder) {
  // Components are added in the order A1a, A2, A1, A, unlike the tree order, so the expected
  // sequence can't come from the order of creation.
  GameObject& a = GameObject::Create("A");
  GameObject& a1 = a.AddChild("A1");
  a1.AddChild("A1a").AddComponent<Recorder>(journal, "A1a");
  GameObject& a2 = a.AddChild("A2");
  a2.AddComponent<Recorder>(journal, "A2");
  a1.AddComponent<Recorder>(journal, "A1");
  a.AddComponent<Recorder>(journal, "A");
  GameObject::Create("B").AddComponent<Recorder>(journal, "B");
  StepFrame();

  journal.clear();
  // Puts A2 ahead of A1. The walk is depth first with a parent before its children, which gives A,
  // A2, A1, A1a and then the next root, B.
  a2.SetAsFirstSibling();
  StepFrame();
  std::vector<std::string> updates;
  for (const std::string& line : journal)
    if (line.ends_with(":Update")) updates.push_back(line);
  EXPECT_THAT(updates, ElementsAre("A:Update", "A2:Update", "A1:Update", "A1a:Update", "B:Update"));
}

// What one component does to another that comes later in the same frame.
struct MidFrameCase {
  const char* name;
  // Receives the victim's journal too, so that components added by a case record into the same
  // list as the victim.
  std::function<void(GameObject& victim, Journal& journal)> act;
  std::vector<std::string> victimFrame;  // the victim's journal for that frame
};

// GoogleTest prints a parameter through this operator when it reports a case.
std::ostream& operator<<(std::ostream& out, const MidFrameCase& c) { return out << c.name; }

// ComponentTest is already a test fixture, so only the parameter interface is added here;
// TestWithParam would bring in a second testing::Test base.
class MidFrameTest : public ComponentTest, public testing::WithParamInterface<MidFrameCase> {};

TEST_P(MidFrameTest, LaterComponentsSeeTheChangeAtOnce) {
  // Created before the victim, so in tree order the actor's Update comes first and its change
  // lands before the victim's Update of the same frame.
  GameObject& actor = GameObject::Create("Actor");
  GameObject& victim = GameObject::Create("Victim");
  victim.AddComponent<Recorder>(victimJournal, "victim");
  bool acted = false;
  Recorder& trigger = actor.AddComponent<Recorder>(journal, "actor");
  // Gets both Start calls out of the way before the hook is set, so the measured frame holds only
  // the effects of the action.
  StepFrame();

  trigger.onUpdate = [&] {
    if (acted) return;
    acted = true;
    GetParam().act(victim, victimJournal);
  };
  victimJournal.clear();
  StepFrame();
  EXPECT_EQ(victimJournal, GetParam().victimFrame);
}

// Each case lists the victim's lines for the single frame in which the actor acts. Immediate
// destruction and deactivation suppress its Update, while a deferred destroy lets it finish the
// frame first. New components wake at once but get neither Start nor Update in that frame. The
// last argument turns the case name into the test name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MidFrameTest,
    testing::Values(
        MidFrameCase{"DestroyImmediate",
                     [](GameObject& victim, Journal&) { DestroyImmediate(victim); },
                     {"victim:OnDisable", "victim:OnDestroy"}},
        MidFrameCase{"Destroy",
                     [](GameObject& victim, Journal&) { Destroy(victim); },
                     {"victim:Update", "victim:LateUpdate", "victim:OnDisable", "victim:OnDestroy"}},
        MidFrameCase{"Deactivate", [](GameObject& victim, Journal&) { victim.SetActive(false); }, {"victim:OnDisable"}},
        MidFrameCase{"AddComponent",
                     [](GameObject& victim, Journal& journal) { victim.AddComponent<Recorder>(journal, "added"); },
                     {"added:Awake", "added:OnEnable", "victim:Update", "victim:LateUpdate"}},
        MidFrameCase{"CreateChild",
                     [](GameObject& victim, Journal& journal) {
                       victim.AddChild("Child").AddComponent<Recorder>(journal, "child");
                     },
                     {"child:Awake", "child:OnEnable", "victim:Update", "victim:LateUpdate"}}),
    [](const testing::TestParamInfo<MidFrameCase>& info) { return std::string(info.param.name); });

TEST_F(ComponentTest, ComponentsAddedDuringAFrameStartInTheNext) {
  GameObject& object = GameObject::Create("Spawner");
  Recorder& spawner = object.AddComponent<Recorder>(journal, "spawner");
  StepFrame();
  bool spawned = false;
  spawner.onUpdate = [&] {
    // exchange returns the old value, so the first Update passes and spawns, and later ones return
    // here.
    if (std::exchange(spawned, true)) return;
    object.AddChild("Spawned").AddComponent<Recorder>(journal, "spawned");
  };
  journal.clear();
  // In the first frame the spawned component wakes inside the spawner's Update but has no
  // LateUpdate, though that phase is still to come. Its Start opens the second frame, ahead of the
  // Updates.
  StepFrames(2);
  EXPECT_THAT(journal, ElementsAre("spawner:Update", "spawned:Awake", "spawned:OnEnable", "spawner:LateUpdate",
                                   "spawned:Start", "spawner:Update", "spawned:Update", "spawner:LateUpdate",
                                   "spawned:LateUpdate"));
}

// Fails in each Update, to show that its later sibling still runs.
class Thrower : public Component {
 protected:
  void Update() override { throw std::runtime_error("the sprite is missing"); }
};

TEST_F(ComponentTest, AnExceptionIsLoggedWithTheObjectPathAndTheFrameGoesOn) {
  testsupport::LogCapture log;
  GameObject& panel = GameObject::Create("Canvas").AddChild("Panel");
  panel.AddChild("Bad").AddComponent<Thrower>();
  panel.AddChild("Good").AddComponent<Recorder>(journal, "good");
  journal.clear();
  // Two frames log two errors, so a component that threw is called again in the next frame.
  StepFrames(2);

  // The message contains the object's path and the qualified type name. Renaming Thrower or moving
  // it to another namespace changes the expected text.
  EXPECT_TRUE(log.Has(LogLevel::Error, "Update of Canvas/Panel/Bad (platform::(anonymous namespace)::Thrower) failed: "
                                       "the sprite is missing"));
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_THAT(journal, ElementsAre("good:Start", "good:Update", "good:LateUpdate", "good:Update", "good:LateUpdate"));
}

// Destroys its own object while AddComponent is still waking it, so the reference AddComponent
// returns must not be used.
class SelfDestroyer : public Component {
 protected:
  void Awake() override { DestroyImmediate(gameObject()); }
};

TEST_F(ComponentTest, AnObjectMayDestroyItselfWhileWaking) {
  GameObject& parent = GameObject::Create("Parent");
  GameObject& doomed = parent.AddChild("Doomed");
  Ref<GameObject> ref = doomed;
  doomed.AddComponent<SelfDestroyer>();
  EXPECT_FALSE(ref);
  EXPECT_EQ(parent.childCount(), 0u);
  // Steps a frame after the destruction, so that anything the engine still held for the object
  // would be visited here.
  StepFrame();
}

}  // namespace
}  // namespace platform
