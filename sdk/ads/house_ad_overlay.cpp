#include "sdk/ads/house_ad_overlay.hpp"

#include <cmath>

#include "engine/platform.hpp"
#include "engine/rect_of.hpp"
#include "sdk/ads/local_ads.hpp"

namespace sdk::ads {

using eng::Color;
using eng::GameObject;
using eng::RectTransform;
using eng::Vec2;
using eng::rectOf;

namespace {

constexpr Vec2 kReference{1080, 1920};
constexpr Color kPanel{0.07f, 0.05f, 0.13f, 0.97f};
constexpr Color kAccent{0.96f, 0.36f, 0.62f, 1.f};
constexpr Color kButton{1.f, 1.f, 1.f, 0.92f};
constexpr Color kDark{0.1f, 0.08f, 0.16f, 1.f};
constexpr Color kBanner{0.98f, 0.93f, 0.97f, 1.f};

GameObject& child(GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                  Vec2 size) {
  GameObject& g = eng::current().createObject(name, &parent.transform(), true);
  RectTransform& r = rectOf(g);
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.pivot = pivot;
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return g;
}

GameObject& stretch(GameObject& parent, const char* name) {
  return child(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

eng::Text& label(GameObject& parent, const char* name, std::string text, int fontSize, Color color,
                 eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter) {
  auto& t = stretch(parent, name).addComponent<eng::Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = alignment;
  t.raycastTarget = false;
  return t;
}

eng::Button& button(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, std::string text,
                    eng::Text** labelOut = nullptr) {
  GameObject& g = child(parent, name, anchor, anchor, anchor, position, size);
  g.addComponent<eng::Image>().color = kButton;
  auto& b = g.addComponent<eng::Button>();
  auto& t = label(g, "Label", std::move(text), 48, kDark);
  t.bold = true;
  if (labelOut) *labelOut = &t;
  return b;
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
  auto& scaler = g.addComponent<eng::CanvasScaler>();
  scaler.referenceResolution = kReference;
  scaler.screenMatchMode = eng::ScreenMatchMode::Expand;
  slot = g;
  return g;
}

void HouseAdOverlay::buildPanel() {
  GameObject& root = canvas(fullCanvas_, "HouseAdCanvas", kFullScreenSortOrder);
  // Keys and typing go to the ad too, not to a field left open under it.
  root.getComponent<eng::Canvas>()->modal = true;
  GameObject& panel = stretch(root, "HouseAdPanel");
  panel.addComponent<eng::Image>().color = kPanel;  // takes every tap meant for the game below
  panel_ = panel;

  GameObject& card = child(panel, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {860, 860});
  card.addComponent<eng::Image>().color = kAccent;
  headline_ = label(card, "Headline", "HOUSE AD", 110, Color::white());
  headline_->bold = true;
  auto& sub = child(panel, "Subline", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -480}, {960, 120});
  subline_ = label(sub, "Text", "", 44, Color::white());

  auto& top = child(panel, "Countdown", {0, 1}, {0, 1}, {0, 1}, {60, -60}, {640, 110});
  countdown_ = label(top, "Text", "", 52, Color::white(), eng::TextAnchor::MiddleLeft);

  eng::Text* closeText = nullptr;
  close_ = button(panel, "CloseButton", {1, 1}, {-50, -50}, {220, 110}, "Close", &closeText);
  closeLabel_ = closeText;
  close_->onClick.add([this] { ads_.closeFullScreen(); });
  learnMore_ = button(panel, "LearnMoreButton", {0.5f, 0}, {0, 260}, {560, 150}, "Learn more");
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
  GameObject& strip = child(root, "HouseBanner", {0.5f, y}, {0.5f, y}, {0.5f, y}, {0, 0}, canvasSize);
  strip.addComponent<eng::Image>().color = kBanner;
  auto& b = strip.addComponent<eng::Button>();
  b.onClick.add([this, id] { ads_.clickBanner(id); });
  auto& t = label(strip, "Label", "HOUSE AD  \xc2\xb7  Style every day", int(canvasSize.y * 0.32f), kDark);
  t.bold = true;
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
