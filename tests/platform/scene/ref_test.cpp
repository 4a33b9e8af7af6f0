/*
 * Checks that a Ref follows its target's lifetime: it reads the object while it lives, turns empty
 * on destruction, throws when an empty one is dereferenced, and stays empty even if memory is
 * reused or the whole engine is gone.
 */
#include "platform/scene/ref.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/engine/engine.h"
#include "support/engine_harness.h"

namespace platform {
namespace {

class Marker : public Component {};

class RefTest : public testsupport::EngineTest {};

TEST_F(RefTest, ReadsItsTargetUntilTheTargetIsDestroyed) {
  GameObject& object = GameObject::Create("Target");
  Marker& marker = object.AddComponent<Marker>();
  Ref<GameObject> toObject = object;
  Ref<Marker> toMarker = marker;
  // Converts to a Ref of the base class, which must still empty together with the derived one.
  Ref<Component> asBase = toMarker;

  EXPECT_EQ(toObject.get(), &object);
  EXPECT_EQ(asBase.get(), &marker);
  DestroyImmediate(object);
  EXPECT_FALSE(toObject);
  EXPECT_FALSE(toMarker) << "destroying an object destroys its components";
  EXPECT_FALSE(asBase);
  EXPECT_EQ(toMarker, nullptr);
}

TEST_F(RefTest, StaysEmptyWhenTheSlotIsReused) {
  Ref<GameObject> stale = GameObject::Create("Old");
  DestroyImmediate(*stale.get());
  StepFrame();  // the memory goes at the end of the frame
  // Several new objects give the freed slot a chance to be taken again. A Ref that compared only
  // addresses could then seem alive.
  for (int i = 0; i < 8; ++i) GameObject::Create("New" + std::to_string(i));
  EXPECT_FALSE(stale);
}

TEST_F(RefTest, ReachingThroughAnEmptyRefThrows) {
  Ref<GameObject> ref = GameObject::Create("Gone");
  DestroyImmediate(*ref);
  EXPECT_THROW(ref->name(), std::runtime_error);
  Ref<GameObject> none;
  EXPECT_THROW(*none, std::runtime_error);
}

TEST(RefOutsideEngineTest, OutlivesTheEngineOfItsTarget) {
  // Declared outside the inner block so that it is still there after the engine has been
  // destroyed.
  Ref<GameObject> ref;
  {
    auto clock = std::make_unique<ManualClock>();
    Engine engine(std::move(clock), std::make_unique<ManualWallClock>());
    ref = GameObject::Create("Short-lived");
    EXPECT_TRUE(ref);
  }
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace platform
