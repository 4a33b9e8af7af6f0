/*
 * Runs seeded particle bursts in a test engine and checks that they repeat at different frame
 * rates, that their quad images mirror the particles, and that the end action is carried out. A
 * template builds the burst with 12 particles, a lifetime of 0.8 s and an emission time of 0.3 s.
 * Tests instantiate it, step the engine and read the particle list. The last particle leaves at
 * 0.3 * 11 / 12 = 0.275 s, so a single run takes 1.075 s.
 */
#include "platform/ui/ui_particle_burst.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/template.h"
#include "platform/ui/image.h"
#include "support/engine_harness.h"

namespace platform {
namespace {

using Particles = std::vector<UIParticleBurst::Particle>;

Template BurstTemplate(std::uint32_t seed, bool loop = false, BurstEnd end = BurstEnd::Destroy) {
  return {.name = "Burst",
          .build =
              [=](GameObject& root) {
                root.AddComponent<UIParticleBurst>(ParticleBurstSettings{
                    .count = 12,
                    .seed = seed,
                    .lifetime = 0.8F,
                    .emitDuration = 0.3F,
                    .palette = {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}},
                    .loop = loop,
                    .endAction = end});
              },
          .kind = TransformKind::Rect};
}

// The particles half a second into a burst, in an engine of its own at this frame rate.
Particles HalfASecondIn(double framesPerSecond, std::uint32_t seed) {
  // Has to exist before Instantiate, which is given no engine. The particles are returned as a
  // copy, because the engine ends with this function.
  testsupport::EngineHarness harness(framesPerSecond);
  auto& burst = *Instantiate<UIParticleBurst>(BurstTemplate(seed));
  harness.StepSeconds(0.5);
  return burst.particles();
}

void ExpectAlike(const Particles& a, const Particles& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].alive, b[i].alive) << i;
    // Steps of different length add up with small rounding differences, so movement gets a
    // tolerance. Alive flags and colour must match exactly, and red is the channel that tells the
    // two palette colours apart here.
    EXPECT_NEAR(a[i].position.x, b[i].position.x, 1e-2) << i;
    EXPECT_NEAR(a[i].position.y, b[i].position.y, 1e-2) << i;
    EXPECT_NEAR(a[i].rotation, b[i].rotation, 1e-2) << i;
    EXPECT_EQ(a[i].color.r, b[i].color.r) << i;
  }
}

TEST(UIParticleBurstTest, ASeedGivesTheSameBurstHoweverTheFramesFall) {
  const Particles at60 = HalfASecondIn(60, 7);
  ExpectAlike(at60, HalfASecondIn(60, 7));
  // Half a second is 12 frames at 24 per second, against 30 at 60.
  ExpectAlike(at60, HalfASecondIn(24, 7));
  const Particles other = HalfASecondIn(60, 8);
  EXPECT_NE(at60.front().position, other.front().position);
  int alive = 0;
  for (const auto& particle : at60) alive += particle.alive ? 1 : 0;
  EXPECT_EQ(alive, 12) << "every particle has left within 0.3 s and none dies before 0.8 s";
}

class UIParticleBurstEndTest : public testsupport::EngineTest {};

TEST_F(UIParticleBurstEndTest, ItsQuadsFollowTheParticles) {
  auto& burst = *Instantiate<UIParticleBurst>(BurstTemplate(3));
  // Before the last particle leaves at 0.275 s, so the check covers a hidden quad as well as
  // visible ones.
  StepSeconds(0.2);
  // The quads are children in particle order, and the loop indexes both by i.
  ASSERT_EQ(burst.gameObject().childCount(), 12U);
  for (std::size_t i = 0; i < 12; ++i) {
    const auto& quad = *burst.gameObject().GetChild(i).GetComponent<Image>();
    EXPECT_EQ(quad.enabled(), burst.particles()[i].alive) << i;
    if (quad.enabled()) {
      EXPECT_EQ(quad.rectTransform()->anchoredPosition, burst.particles()[i].position) << i;
    }
  }
}

TEST_F(UIParticleBurstEndTest, EndsItselfOnceItsLastParticleHasLived) {
  auto& burst = *Instantiate<UIParticleBurst>(BurstTemplate(3));
  // The plain reference dangles once the burst destroys itself. The Ref turns false instead, so
  // the final check must go through it.
  const Ref<UIParticleBurst> kept = &burst;
  EXPECT_NEAR(burst.duration(), 0.3 * 11 / 12 + 0.8, 1e-6);
  // Steps to 1.025 s, just short of the end. The next 0.1 s passes it.
  StepSeconds(burst.duration() - 0.05);
  EXPECT_TRUE(kept && kept->isPlaying());
  StepSeconds(0.1);
  EXPECT_FALSE(kept);
}

TEST_F(UIParticleBurstEndTest, AsAskedItDeactivatesStopsOrLoops) {
  auto& pooled = *Instantiate<UIParticleBurst>(BurstTemplate(3, false, BurstEnd::Deactivate));
  auto& stays = *Instantiate<UIParticleBurst>(BurstTemplate(3, false, BurstEnd::Stop));
  // Keeps the default end action, Destroy, yet must still be playing after three durations,
  // because a looping burst doesn't reach its end.
  auto& looping = *Instantiate<UIParticleBurst>(BurstTemplate(3, true));
  StepSeconds(3 * looping.duration());
  EXPECT_FALSE(pooled.gameObject().activeSelf());
  EXPECT_TRUE(stays.gameObject().activeSelf());
  EXPECT_FALSE(stays.isPlaying());
  EXPECT_FALSE(stays.gameObject().GetChild(0).GetComponent<Image>()->enabled()) << "its quads are hidden";
  EXPECT_TRUE(looping.isPlaying());
  for (const auto& particle : looping.particles()) EXPECT_TRUE(particle.alive);

  // Enabling restarts the burst at once, without a frame in between, so a pooled object can be
  // used again.
  pooled.gameObject().SetActive(true);
  EXPECT_TRUE(pooled.isPlaying()) << "it plays again each time it is enabled";
}

}  // namespace
}  // namespace platform
