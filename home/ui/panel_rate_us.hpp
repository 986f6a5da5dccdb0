#pragma once
// The rate prompt: asks the in-app review service to prepare a review before it shows itself;
// submit launches the review flow, later just closes it. Either answer counts as rated.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "sdk/review/review.hpp"

class PanelRateUs : public eng::Component {
public:
  std::string STORE_APP_ID;  // scene data; no operation reads it
  eng::Ref<eng::GameObject> content;
  std::vector<eng::Ref<eng::GameObject>> starActive;
  eng::Ref<eng::Button> btnSubmit;
  eng::Ref<eng::Button> btnLater;
  std::int32_t rating = 5;  // what submit tests; nothing changes it
  // The service that prepared the review, kept until it is launched.
  sdk::review::Review* reviewClient = nullptr;
  std::optional<sdk::review::ReviewInfo> preparedReview;

  void awake() override;

  // Prepares a review, then calls `onReady`; a failed preparation hides the prompt silently.
  void CheckLoadReview(std::function<void()> onReady);
  void Show();
  void RateStar(int count);
  void ResetStar();
  void OnBtnLater();
  void OnBtnSubmit();

private:
  eng::Routine prepareReview(std::function<void()> onReady);
  eng::Routine launchReview();
  void hide();
};
