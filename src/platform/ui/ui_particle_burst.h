#pragma once
// UIParticleBurst: a small burst of quads (images) thrown from the pivot of
// its UI object: coin bursts, confetti fountains, the cell-collection sparkle.
//
// - Play makes `count` child quads once (the only allocations) and starts
//   them; every frame after that only writes their place, turn, size and
//   colour. The fields named here are those of ParticleBurstSettings.
// - Particle i leaves at i / count × emitDuration. Its angle, speed, spin,
//   first turn and palette colour are drawn from (seed, i, cycle) alone, and
//   its state is a function of its age: a burst looks the same at a moment
//   however the frames fell, and two bursts with one seed are alike.
// - Motion: velocity from `direction` (degrees counter-clockwise from the
//   canvas's right, so 90 is up) within ±spread/2, gravity in canvas units
//   per second²; colour is the palette colour times startColor blended to
//   endColor over the particle's life; size blends to size × endScale.
// - Without `loop`, the burst ends once its last particle has lived its
//   lifetime: the quads hide and `endAction` runs (destroy its object by
//   default). With `loop`, a particle that dies leaves again (next cycle).

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/color.h"
#include "platform/ui/sprite.h"

namespace platform {

class Image;

enum class BurstEnd {
  Destroy,     // the burst's object goes (a one-off copy)
  Deactivate,  // the object is deactivated (a pooled copy goes back to its pool)
  Stop,        // the object stays as it is, ready to play again
};

// Valid as they are: 20 white quads of 24 units thrown all round for a second.
struct ParticleBurstSettings {
  int count = 20;
  std::uint32_t seed = 1;
  float direction = 90;
  float spread = 360;
  float minSpeed = 300;
  float maxSpeed = 600;
  Vec2 gravity{0, -900};
  float minSpin = -360;  // degrees per second
  float maxSpin = 360;
  float lifetime = 1;      // seconds each particle lives
  float emitDuration = 0;  // seconds over which the particles leave
  Vec2 size{24, 24};
  float endScale = 1;
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0);
  std::vector<Color> palette{};  // each particle takes one; empty: white
  Sprite sprite{};               // none: plain quads
  bool loop = false;
  bool unscaledTime = false;
  bool playOnEnable = true;
  BurstEnd endAction = BurstEnd::Destroy;
};

class UIParticleBurst : public Component {
 public:
  struct Particle {
    Vec2 position;        // from the burst's pivot, canvas units
    float rotation = 0;   // degrees
    float scale = 1;      // of `size`
    Color color;
    bool alive = false;   // left and not yet dead
  };

  UIParticleBurst() = default;
  explicit UIParticleBurst(ParticleBurstSettings settings) : settings(std::move(settings)) {}

  ParticleBurstSettings settings;

  // From the start, whether it was playing or not.
  void Play();
  // Hides the quads at once; no end action.
  void Stop();
  bool isPlaying() const { return playing_; }
  // Seconds since Play.
  double elapsed() const { return elapsed_; }
  // Seconds from Play until the last particle dies (without `loop`).
  double duration() const;
  const std::vector<Particle>& particles() const { return particles_; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void EnsureQuads();
  void Advance(double seconds);
  void Show(std::size_t index);
  void Hide();
  void End();

  std::vector<Particle> particles_;
  std::vector<Ref<Image>> quads_;
  double elapsed_ = 0;
  bool playing_ = false;
};

}  // namespace platform
