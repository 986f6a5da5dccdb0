/*
 * Drives a walker from one static switch: while isWalking is set, move() goes forward, otherwise
 * it eases towards endPos once stopShow() has been called. A subclass calls move() from its own
 * update and must fill animator and outfitSelectFx first, since the methods here dereference them
 * directly. The star counter is a routine that rewrites textStar frame by frame and reports its
 * end through the virtual SetValueStar.
 */
#include "catwalk/characters/character.hpp"

#include <algorithm>

#include "catwalk/ui/compact_number.hpp"
#include "engine/tween.hpp"

namespace {
// The comma expression registers the reset during static initialisation and yields true, so a
// constant can hold the result.
const bool kWalkingReset = (eng::registerStaticReset([] { Character::isWalking = false; }), true);
}

Character::Character() { (void)kWalkingReset; }

void Character::ChangeSkin(int id) {
  for (auto& skin : modelSkin) {
    if (skin) skin->setActive(false);
  }
  if (id < 0 || id >= int(modelSkin.size())) {
    eng::log().error(className() + ": modelSkin has no index " + std::to_string(id) + ", showing skin 0");
    id = 0;
    // Without skins there is no index 0 to fall back to either.
    if (modelSkin.empty()) return;
  }
  modelSkin[std::size_t(id)]->setActive(true);
}

void Character::PlayAnimIdle() { animator->setBool("runDefault", false); }

void Character::enableRunAnimation() {
  ChangeSpeedRunAnimator(1.1f);
  animator->setBool("runDefault", true);
}

void Character::ChangeSpeedRunAnimator(float speed) { animator->setFloat("time", speed); }

void Character::startWalking() { isWalking = true; }
void Character::stopWalking() { isWalking = false; }

void Character::move() {
  const float dt = eng::current().time().delta();
  if (isWalking) {
    transform().translate(eng::Vec3::forward() * (movementSpeed * dt), eng::Space::Self);
  } else if (isGoingToEndPos) {
    // A share of the remaining gap, so the steps shrink as the gap closes: speed 3 and dt 0.02
    // give 3 % of it per frame.
    const eng::Vec3 step = (endPos - transform().position()) * (dt * movementSpeed * 0.5f);
    transform().translate(step, eng::Space::Self);
    animator->setTrigger("Grading");
  }
}

void Character::startShowPos() { animator->setTrigger("Grading"); }

void Character::FadeName() {
  eng::Text& label = *textName;
  eng::tw::to<float>(label, [&label] { return label.alpha(); }, [&label](float a) { label.setAlpha(a); }, 0.f, 0.5f)
      .delay(1.f);
}

void Character::PlayFxOutfitSelect() { outfitSelectFx->play(); }

void Character::ShowCoutStar(int value) {
  eng::log().error("Number Star " + std::to_string(value));
  objShowStar->setActive(true);
  startRoutine(ShowTextStar(0.f, float(value), 1.2f));
}

eng::Routine Character::ShowTextStar(float from, float to, float time) {
  co_await eng::wait::seconds(1.5);
  starCountProgress = 0;
  starCountRate = time > 0 ? 1.f / time : 0.f;
  for (;;) {
    // Tested before the advance, so the clamped end value is on screen for a frame before
    // SetValueStar receives it.
    if (starCountProgress >= 1.f) {
      SetValueStar(int(to));
      co_return;
    }
    // A zero duration shows the end value at once.
    starCountProgress += time > 0 ? eng::current().time().delta() * starCountRate : 1.f;
    // The cast drops the fraction: counting from 0 to 25, half way shows 12.
    const float value = float(int(from + (to - from) * std::clamp(starCountProgress, 0.f, 1.f)));
    shownStarValue = value;
    textStar->text = compactNumberText((long long)value);
    co_await eng::wait::nextFrame();
  }
}

void Character::HideCountStar() { objShowStar->setActive(false); }

void Character::SetValueStar(int /*value*/) {}
