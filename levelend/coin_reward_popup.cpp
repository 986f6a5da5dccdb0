/*
 * Turns the segment the hand touches into a stored reward, then plays a coin burst and reveals the
 * amount. onTriggerEnter writes the value under kRewardKey, GetTheReward starts the burst through
 * the static CoinReward instance, and CountDollars reads the key back. CoinReward::start has to
 * run before GetTheReward, because it publishes that instance and records the layout each burst
 * begins from.
 */
#include "levelend/coin_reward_popup.hpp"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "engine/physics.hpp"
#include "engine/tween.hpp"
#include "levelend/fly_in_effect.hpp"

namespace {
const bool kResetRegistered = (eng::registerStaticReset([] { CoinReward::CoinRewardInstance = nullptr; }), true);
}

float ParseSegmentValue(std::string_view name) {
  float value = 0;
  const char* end = name.data() + name.size();
  auto [ptr, ec] = std::from_chars(name.data(), end, value);
  // from_chars stops at the first character it cannot use, so "2x" yields 2 with ptr short of the
  // end and is rejected. It also accepts "inf" and "nan", which the finite check refuses.
  if (name.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
    throw std::invalid_argument("rewardSystem: the segment name \"" + std::string(name) + "\" is not a number");
  }
  return value;
}

std::string PlainNumberText(float value) {
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return std::string(buf, ptr);
}

void rewardSystem::start() { handAnim = gameObject().getComponent<eng::Animator>(); }

void rewardSystem::onTriggerEnter(eng::Collider& other) {
  if (!other.gameObject().compareTag(kSegmentTag)) return;
  // A segment named "1.5" gives 1.5 × 500 = 750, shown as "750".
  const float value = ParseSegmentValue(other.gameObject().name) * 500.f;
  rewardToShow->text = PlainNumberText(value);
  // Parsed back from the label, so the stored number is the one on display.
  eng::current().settings().setFloat(kRewardKey, ParseSegmentValue(rewardToShow->text));
}

void rewardSystem::GetTheReward() {
  CoinReward::CoinRewardInstance->CountCoins();
  handAnim->setEnabled(false);
}

void CoinReward::start() {
  if (coinsAmount == 0) coinsAmount = 10;
  // Clamping at zero keeps a negative amount from becoming a huge unsigned size.
  initialPos.assign(std::size_t(std::max(coinsAmount, 0)), {});
  initialRotation.assign(std::size_t(std::max(coinsAmount, 0)), eng::Quat::identity());
  const auto& children = pileOfCoins->transform().children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    // With coinsAmount 10 and twelve children, the last two are reported here and left out of the
    // burst.
    if (i >= initialPos.size()) {
      eng::log().error("CoinReward: initialPos has no index " + std::to_string(i) + " (coinsAmount " +
                       std::to_string(coinsAmount) + "); that coin stays where it is");
      continue;
    }
    initialPos[i] = levelend_detail::rectOf(children[i]->gameObject()).anchoredPosition;
    initialRotation[i] = children[i]->localRotation();
  }
  CoinRewardInstance = this;
}

void CoinReward::CountCoins() {
  pileOfCoins->setActive(true);
  eng::Transform& icon = counter->transform().parent()->child(0);
  const auto children = pileOfCoins->transform().children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (i >= initialPos.size()) continue;  // reported when the layout was recorded
    eng::RectTransform& coin = levelend_detail::rectOf(children[i]->gameObject());
    // Each coin starts 0.1 after the one before: coin 3 pops up at 0.3, flies at 0.8 and shrinks
    // at 1.8.
    const float d = 0.1f * float(i);
    // A finished burst leaves the coin at the target with scale zero, so a replay needs the
    // recorded position and rotation back.
    coin.anchoredPosition = initialPos[i];
    coin.setLocalRotation(initialRotation[i]);
    eng::tw::scale(coin, 1.f, 0.3f).delay(d).ease(eng::Ease::OutBack);
    eng::tw::anchorPos(coin, {400, 840}, 0.8f).delay(d + 0.5f).ease(eng::Ease::InBack);
    eng::tw::rotate(coin, eng::Vec3::zero(), 0.5f).delay(d + 0.5f).ease(eng::Ease::Flash);
    eng::tw::scale(coin, 0.f, 0.3f).delay(d + 1.5f).ease(eng::Ease::OutBack);
    eng::tw::scale(icon, 1.1f, 0.1f).delay(1.2f).loops(10, eng::LoopType::Yoyo).ease(eng::Ease::InOutSine);
  }
  startRoutine(CountDollars());
}

eng::Routine CoinReward::CountDollars() {
  co_await eng::wait::realSeconds(2);
  // The default of 0 makes the counter show "0" when no segment has stored a reward.
  counter->text = PlainNumberText(eng::current().settings().getFloat(rewardSystem::kRewardKey, 0));
}
