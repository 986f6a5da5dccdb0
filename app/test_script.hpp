#pragma once
// A test-only way to play the real binary: CATWALK_TEST_SCRIPT holds steps separated by ';',
// taken one after another, each waiting across frames until it can be done:
//   tap:NAME     tap the centre of the active, interactable button on an object named NAME
//   text:WORDS   wait until an active label reads WORDS
//   owed         wait until the level-end reward is counting up coins it owes
//   flying       wait until the coin fly-in carries coins not yet credited
//                (these two print the stored balance and the coins on their way)
//   signal:INT   (or TERM) send this process the quit signal
// It is not a player's option and stays out of --help.
#include <string>
#include <vector>

namespace eng {
class Engine;
}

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
  std::vector<Step> steps_;
  std::size_t next_ = 0;
};

}  // namespace app
