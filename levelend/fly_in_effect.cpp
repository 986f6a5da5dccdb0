/*
 * Flies a pile's pieces from a given rectangle to rectPos, each a little later than the one
 * before. The layout recorded in start() is what the coin effect restores after a flight. Places
 * are compared in canvas units through pivotOnCanvas, and differences are divided by the parent's
 * scale before they go into an anchored position.
 */
#include "levelend/fly_in_effect.hpp"

#include "engine/tween.hpp"
#include "engine/ui/canvas.hpp"
#include "levelend/currency_eff_ui.hpp"

namespace levelend_detail {

eng::Vec2 pivotOnCanvas(const eng::RectTransform& r) {
  const eng::Rect box = eng::canvasRectOf(r);
  return {box.x + r.pivot.x * box.width, box.y + r.pivot.y * box.height};
}

void reparentKeepingScreenPlace(eng::RectTransform& piece, eng::Transform& parent) {
  const eng::Vec2 before = pivotOnCanvas(piece);
  piece.setParent(&parent, false);
  const eng::Vec2 after = pivotOnCanvas(piece);
  eng::Vec2 scale{1, 1};
  if (auto* p = dynamic_cast<eng::RectTransform*>(&parent)) scale = eng::RectFrame::of(*p).scale;
  auto div = [](float a, float b) { return std::abs(b) > 1e-6f ? a / b : a; };
  // The jump caused by the new parent is taken back in that parent's units: 30 canvas units under
  // a scale of 2 are 15 anchored units. A scale near zero is not divided by.
  piece.anchoredPosition += eng::Vec2{div(before.x - after.x, scale.x), div(before.y - after.y, scale.y)};
}

}  // namespace levelend_detail

template <class T>
void FlyInEffect<T>::start() {
  pileStartPos = levelend_detail::rectOf(*pileOfCoins).anchoredPosition;
  coinStartPositions.clear();
  for (auto& piece : coins) coinStartPositions.push_back(levelend_detail::rectOf(*piece).anchoredPosition);
}

template <class T>
void FlyInEffect<T>::Fly(eng::RectTransform& start) {
  using levelend_detail::pivotOnCanvas;
  eng::RectTransform& pile = levelend_detail::rectOf(*pileOfCoins);
  // The pile goes where `start` is on the screen: its anchored position when both are measured
  // alike, and still the right place when the start sits in another corner's frame.
  pile.anchoredPosition = start.anchoredPosition;
  const eng::Vec2 want = pivotOnCanvas(start), got = pivotOnCanvas(pile);
  eng::Vec2 scale{1, 1};
  if (auto* p = pile.parentRect()) scale = eng::RectFrame::of(*p).scale;
  auto div = [](float a, float b) { return std::abs(b) > 1e-6f ? a / b : a; };
  pile.anchoredPosition += eng::Vec2{div(want.x - got.x, scale.x), div(want.y - got.y, scale.y)};
  pileOfCoins->setActive(true);
  eng::Transform* pileParent = pile.parent();
  for (std::size_t i = 0; i < coins.size(); ++i) {
    eng::RectTransform& piece = levelend_detail::rectOf(*coins[i]);
    const float d = 0.05f * float(i);
    // Out of the pile, each piece shares the pile's parent, so one rectPos is the same target for
    // all of them.
    if (pileParent) levelend_detail::reparentKeepingScreenPlace(piece, *pileParent);
    // Piece 3 has d = 0.15: it grows at 0.15 s, flies from 0.25 to 1.05 s and shrinks from 1.15 to
    // 1.45 s.
    eng::tw::scale(piece, 1.f, 0.1f).delay(d).ease(eng::Ease::OutBack);
    eng::tw::anchorPos(piece, rectPos, 0.8f).delay(d + 0.1f).ease(eng::Ease::InBack);
    eng::tw::rotate(piece, eng::Vec3::zero(), 0.5f).delay(d + 0.1f).ease(eng::Ease::Flash);
    eng::tw::scale(piece, 0.f, 0.3f).delay(d + 1.0f).ease(eng::Ease::OutBack);
  }
}

// The template's bodies live in this source file, so each effect type has to be instantiated here
// to link.
template class FlyInEffect<CurrencyEffUI>;
template class FlyInEffect<HeartEffUI>;
