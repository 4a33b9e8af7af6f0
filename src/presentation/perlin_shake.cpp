/*
 * Adds a fading two-channel noise push to the object's local position; applied_ carries the push
 * from LateUpdate to the next Update, so PlayShake may restart the times without touching it.
 */
#include "presentation/perlin_shake.h"

#include <cmath>

#include "platform/engine/engine.h"

namespace {

// A lattice value in [−1, 1] from its index.
float Lattice(std::int64_t i, std::uint32_t seed) {
  auto h = static_cast<std::uint32_t>(i) * 0x9E3779B1u ^ seed * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  // The low 16 bits map onto the range: 0 gives −1 and 65535 gives 1.
  return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1;
}

}  // namespace

void PerlinShake::PlayShake() {
  left_ = duration;
  time_ = 0;
}

float PerlinShake::Noise(float t, std::uint32_t channel) const {
  const float floor = std::floor(t);
  const auto i = static_cast<std::int64_t>(floor);
  const float f = t - floor;
  const float smooth = f * f * (3 - 2 * f);
  return platform::Lerp(Lattice(i, seed + channel), Lattice(i + 1, seed + channel), smooth);
}

void PerlinShake::Update() {
  transform().localPosition -= applied_;
  applied_ = {};
}

void PerlinShake::LateUpdate() {
  if (left_ <= 0) return;
  const auto deltaTime = static_cast<float>(platform::Engine::Current().time().deltaTime);
  time_ += deltaTime;
  left_ -= deltaTime;
  if (left_ <= 0) return;
  // Linear fade: with the default 0.25 over 0.35 s, 0.07 s left gives 0.05.
  const float strength = amplitude * left_ / duration;
  const float t = time_ * frequency;
  applied_ = platform::Vec3{Noise(t, 1), Noise(t, 2), 0} * strength;
  transform().localPosition += applied_;
}
