#pragma once
// Screen-space bursts that show a reward flying to its counter: coin pieces (which also credit the
// coins) and heart pieces. Both record the pieces' layout before the first frame and share one flight.
#include <vector>

#include "core/singleton_mono.hpp"
#include "engine/engine.hpp"

#include "engine/rect_of.hpp"

namespace levelend_detail {
// Re-parents a UI rectangle so that its pivot stays where it is on the canvas.
void reparentKeepingScreenPlace(eng::RectTransform& piece, eng::Transform& parent);
using eng::rectOf;
// Where the rectangle's pivot is, in root canvas units.
eng::Vec2 pivotOnCanvas(const eng::RectTransform& r);
}  // namespace levelend_detail

template <class T>
class FlyInEffect : public SingletonMono<T> {
public:
  // Set in the editor.
  eng::Ref<eng::GameObject> pileOfCoins;
  eng::Vec2 rectPos{};
  std::vector<eng::Ref<eng::GameObject>> coins;

  std::vector<eng::Vec2> coinStartPositions;
  eng::Vec2 pileStartPos{};

  void start() override;

protected:
  // Moves the pile to `start` and sends every piece to rectPos.
  void Fly(eng::RectTransform& start);
};
