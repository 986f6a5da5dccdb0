#pragma once
// Scriptable ads: tests choose what each load and each show produces, and in what order.
// Scripts are used up in order per format; once a format's script is empty the defaults apply:
// loads fill, a show opens, makes an impression, grants the reward (rewarded only) and closes.
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "sdk/ads/ads.hpp"
#include "sdk/testing/fake_base.hpp"

namespace sdk::testing {

enum class LoadOutcome {
  Fill,      // an ad that is ready to show (banner: loaded)
  Error,     // no ad, an error (banner: loadFailed)
  Neither,   // neither an ad nor an error (banner: no event at all)
  NotReady,  // an ad whose readyToShow() is false; showing it fails
};

enum class ShowStep { Opened, Impression, Clicked, Paid, Reward, Closed, FailedToShow };
enum class BannerStep { Loaded, LoadFailed, Impression, Clicked, Opened, Closed, Paid };

// The outcomes the game has to handle, as show scripts.
namespace show {
inline const std::vector<ShowStep> kRewardThenClose{ShowStep::Opened, ShowStep::Impression, ShowStep::Reward,
                                                    ShowStep::Closed};
inline const std::vector<ShowStep> kCloseThenReward{ShowStep::Opened, ShowStep::Impression, ShowStep::Closed,
                                                    ShowStep::Reward};
inline const std::vector<ShowStep> kCloseWithoutReward{ShowStep::Opened, ShowStep::Impression, ShowStep::Closed};
inline const std::vector<ShowStep> kFailedToShow{ShowStep::FailedToShow};
}  // namespace show

class FakeAds;

class FakeFullScreen : public std::enable_shared_from_this<FakeFullScreen> {
public:
  virtual ~FakeFullScreen() = default;
  virtual ads::FullScreenAd& ad() = 0;
  // Queues one event of this ad as if the SDK raised it (Reward runs the show's reward callback).
  void raise(ShowStep step);
  void setReady(bool ready) { ready_ = ready; }
  // show() calls, ready or not.
  int shows() const { return shows_; }
  bool destroyed() const { return destroyed_; }
  const std::string& unit() const { return unitId_; }

protected:
  FakeFullScreen(std::shared_ptr<FakeAds*> host, std::string unitId, bool ready)
      : host_(std::move(host)), unitId_(std::move(unitId)), ready_(ready) {}
  void showWith(std::function<void(const ads::Reward&)> onReward);
  bool ready() const { return *host_ && ready_ && !destroyed_ && !shown_; }
  void destroyImpl();

  std::shared_ptr<FakeAds*> host_;
  std::string unitId_;
  bool ready_;
  bool destroyed_ = false, shown_ = false;
  int shows_ = 0;
  std::function<void(const ads::Reward&)> onReward_;
};

class FakeBanner final : public ads::BannerView, public std::enable_shared_from_this<FakeBanner> {
public:
  FakeBanner(std::shared_ptr<FakeAds*> host, std::string unitId, ads::AdSize size, ads::BannerPosition position)
      : host_(std::move(host)), unitId_(std::move(unitId)), size_(size), position_(position) {}
  const std::string& unitId() const override { return unitId_; }
  ads::AdSize size() const override { return size_; }
  ads::BannerPosition position() const override { return position_; }
  void load(const ads::AdRequest& request) override;
  void destroy() override;
  void raise(BannerStep step, std::string errorMessage = "No fill.");
  int loads() const { return loads_; }
  int destroys() const { return destroys_; }

private:
  std::shared_ptr<FakeAds*> host_;
  std::string unitId_;
  ads::AdSize size_;
  ads::BannerPosition position_;
  int loads_ = 0, destroys_ = 0;
};

class FakeAds final : public ads::Ads, public FakeBase {
public:
  explicit FakeAds(eng::Engine& engine);
  ~FakeAds() override;

  void initialize(std::function<void(const ads::InitStatus&)> onComplete) override;
  void setRaiseEventsOnMainThread(bool on) override;
  void setPauseAppOnIos(bool on) override;
  void loadInterstitial(const std::string& unitId, const ads::AdRequest& request,
                        ads::LoadCallback<ads::InterstitialAd> callback) override;
  void loadRewarded(const std::string& unitId, const ads::AdRequest& request,
                    ads::LoadCallback<ads::RewardedAd> callback) override;
  void loadAppOpen(const std::string& unitId, const ads::AdRequest& request, eng::Orientation orientation,
                   ads::LoadCallback<ads::AppOpenAd> callback) override;
  std::shared_ptr<ads::BannerView> createBanner(const std::string& unitId, ads::AdSize size,
                                                ads::BannerPosition position) override;

  // Scripts.
  void queueLoad(ads::Format format, LoadOutcome outcome, std::string errorMessage = "No fill.");
  void queueShow(ads::Format format, std::vector<ShowStep> steps);
  void setInitStatus(ads::InitStatus status) { initStatus_ = std::move(status); }
  void setReward(ads::Reward reward) { reward_ = std::move(reward); }
  void setPaidValue(ads::AdValue value) { paidValue_ = std::move(value); }

  // What the game was handed and still holds.
  std::shared_ptr<FakeFullScreen> lastAd(ads::Format format) const;
  std::shared_ptr<FakeBanner> lastBanner() const;
  bool raiseEventsOnMainThread() const { return raiseOnMainThread_; }
  bool pauseAppOnIos() const { return pauseAppOnIos_; }

  // internal, used by the fake ad objects
  void recordCall(std::string call) { record(std::move(call)); }
  void queueCall(std::string where, std::function<void()> action) { queue(std::move(where), std::move(action)); }
  std::vector<ShowStep> nextShow(ads::Format format);
  std::pair<LoadOutcome, std::string> nextLoad(ads::Format format);
  const ads::Reward& reward() const { return reward_; }
  const ads::AdValue& paidValue() const { return paidValue_; }

private:
  template <class Ad, class Fake>
  void load(ads::Format format, const std::string& unitId, const std::string& call, ads::LoadCallback<Ad> callback);

  std::shared_ptr<FakeAds*> link_;
  std::map<ads::Format, std::deque<std::pair<LoadOutcome, std::string>>> loads_;
  std::map<ads::Format, std::deque<std::vector<ShowStep>>> shows_;
  std::map<ads::Format, std::weak_ptr<FakeFullScreen>> last_;
  std::weak_ptr<FakeBanner> lastBanner_;
  ads::InitStatus initStatus_{true, "fake"};
  ads::Reward reward_{"coins", 10};
  ads::AdValue paidValue_{"USD", 1500};
  bool raiseOnMainThread_ = false, pauseAppOnIos_ = false;
};

}  // namespace sdk::testing
