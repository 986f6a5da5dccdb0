/*
 * Assembles small pieces that screens place in their own layout. The UI builders hand back the
 * part a caller still has to wire, a button or a label, rather than the box around it. The
 * finisher's state machine is built once and shared.
 */
#include "scenes/shop/screen_parts.hpp"

#include "core/palette.hpp"
#include "engine/engine.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_kit.hpp"
#include "scenes/shop/ui_art.hpp"

namespace scenes::screen {

namespace ui = eng::uikit;

eng::Button& iconButton(eng::SceneBuilder& b, eng::GameObject& parent, const std::string& name, eng::Rect r,
                        eng::SpriteRef icon, eng::Color face) {
  auto& o = ui::box(b, name, parent, r);
  ui::rounded(o, face);
  auto& button = o.addComponent<eng::Button>();
  // The icon is inset by a fifth of the shorter side: a 120 by 120 button gets a margin of 24 and
  // an icon of 72.
  const float pad = std::min(r.width, r.height) * 0.2f;
  ui::iconIn(b, o, "Icon", {pad, pad, r.width - 2 * pad, r.height - 2 * pad}, std::move(icon));
  return button;
}

eng::Text& coinPill(eng::SceneBuilder& b, eng::GameObject& parent, eng::Rect r) {
  auto& pill = ui::box(b, "Coins", parent, r);
  ui::rounded(pill, palette::kPill).raycastTarget = false;
  // Centred vertically: in a pill 110 high the icon starts at 13. It ends at x = 94, so the amount
  // starts at 100 and stops 24 short of the right edge.
  ui::iconIn(b, pill, "Icon", {10, (r.height - 84) / 2, 84, 84}, shop_art::coin());
  auto& amount = ui::label(b, pill, "Amount", {100, 0, r.width - 124, r.height}, "0", 52, eng::Color::white(),
                           eng::TextAnchor::MiddleRight);
  amount.bold = true;
  return amount;
}

eng::SpriteRenderer& worldSprite(eng::SceneBuilder& b, eng::GameObject& parent, const std::string& name,
                                 eng::SpriteRef sprite, eng::Vec3 at, eng::Vec3 scale, eng::Color tint, int order) {
  auto& o = b.create(name, &parent.transform());
  o.transform().setLocalPosition(at);
  o.transform().setLocalScale(scale);
  auto& r = o.addComponent<eng::SpriteRenderer>();
  r.sprite = std::move(sprite);
  r.color = tint;
  r.sortingOrder = order;
  return r;
}

std::shared_ptr<const eng::AnimatorController> finisherController() {
  static const std::shared_ptr<const eng::AnimatorController> controller = [] {
    auto c = std::make_shared<eng::AnimatorController>();
    c->name = "EmojiFinisher";
    c->defaultState = "Idle";
    eng::AnimatorState idle;
    idle.name = "Idle";
    idle.loop = true;
    c->states.push_back(idle);
    // FinisherBubble picks its face by parsing these names, so "win" plus one digit from 1 to 5
    // must stay in step with it.
    for (int i = 1; i <= 5; ++i) {
      eng::AnimatorState win;
      win.name = "win" + std::to_string(i);
      win.length = 1.6f;
      win.loop = true;
      c->states.push_back(win);
    }
    return std::shared_ptr<const eng::AnimatorController>(c);
  }();
  return controller;
}

}  // namespace scenes::screen
