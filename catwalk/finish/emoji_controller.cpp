/*
 * Turns the ratings stored on a board into tweens. For each non-zero rating, SetEmojiScore() picks
 * a row of faces and its row of bars through emojiRowOf(), takes the column of that kind, and
 * starts a fade and a stretch with staggered delays. Ratings have to be written, for instance
 * through scoreField(), before that call.
 */
#include "catwalk/finish/emoji_controller.hpp"

#include <string>

#include "catwalk/level/scene_instance.hpp"
#include "engine/tween.hpp"

// Tested from the top down, so each line needs only its lower bound. A rating of 0 would come out
// as cry, which is why SetEmojiScore() skips it first.
EmojiRow emojiRowOf(int rating) {
  if (rating >= 9) return EmojiRow::smile;
  if (rating == 8) return EmojiRow::second;
  if (rating >= 5) return EmojiRow::normal;
  return EmojiRow::cry;
}

// Returns a pointer into the board, so the caller can write the rating through it while the board
// lives.
int* EmojiBoard::scoreField(EmojiField field) {
  switch (field) {
    case EmojiField::hairScore: return &hairScore;
    case EmojiField::tshirtScore: return &tshirtScore;
    case EmojiField::skirtScore: return &skirtScore;
    case EmojiField::shoesScore: return &shoesScore;
    case EmojiField::pantScore: return &pantScore;
    case EmojiField::none: break;
  }
  return nullptr;
}

namespace {
using Row = std::vector<eng::Ref<eng::SpriteRenderer>>;

// A column outside the row is logged and gives null, so the caller skips that sprite and carries
// on with the rest.
eng::SpriteRenderer* at(Row& row, const char* rowName, int column) {
  if (column < 0 || column >= int(row.size())) {
    eng::log().error(std::string("EmojiBoard: ") + rowName + " has no index " + std::to_string(column));
    return nullptr;
  }
  return &row[std::size_t(column)].checked();
}
}  // namespace

void EmojiBoard::SetEmojiScore() {
  struct Kind {
    int rating;
    int column;
    float faceDelay, barDelay;
  };
  // Tshirt and skirt share column 1 and its delays. Shoes rated 8, for example, use column 3 of
  // second and lineSecond, with the face starting at 0.6 s and the bar at 1.2 s.
  const Kind kinds[] = {
      {hairScore, 0, hairFaceDelay(), 0.2f}, {tshirtScore, 1, 0.2f, 0.5f}, {skirtScore, 1, 0.2f, 0.5f},
      {pantScore, 2, 0.4f, 0.8f},            {shoesScore, 3, 0.6f, 1.2f},
  };
  for (const Kind& k : kinds) {
    if (k.rating == 0) continue;
    Row* faces = nullptr;
    Row* bars = nullptr;
    const char* names[2] = {};
    switch (emojiRowOf(k.rating)) {
      case EmojiRow::smile: faces = &smile, bars = &lineSmile, names[0] = "smile", names[1] = "lineSmile"; break;
      case EmojiRow::second: faces = &second, bars = &lineSecond, names[0] = "second", names[1] = "lineSecond"; break;
      case EmojiRow::normal: faces = &normal, bars = &lineNormal, names[0] = "normal", names[1] = "lineNormal"; break;
      case EmojiRow::cry: faces = &cry, bars = &lineCry, names[0] = "cry", names[1] = "lineCry"; break;
    }
    if (eng::SpriteRenderer* face = at(*faces, names[0], k.column)) {
      // The tween callbacks run in later frames, so they capture this Ref by value and not the
      // local pointer.
      eng::Ref<eng::SpriteRenderer> ref(face);
      auto fade = eng::tw::to<float>(
          *face, [ref] { return ref->color.a; }, [ref](float a) { ref->color.a = a; }, 1.f, 0.5f);
      fade.ease(eng::kDefaultEase);
      if (k.faceDelay > 0) fade.delay(k.faceDelay);
    }
    // Looked up apart from the face, so a missing face does not hold back its bar.
    if (eng::SpriteRenderer* bar = at(*bars, names[1], k.column)) {
      eng::tw::scaleX(bar->transform(), 1.1f, 0.5f).ease(eng::kDefaultEase).delay(k.barDelay);
    }
  }
}

void EmojiController::awake() { claimSceneInstance(instance, *this); }

void PlayerEmojiController::awake() { claimSceneInstance(instance, *this); }
