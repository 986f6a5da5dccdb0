/*
 * Runs the rate prompt as two routines that share preparedReview: prepareReview fills it, and
 * launchReview uses it up after submit. CheckLoadReview starts the first and reports success
 * through its callback, which is the caller's moment to call Show. Both routines end in hide when
 * there is nothing more to display.
 */
#include "home/ui/panel_rate_us.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/player_data.hpp"
#include "sdk/services.hpp"

void PanelRateUs::awake() {
  eng::Ref<PanelRateUs> self(this);
  btnLater->onClick.add([self] { self->OnBtnLater(); });
  btnSubmit->onClick.add([self] { self->OnBtnSubmit(); });
}

void PanelRateUs::CheckLoadReview(std::function<void()> onReady) { startRoutine(prepareReview(std::move(onReady))); }

void PanelRateUs::hide() {
  content->setActive(false);
  gameObject().setActive(false);
}

eng::Routine PanelRateUs::prepareReview(std::function<void()> onReady) {
  reviewClient = &sdk::services().review();
  auto request = reviewClient->requestReviewFlow();
  co_await request;
  if (request->failed()) {
    hide();
    co_return;
  }
  preparedReview = *request->result();
  // Called only after preparedReview is set, so a submit made from the shown prompt finds a review
  // to launch.
  if (onReady) onReady();
}

eng::Routine PanelRateUs::launchReview() {
  // Reached when submit comes before a preparation has succeeded, or again after a launch has used
  // the review up.
  if (!preparedReview) throw std::logic_error("PanelRateUs: no review was prepared to launch");
  // The services may have been replaced since the preparation; launch through the ones in use.
  if (reviewClient != &sdk::services().review()) reviewClient = &sdk::services().review();
  auto launch = reviewClient->launchReviewFlow(*preparedReview);
  co_await launch;
  preparedReview.reset();
  hide();
}

void PanelRateUs::Show() { content->setActive(true); }

void PanelRateUs::RateStar(int count) {
  // Clearing first lets a lower count take effect: after five stars, RateStar(3) leaves three lit.
  ResetStar();
  if (count > int(starActive.size())) {
    eng::log().error("PanelRateUs.starActive: " + std::to_string(count) + " stars asked for, " +
                     std::to_string(starActive.size()) + " there");
  }
  // The second bound lights every star there is when count is too large, and a zero or negative
  // count lights none.
  for (int i = 0; i < count && i < int(starActive.size()); ++i) starActive[std::size_t(i)]->setActive(true);
}

void PanelRateUs::ResetStar() {
  for (auto& star : starActive) star->setActive(false);
}

void PanelRateUs::OnBtnLater() {
  PlayerData::IsRated(true);
  hide();
}

void PanelRateUs::OnBtnSubmit() {
  PlayerData::IsRated(true);
  if (rating == 4 || rating == 5) startRoutine(launchReview());
}
