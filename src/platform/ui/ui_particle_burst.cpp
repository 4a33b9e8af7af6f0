/*
 * Throws child images from a pivot and moves them by formula rather than step by step: each Update
 * adds to one elapsed time, and Advance works out every live particle's state from it and copies
 * that onto the quad of the same index. Play has to come first, since it sizes the particle list
 * that Advance walks. The images are held by Ref and tested before use, so an empty entry is
 * passed over until the next Play fills it.
 */
#include "platform/ui/ui_particle_burst.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/engine/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_object.h"

namespace platform {
namespace {

// What one launch of a particle draws, each from its own stream.
enum Channel : std::uint64_t { kAngle, kSpeed, kSpin, kTurn, kColour };

// One SplitMix64 step, so that neighbouring keys, such as those of particles 3 and 4, give
// unrelated numbers.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

// A number in [0, 1) from the seed, the particle, its launch and the channel
// alone: no generator state, so no frame pattern can change what is drawn.
float Draw(std::uint32_t seed, std::size_t index, std::uint64_t cycle, Channel channel) {
  // The index sits above the 32-bit seed, and the channel fills the low eight bits under the
  // launch number: launch 2 with channel 3 gives 515, which no other pair shares.
  const std::uint64_t key = Mix(Mix(seed ^ (static_cast<std::uint64_t>(index) << 32)) ^ (cycle << 8 | channel));
  // Keeps the top 24 bits, as many as a float holds exactly, so the quotient never rounds up to 1.
  return static_cast<float>(key >> 40) / static_cast<float>(1 << 24);
}

Color Blend(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

double UIParticleBurst::duration() const {
  // With 4 particles over 2 s and a lifetime of 1 s, the last leaves at 1.5 s and the burst lasts
  // 2.5 s. Taking a count below 1 as 1 avoids a division by zero.
  const int n = std::max(settings.count, 1);
  return static_cast<double>(settings.emitDuration) * (n - 1) / n + settings.lifetime;
}

void UIParticleBurst::Play() {
  EnsureQuads();
  Hide();  // quads beyond a lowered count too
  elapsed_ = 0;
  playing_ = true;
  // Shows the first state at once instead of waiting for an Update; a burst of zero duration
  // without loop ends right here, end action included.
  Advance(0);
}

void UIParticleBurst::Stop() {
  playing_ = false;
  Hide();
}

void UIParticleBurst::OnEnable() {
  if (settings.playOnEnable) Play();
}

void UIParticleBurst::Update() {
  if (!playing_) return;
  const Time& time = Engine::Current().time();
  Advance(settings.unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
}

void UIParticleBurst::EnsureQuads() {
  const auto wanted = static_cast<std::size_t>(std::max(settings.count, 0));
  // The particle list follows the count both ways, but the quad list only grows, so spare quads
  // are kept for a later, higher count.
  particles_.resize(wanted);
  if (quads_.size() < wanted) quads_.resize(wanted);
  const Vec2 pivot = gameObject().EnsureRectTransform().pivot;
  for (std::size_t i = 0; i < wanted; ++i) {
    if (quads_[i]) {
      quads_[i]->sprite = settings.sprite;  // the settings may have changed since
      continue;
    }
    GameObject& quad = CreateUiObject(gameObject(), "Particle " + std::to_string(i),
                                      {.anchorMin = pivot, .anchorMax = pivot, .sizeDelta = settings.size});
    Image& image = quad.AddComponent<Image>();
    image.sprite = settings.sprite;
    image.raycastTarget = false;
    image.SetEnabled(false);
    quads_[i] = &image;
  }
}

void UIParticleBurst::Advance(double seconds) {
  const ParticleBurstSettings& s = settings;
  elapsed_ += seconds;
  if (!s.loop && elapsed_ >= duration()) {
    End();
    return;
  }
  // The lower bound keeps a zero lifetime from dividing by zero below.
  const double life = std::max(s.lifetime, 1e-3F);
  const std::size_t n = particles_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Particle& p = particles_[i];
    const double leftAt = static_cast<double>(s.emitDuration) * static_cast<double>(i) / static_cast<double>(n);
    const double sinceLeaving = elapsed_ - leftAt;
    // Whole lives since leaving: with a life of 1 s, 2.25 s gives launch 2 at age 0.25 s.
    const double cycles = std::floor(sinceLeaving / life);
    p.alive = sinceLeaving >= 0 && (s.loop || cycles < 1);
    if (!p.alive) {
      if (i < quads_.size() && quads_[i]) quads_[i]->SetEnabled(false);
      continue;
    }
    const auto cycle = static_cast<std::uint64_t>(cycles);
    const auto age = static_cast<float>(sinceLeaving - cycles * life);
    const float share = age / static_cast<float>(life);
    const float degrees = s.direction + (Draw(s.seed, i, cycle, kAngle) - 0.5F) * s.spread;
    const float angle = degrees * std::numbers::pi_v<float> / 180;
    const float speed = Lerp(s.minSpeed, s.maxSpeed, Draw(s.seed, i, cycle, kSpeed));
    const Vec2 velocity{speed * std::cos(angle), speed * std::sin(angle)};
    const float spin = Lerp(s.minSpin, s.maxSpin, Draw(s.seed, i, cycle, kSpin));
    // Position under constant acceleration taken straight from the age, so long frames add no
    // error.
    p.position = velocity * age + s.gravity * (0.5F * age * age);
    p.rotation = Draw(s.seed, i, cycle, kTurn) * 360 + spin * age;
    p.scale = Lerp(1.0F, s.endScale, share);
    Color base = Color::White();
    if (!s.palette.empty()) {
      const auto pick = static_cast<std::size_t>(Draw(s.seed, i, cycle, kColour) * static_cast<float>(s.palette.size()));
      base = s.palette[std::min(pick, s.palette.size() - 1)];
    }
    p.color = Times(base, Blend(s.startColor, s.endColor, share));
    Show(i);
  }
}

void UIParticleBurst::Show(std::size_t index) {
  if (index >= quads_.size() || !quads_[index]) return;
  Image& image = *quads_[index];
  const Particle& p = particles_[index];
  RectTransform& rt = *image.rectTransform();
  rt.anchoredPosition = p.position;
  rt.localRotation = Quat::Euler({0, 0, p.rotation});
  rt.sizeDelta = settings.size * p.scale;
  image.color = p.color;
  image.SetEnabled(true);
}

void UIParticleBurst::Hide() {
  for (Particle& p : particles_) p.alive = false;
  for (const Ref<Image>& quad : quads_)
    if (quad) quad->SetEnabled(false);
}

void UIParticleBurst::End() {
  // Cleared before the end action, so no later Update advances a burst whose object stays active.
  playing_ = false;
  Hide();
  switch (settings.endAction) {
    case BurstEnd::Destroy:
      platform::Destroy(gameObject());
      break;
    case BurstEnd::Deactivate:
      gameObject().SetActive(false);
      break;
    case BurstEnd::Stop:
      break;
  }
}

}  // namespace platform
