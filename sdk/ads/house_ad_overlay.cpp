#include "sdk/ads/house_ad_overlay.hpp"

#include <cmath>

#include "engine/platform.hpp"
#include "engine/ui/palette.hpp"
#include "engine/ui/ui_kit.hpp"
#include "sdk/ads/local_ads.hpp"

namespace sdk::ads {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
namespace ui = eng::uikit;
namespace palette = eng::palette;

namespace {

// A button with a plain face and a bold dark label; `labelOut` receives the label.
eng::Button& button(eng::SceneBuilder& b, GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                    const std::string& text, eng::Text** labelOut = nullptr) {
  GameObject& g = ui::anchored(b, name, parent, anchor, anchor, position, size);
  ui::image(g, palette::kSoftWhite);
  auto& click = g.addComponent<eng::Button>();
  auto& t = ui::buttonLabel(b, g, text, 48, palette::kCharcoal);
  if (labelOut) *labelOut = &t;
  return click;
}

}  // namespace

HouseAdOverlay::~HouseAdOverlay() {
  // Gone already when the whole engine is being torn down.
  if (auto* g = fullCanvas_.get()) engine_.destroy(*g);
  if (auto* g = bannerCanvas_.get()) engine_.destroy(*g);
}

GameObject& HouseAdOverlay::canvas(eng::Ref<GameObject>& slot, const char* name, int sortOrder) {
  if (auto* g = slot.get()) return *g;
  GameObject& g = engine_.createObject(name, nullptr, true);
  engine_.dontDestroyOnLoad(g);
  auto& c = g.addComponent<eng::Canvas>();
  c.sortOrder = sortOrder;
  // The banner draws into the band the game keeps clear; a full-screen ad covers everything.
  c.coversReservedArea = true;
  // The whole reference layout stays on screen at every window shape, so the panel's parts keep
  // their places relative to each other and never overlap.
  ui::fitReference(g.addComponent<eng::CanvasScaler>());
  slot = g;
  return g;
}

void HouseAdOverlay::buildPanel() {
  GameObject& root = canvas(fullCanvas_, "HouseAdCanvas", kFullScreenSortOrder);
  // Keys and typing go to the ad too, not to a field left open under it.
  root.getComponent<eng::Canvas>()->modal = true;
  eng::SceneBuilder b(engine_);
  GameObject& panel = ui::stretch(b, "HouseAdPanel", root);
  ui::image(panel, palette::kShadow);  // takes every tap meant for the game below
  panel_ = panel;

  GameObject& card = ui::centred(b, "Card", panel, {0, 80}, {860, 860});
  ui::image(card, palette::kRose);
  headline_ = ui::text(ui::stretch(b, "Headline", card), "HOUSE AD", 110);
  headline_->bold = true;
  auto& sub = ui::centred(b, "Subline", panel, {0, -480}, {960, 120});
  subline_ = ui::text(ui::stretch(b, "Text", sub), "", 44);

  auto& top = ui::anchored(b, "Countdown", panel, {0, 1}, {0, 1}, {60, -60}, {640, 110});
  countdown_ = ui::text(ui::stretch(b, "Text", top), "", 52, Color::white(), eng::TextAnchor::MiddleLeft);

  eng::Text* closeText = nullptr;
  close_ = button(b, panel, "CloseButton", {1, 1}, {-50, -50}, {220, 110}, "Close", &closeText);
  closeLabel_ = closeText;
  close_->onClick.add([this] { ads_.closeFullScreen(); });
  learnMore_ = button(b, panel, "LearnMoreButton", {0.5f, 0}, {0, 260}, {560, 150}, "Learn more");
  learnMore_->onClick.add([this] { ads_.clickFullScreen(); });
}

std::string HouseAdOverlay::countdownLine(const FullScreenView& v) {
  int seconds = int(std::ceil(v.remaining - 1e-6));
  if (v.format == Format::Rewarded) return v.rewardEarned ? "Reward earned" : "Reward in " + std::to_string(seconds);
  return v.canClose ? "" : "Skip in " + std::to_string(seconds);
}

void HouseAdOverlay::apply(const FullScreenView& v) {
  if (!panel_) return;
  countdown_->text = countdownLine(v);
  bool rewarded = v.format == Format::Rewarded;
  closeLabel_->text = rewarded ? "Close" : "Skip";
  // The skip button only appears once it works.
  close_->gameObject().setActive(v.canClose);
}

void HouseAdOverlay::showFullScreen(const FullScreenView& view) {
  if (!panel_) buildPanel();
  fullCanvas_->setActive(true);
  subline_->text = view.format == Format::Rewarded ? "Watch to the end to earn your reward" : "Thanks for playing!";
  apply(view);
}

void HouseAdOverlay::updateFullScreen(const FullScreenView& view) { apply(view); }

void HouseAdOverlay::hideFullScreen() {
  // The whole canvas goes, so it stops taking keys.
  if (auto* g = fullCanvas_.get()) g->setActive(false);
}

GameObject* HouseAdOverlay::fullScreenPanel() const {
  GameObject* p = panel_.get();
  return p && p->activeInHierarchy() ? p : nullptr;
}

void HouseAdOverlay::showBanner(int id, const AdSize& size, BannerPosition position) {
  hideBanner(id);
  GameObject& root = canvas(bannerCanvas_, "HouseBannerCanvas", kBannerSortOrder);
  const float k = root.getComponent<eng::CanvasScaler>()->scaleFactor();
  Vec2 canvasSize{float(size.width) / k, float(size.height) / k};
  float y = position == BannerPosition::Top ? 1.f : position == BannerPosition::Center ? 0.5f : 0.f;
  eng::SceneBuilder b(engine_);
  GameObject& strip = ui::anchored(b, "HouseBanner", root, {0.5f, y}, {0.5f, y}, {0, 0}, canvasSize);
  ui::image(strip, palette::kPaper);
  strip.addComponent<eng::Button>().onClick.add([this, id] { ads_.clickBanner(id); });
  ui::buttonLabel(b, strip, "HOUSE AD  \xc2\xb7  Style every day", int(canvasSize.y * 0.32f), palette::kCharcoal);
  banners_[id] = strip;
}

void HouseAdOverlay::hideBanner(int id) {
  auto it = banners_.find(id);
  if (it == banners_.end()) return;
  if (auto* g = it->second.get()) engine_.destroy(*g);
  banners_.erase(it);
}

eng::Button* HouseAdOverlay::bannerButton(int id) const {
  auto it = banners_.find(id);
  if (it == banners_.end()) return nullptr;
  GameObject* g = it->second.get();
  return g ? g->getComponent<eng::Button>() : nullptr;
}

}  // namespace sdk::ads
