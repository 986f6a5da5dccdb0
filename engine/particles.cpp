/*
 * Simulates particle bursts as plain data. A system registers itself with Particles when enabled
 * and empties its entry when disabled; in the tween phase the registry advances the active ones by
 * the scaled frame time. Each step first ages and moves the particles already out, then opens the
 * bursts that have come due. play() resets the clock and the burst count together, because
 * simulate() works out the bursts due from one and compares them with the other.
 */
#include "engine/particles.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr long kMaxBurstsPerStep = 100;  // a stalled frame does not flood the list
}

void ParticleSystem::play() {
  playing_ = true;
  elapsed_ = 0;
  bursts_ = 0;
  burst();
}

void ParticleSystem::stop(ParticleStop how) {
  playing_ = false;
  elapsed_ = 0;
  if (how == ParticleStop::StopEmittingAndClear) particles_.clear();
}

float ParticleSystem::time() const {
  if (duration <= 0) return 0;
  if (loop) return float(std::fmod(elapsed_, double(duration)));
  return float(std::min(elapsed_, double(duration)));
}

Vec3 ParticleSystem::randomDirection(Random& random) {
  // Uniform over the sphere: height uniform in [-1, 1], angle uniform around the up axis.
  float y = shape == ParticleShape::Hemisphere ? random.range(0.f, 1.f) : random.range(-1.f, 1.f);
  float angle = random.range(0.f, 2 * kPi);
  float r = std::sqrt(std::max(0.f, 1 - y * y));
  return transform().rotation() * Vec3{r * std::cos(angle), y, r * std::sin(angle)};
}

void ParticleSystem::burst() {
  ++bursts_;
  Random& random = current().random();
  const Vec3 origin = transform().position();
  const int n = std::max(0, emissionCount);
  particles_.reserve(particles_.size() + std::size_t(n));
  for (int i = 0; i < n; ++i) {
    Vec3 dir = randomDirection(random);
    // The cube root spreads spawn points evenly through the ball: a value of 0.125 gives half the
    // radius, and that inner ball holds an eighth of the volume.
    float reach = shapeRadius * std::cbrt(random.value());
    float life = startLifetime;
    if (lifetimeJitter > 0) life *= 1 - std::clamp(lifetimeJitter, 0.f, 1.f) * random.value();
    // Moving out from the centre through the spawn point, as a burst does.
    particles_.push_back({origin + dir * reach, dir * startSpeed, startColor, startSize, 0, life});
  }
}

void ParticleSystem::simulate(float dt) {
  // Written as a negation so that a NaN step is turned away too.
  if (!(dt > 0)) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    if (endColor && p.lifetime > 0) p.color = lerp(startColor, *endColor, std::min(1.f, p.age / p.lifetime));
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  // A stopped system gets this far, so particles already out still move, fade and expire.
  if (!playing_) return;
  elapsed_ += dt;
  if (loop) {
    if (duration <= 0) return;
    // With duration 2 and 4.5 seconds elapsed, floor(2.25) + 1 = 3 bursts are due: those at 0, 2
    // and 4.
    long due = long(std::floor(elapsed_ / double(duration))) + 1;  // bursts opened by now, the first at 0
    // Bursts over the cap count as opened, so they are dropped for good and not made up in later
    // steps.
    if (due - bursts_ > kMaxBurstsPerStep) bursts_ = due - kMaxBurstsPerStep;
    while (bursts_ < due) burst();
  } else if (elapsed_ >= double(duration) + double(startLifetime)) {
    playing_ = false;
  }
}

void ParticleSystem::onEnable() {
  registry_ = &current().subsystem<Particles>();
  registry_->list_.emplace_back(*this);
  if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
  if (registry_) {
    for (auto& r : registry_->list_) {
      // Only emptied, so no other entry changes its index; run() erases it on its next tween pass.
      if (r.get() == this) r.reset();
    }
    registry_->dirty_ = true;
    registry_ = nullptr;
  }
  // A hidden effect ends with its object; shown again it starts afresh.
  playing_ = false;
  elapsed_ = 0;
  particles_.clear();
}

void Particles::run(Phase phase) {
  if (phase != Phase::Tweens) return;
  if (dirty_) {
    std::erase_if(list_, [](const Ref<ParticleSystem>& r) { return !r.alive(); });
    dirty_ = false;
  }
  const float dt = engine_.time().delta();
  if (!(dt > 0)) return;  // time scale 0 freezes every effect
  const std::size_t n = list_.size();
  for (std::size_t i = 0; i < n; ++i) {
    ParticleSystem* s = list_[i].get();
    if (s && s->isActiveAndEnabled()) s->simulate(dt);
  }
}

}  // namespace eng
