#include "catwalk/ui/set_tutorial.hpp"

#include <string>

#include "engine/tween.hpp"
#include "engine/ui/canvas.hpp"

eng::Vec3 SetTutorial::placeOf(eng::Transform& t) {
  auto* rect = dynamic_cast<eng::RectTransform*>(&t);
  if (!rect) return t.position();
  // A UI object's world position is not where it is drawn: its place is its pivot on the canvas.
  const eng::Rect r = eng::canvasRectOf(*rect);
  return {r.x + r.width * rect->pivot.x, r.y + r.height * rect->pivot.y, 0};
}

void SetTutorial::MoveToOption(int option) {
  homePos = placeOf(transform());
  if (option < 0 || option >= int(item.size())) {
    eng::log().error("SetTutorial: item has no index " + std::to_string(option));
    return;
  }
  moveTo(placeOf(item[std::size_t(option)]->transform()));
}

void SetTutorial::MoveBackToOption() { moveTo(homePos); }

void SetTutorial::moveTo(eng::Vec3 place) {
  auto* rect = dynamic_cast<eng::RectTransform*>(&transform());
  if (!rect) {
    eng::tw::move(transform(), place, SpeedTime).delay(TimeDelay);
    return;
  }
  // Canvas units are anchored units while the chain above is unscaled, as the screens are built.
  const eng::Vec3 now = placeOf(*rect);
  const eng::Vec2 to = rect->anchoredPosition + eng::Vec2{place.x - now.x, place.y - now.y};
  eng::tw::anchorPos(*rect, to, SpeedTime).delay(TimeDelay);
}
