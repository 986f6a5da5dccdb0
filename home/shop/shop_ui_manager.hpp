#pragma once
// The shop scene's screen: shop music, the popup opened at start, the coin and name labels kept
// current, the name entry panel and the way back home.
#include <string>

#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"

class InGameShopPopup;

class ShopUiManager : public eng::Component {
public:
  // Opens the popup before the skin tier tabs start.
  static constexpr int kExecutionOrder = -10;

  eng::Ref<InGameShopPopup> inGameShopPopup;
  eng::Ref<eng::Button> btnExit;
  eng::Ref<eng::Button> btnInputName;
  eng::Ref<eng::Text> textCoin;
  eng::Ref<eng::Text> textName;
  std::string playerName;
  eng::Ref<eng::GameObject> inputNamePanel;

  void awake() override;
  void start() override;
  void update() override;

  // The name on one line of its pill, its font shrunk for a long one.
  void SetTextName();
  void ShowInPutNamePanel();
  void ExitShop();

private:
  int nameFontSize_ = 0;        // the pill's size for a name that fits
  int nameFitRevision_ = -1;    // the screen the name was last fitted on
};
