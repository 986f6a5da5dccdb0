#pragma once
// Burst particle effects simulated as plain data on scaled time; the renderer draws each particle
// as a dot or a quad from particles().
#include <optional>
#include <vector>

#include "engine/engine.hpp"

namespace eng {

class Particles;

struct Particle {
  Vec3 position;  // world space
  Vec3 velocity;  // world units per second
  Color color;
  float size = 0;  // world units across
  float age = 0;   // seconds since emitted
  float lifetime = 0;
};

enum class ParticleShape {
  Sphere,      // positions inside a ball, directions all round
  Hemisphere,  // as Sphere, but only towards the object's up side
};

enum class ParticleStop { StopEmitting, StopEmittingAndClear };

class ParticleSystem final : public Component {
public:
  float duration = 1;         // seconds of one cycle; a burst opens every cycle
  float startLifetime = 1;    // seconds a particle lives at most
  float lifetimeJitter = 0;   // 0 … 1: a particle lives between (1 - jitter) and 1 times startLifetime
  bool loop = false;
  bool playOnAwake = true;    // plays whenever the object becomes active
  Color startColor = Color::white();
  std::optional<Color> endColor;  // faded towards over each particle's life
  float startSize = 0.1f;
  float startSpeed = 1;
  float gravity = 0;          // world units per second squared, pulling towards -y
  int emissionCount = 10;     // particles per burst
  ParticleShape shape = ParticleShape::Sphere;
  float shapeRadius = 0;

  // (Re)starts the cycle at time 0 with a burst now; particles already alive live on.
  void play();
  void stop(ParticleStop how = ParticleStop::StopEmitting);
  void clear() { particles_.clear(); }
  // Non-looping: from play until duration + startLifetime have passed; looping: until stopped.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && (loop || elapsed_ < duration); }
  // Playing or with live particles.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  // Position in the cycle: wraps at duration when looping, stops there otherwise.
  float time() const;
  const std::vector<Particle>& particles() const { return particles_; }

  // Moves the simulation on by dt seconds; called by Particles.
  void simulate(float dt);

  void onEnable() override;
  void onDisable() override;

private:
  void burst();
  Vec3 randomDirection(Random& random);

  std::vector<Particle> particles_;
  bool playing_ = false;
  double elapsed_ = 0;  // seconds since play
  long bursts_ = 0;     // bursts opened since play
  Particles* registry_ = nullptr;
};

// Advances every enabled particle system in the tween phase on scaled time.
class Particles final : public Subsystem {
public:
  explicit Particles(Engine& engine) : engine_(engine) {}
  void run(Phase phase) override;
  // The enabled systems, as registered (an entry can be dead until the next step drops it).
  const std::vector<Ref<ParticleSystem>>& systems() const { return list_; }

private:
  friend class ParticleSystem;
  Engine& engine_;
  std::vector<Ref<ParticleSystem>> list_;
  bool dirty_ = false;
};

}  // namespace eng
