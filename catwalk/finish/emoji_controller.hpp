#pragma once
// The grade emoji rows over each character: a face per rated kind (hair, top, bottom, shoes) with
// a bar under it, revealed by the grading show.
#include <vector>

#include "engine/engine.hpp"
#include "engine/render/drawables.hpp"

// The rating fields of a board; none for kinds that are never shown.
enum class EmojiField { none, hairScore, tshirtScore, skirtScore, shoesScore, pantScore };

// The row a non-zero rating s (grade + 1) shows in: smile 9 or more, second 8, normal 5 to 7,
// cry 4 or less.
enum class EmojiRow { smile, second, normal, cry };
EmojiRow emojiRowOf(int rating);

// What both boards share; the NPC's and the player's differ only in when the hair face fades in.
class EmojiBoard : public eng::Component {
public:
  // Indexed by column: 0 hair, 1 top (tshirt, or skirt and dress), 2 bottom, 3 shoes.
  std::vector<eng::Ref<eng::SpriteRenderer>> smile, lineSmile;
  std::vector<eng::Ref<eng::SpriteRenderer>> second, lineSecond;
  std::vector<eng::Ref<eng::SpriteRenderer>> normal, lineNormal;
  std::vector<eng::Ref<eng::SpriteRenderer>> cry, lineCry;

  // Grade + 1 (1..10); 0: nothing of that kind rated.
  int hairScore = 0;
  int tshirtScore = 0;
  int skirtScore = 0;
  int shoesScore = 0;
  int pantScore = 0;

  // Reveals every rated kind: its face fades in and its bar grows; nothing is hidden or reset.
  void SetEmojiScore();
  // The rating field of `field`; null for none.
  int* scoreField(EmojiField field);

protected:
  virtual float hairFaceDelay() const = 0;
};

// The NPC's board.
class EmojiController : public EmojiBoard {
public:
  static inline eng::Ref<EmojiController> instance;
  void awake() override;

protected:
  float hairFaceDelay() const override { return 0.f; }
};

// The player's board.
class PlayerEmojiController : public EmojiBoard {
public:
  static inline eng::Ref<PlayerEmojiController> instance;
  void awake() override;

protected:
  float hairFaceDelay() const override { return 0.2f; }
};
