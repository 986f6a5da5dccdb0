#pragma once
// A test-only way to play the real binary: CATWALK_TEST_SCRIPT holds steps separated by ';',
// taken one after another, each waiting across frames until it can be done:
//   tap:NAME     tap the centre of the active, interactable button on an object named NAME
//   text:WORDS   wait until an active label reads WORDS
//   dress        on every platform of the level tap the best-graded option and Apply, until a
//                result screen shows
//   owed         wait until the level-end reward is counting up coins it owes
//   flying       wait until the coin fly-in carries coins not yet credited
//                (these two print the stored balance and the coins on their way)
//   signal:INT   (or TERM) send this process the quit signal
// It is not a player's option and stays out of --help.
#include <string>
#include <vector>

#include "engine/ui/button.hpp"

namespace app {

class TestScript {
public:
  // Empty when the variable is unset.
  static TestScript fromEnvironment();
  explicit TestScript(const std::string& text);

  // After each frame: does the next step if it can (at most one a frame, so a tap lands before
  // the next step looks).
  void afterFrame(eng::Engine& engine);
  bool done() const { return next_ >= steps_.size(); }
  // The step being waited for, for the log at the end of a run that did not finish its script.
  std::string waitingFor() const;

private:
  struct Step {
    std::string verb, arg;
  };
  bool dress(eng::Engine& engine);

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  // dress: the platform reached, and 0 (option to tap), 1 (Apply to tap), 2 (applied).
  std::size_t platform_ = 0;
  int dressStep_ = 0;
  // tap: the button tapped after the last frame, checked after the next.
  eng::Ref<eng::Button> tapped_;
};

}  // namespace app
