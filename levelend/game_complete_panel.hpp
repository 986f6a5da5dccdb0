#pragma once
// The part of the level-complete screen that books the win and leads out of the level: it
// advances the stored level index, hands the win to the analytics hook, raises the shown level
// number and, after 3 s, offers its no-thanks button. A won level is booked once, and left once.
#include <any>
#include <map>
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "engine/ui/button.hpp"

class EndPanel;

class GameCompletePanel : public eng::Component {
public:
  using EventParams = std::map<std::string, std::any>;
  // Where the win event goes: the analytics hook, which sends nothing. Tests put a recorder here.
  using AnalyticsHook = void (*)(std::string_view eventName, const EventParams& params);
  static AnalyticsHook analyticsHook;

  // Set in the editor; hidden until the panel shows it.
  eng::Ref<eng::Button> btnNothanks;
  // The win event's parameters: emptied before each call, so it never carries any.
  EventParams eventParams;

  void awake() override;
  void onEnable() override;

  // The exit step: the heart panel when a bonus item is on offer, else home (with an interstitial
  // from levelStartShowInter on, unless the player has just watched an ad).
  void OnNothanks(bool skipInterstitial);
  eng::Routine WaitShowBtn();
  // A rewarded ad was watched and its zone reported: the exit pays what the reward still owes and
  // asks for no interstitial.
  void onRewardClaimed(EndPanel& reward);
  // The player has left the screen (the exit step has run).
  bool exited() const { return exited_; }
  // Raises LevelShow and loads the next level after 1 s; nothing in the game starts it.
  eng::Routine WaitEndGame();

private:
  void bookWin();
  bool winBooked_ = false;
  bool exited_ = false;
  bool adWatched_ = false;
  eng::Ref<EndPanel> reward_;
};
