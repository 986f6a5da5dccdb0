/*
 * Plays a list of scripted steps against the running game, one call after each frame. The text is
 * split once into verb and argument pairs, and an index marks the step being waited for. Each call
 * tries that step and moves the index on only when the step reports that it is done, so a step
 * that cannot be done yet is simply tried again after the next frame. Taps go in through the
 * engine's pointer input at the button's centre, while the other checks read live objects.
 */
#include "app/test_script.hpp"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "core/coin_manager.hpp"
#include "core/coins_in_flight.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "catwalk/level/level_manager.hpp"
#include "catwalk/picker/combine_ui_controller.hpp"
#include "catwalk/ui/ui_manager.hpp"
#include "levelend/currency_eff_ui.hpp"
#include "levelend/end_panel.hpp"

namespace app {

TestScript TestScript::fromEnvironment() {
  const char* text = std::getenv("CATWALK_TEST_SCRIPT");
  return TestScript(text ? text : "");
}

// "tap:Play; dress" becomes {tap, Play} and {dress, empty}. Spaces are trimmed at the ends of a
// step only, and empty steps are dropped. The split is at the first colon, so an argument may hold
// further colons but never a semicolon.
TestScript::TestScript(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(';', at);
    if (end == std::string::npos) end = text.size();
    std::string step = text.substr(at, end - at);
    at = end + 1;
    while (!step.empty() && step.front() == ' ') step.erase(step.begin());
    while (!step.empty() && step.back() == ' ') step.pop_back();
    if (step.empty()) continue;
    const std::size_t colon = step.find(':');
    steps_.push_back({step.substr(0, colon), colon == std::string::npos ? "" : step.substr(colon + 1)});
  }
}

std::string TestScript::waitingFor() const {
  if (done()) return "";
  const Step& s = steps_[next_];
  return s.arg.empty() ? s.verb : s.verb + ":" + s.arg;
}

namespace {

// True means that the press and release were sent, not that the button was clicked; something may
// still keep the tap from reaching it.
bool tap(eng::Engine& engine, eng::Button& b) {
  if (!b.interactable || !b.gameObject().activeInHierarchy()) return false;
  auto* rect = dynamic_cast<eng::RectTransform*>(&b.transform());
  if (!rect) return false;
  const eng::Vec2 at = eng::center(eng::screenRectOf(*rect));
  eng::Input& in = engine.subsystem<eng::Input>();
  in.pointerDown(at);
  in.pointerUp(at);
  return true;
}

// Several objects may share the name: those that cannot be tapped now are passed over, and the
// first that can is returned.
eng::Button* tap(eng::Engine& engine, const std::string& name) {
  for (eng::Button* b : engine.findObjectsOfType<eng::Button>()) {
    if (b->gameObject().name == name && tap(engine, *b)) return b;
  }
  return nullptr;
}

// The best-graded option of the platform's kind.
int bestOption(int kind) {
  // The strict comparison keeps the lowest index on a tie: points of 5, 9 and 9 choose option 1.
  const LevelManager& level = *LevelManager::instance;
  int chosen = 0;
  for (int k = 1; k < 3; ++k) {
    if (level.GetPointItem(kind, k) > level.GetPointItem(kind, chosen)) chosen = k;
  }
  return chosen;
}

bool shows(eng::Engine& engine, const std::string& words) {
  for (eng::Text* t : engine.findObjectsOfType<eng::Text>()) {
    if (t->text == words && t->gameObject().activeInHierarchy()) return true;
  }
  return false;
}

}  // namespace

// Makes at most one tap a call and keeps its place in platform_ and dressStep_ between calls. Only
// a result screen ends the step.
bool TestScript::dress(eng::Engine& engine) {
  if (!UiManager::instance) return false;
  UiManager& ui = *UiManager::instance;
  if (ui.completedLevelUi->activeSelf() || ui.looseLevelUi->activeSelf()) return true;
  const bool open = ui.combiSelectorUi->activeSelf();
  if (!open) {
    // The picker closing after Apply is the sign that this platform is finished, so the next
    // opening works on the next entry of the level's items.
    if (dressStep_ == 2) {
      dressStep_ = 0;
      ++platform_;
    }
    return false;
  }
  CombineUiController& picker = *ui.combiSelectorUi->getComponent<CombineUiController>();
  const std::vector<int>& kinds = LevelManager::instance->getCurrentLevelData().items;
  if (platform_ >= kinds.size()) return false;
  const int option = bestOption(kinds[platform_]);
  if (dressStep_ == 0) {
    if (tap(engine, *picker.options[std::size_t(option)]->gameObject().getComponent<eng::Button>())) dressStep_ = 1;
  } else if (dressStep_ == 1) {
    if (tap(engine, *picker.btnApplys[std::size_t(option)])) dressStep_ = 2;
  }
  return false;
}

void TestScript::afterFrame(eng::Engine& engine) {
  if (done()) return;
  eng::EngineScope scope(engine);
  const Step& s = steps_[next_];
  bool did = false;
  if (s.verb == "tap") {
    // Done once the UI took the tap (one made while a screen is still coming up is tried again).
    if (tapped_) {
      // The tap sent in the previous call is judged before a new one is made. If the button is not
      // among those clicked in this frame, the same name is looked up and tapped again below.
      const auto* ui = engine.findSubsystem<eng::UiSystem>();
      const auto& clicked = ui ? ui->clickedThisFrame() : std::vector<const eng::Button*>{};
      did = std::find(clicked.begin(), clicked.end(), tapped_.get()) != clicked.end();
      tapped_ = nullptr;
    }
    if (!did) tapped_ = tap(engine, s.arg);
  } else if (s.verb == "text") {
    did = shows(engine, s.arg);
  } else if (s.verb == "dress") {
    did = dress(engine);
  } else if (s.verb == "owed") {
    const EndPanel* reward = engine.findObjectOfType<EndPanel>();
    did = reward && reward->owedCoins() > 0;
  } else if (s.verb == "flying") {
    const CurrencyEffUI* flyIn = engine.findObjectOfType<CurrencyEffUI>();
    did = flyIn && flyIn->pendingCredits() > 0;
  } else if (s.verb == "signal") {
    // Any argument other than INT raises SIGTERM.
    std::raise(s.arg == "INT" ? SIGINT : SIGTERM);
    did = true;
  }
  if (did && (s.verb == "owed" || s.verb == "flying")) {
    std::fprintf(stderr, "catwalk: test script: %d coins stored, %d on their way\n",
                 engine.settings().getInt(CoinManager::kCoinsKey, 0), CoinsInFlight::Instance().Owed());
  }
  // A verb that matches no branch above never sets did, so the script stays on that step to the
  // end of the run.
  if (did) ++next_;
}

}  // namespace app
