// Tweens of UI, world-sprite and audio properties.
#include <gtest/gtest.h>

#include "engine/audio/audio_tweens.hpp"
#include "engine/render/render_tweens.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/ui/ui_tweens.hpp"

using namespace eng;

// The checks are placed by time. At 0.6 s the 0.5 s image fade and the 0.2 s volume change are
// over, while the sprite fade, held back 0.5 s, is only 0.1 s in. At 1.2 s the 1 s fill and the
// sprite fade, due at 1.0 s, have ended too.
TEST(UiTweens, FillFadeAndVolumeReachTheirEndsAndFillStaysClamped) {
  eng::testing::TestEngine engine;
  auto& canvas = engine.createObject("Canvas", nullptr, true);
  auto& img = engine.createObject("Bar", &canvas.transform(), true).addComponent<Image>();
  img.type = ImageType::Filled;
  img.setFillAmount(1.f);
  auto& sprite = engine.createObject("Face").addComponent<SpriteRenderer>();
  sprite.color.a = 0.f;
  auto& source = engine.createObject("Music").addComponent<AudioSource>();
  tw::fill(img, 0.25f, 1.f);
  tw::fade(img, 0.f, 0.5f);
  tw::fade(sprite, 1.f, 0.5f).delay(0.5f);
  tw::volume(source, 0.5f, 0.2f);
  engine.advance(0.6);
  EXPECT_FLOAT_EQ(img.alpha(), 0.f);
  EXPECT_FLOAT_EQ(source.volume(), 0.5f);
  EXPECT_GT(sprite.color.a, 0.f);
  engine.advance(0.6);
  EXPECT_FLOAT_EQ(img.fillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(sprite.color.a, 1.f);
  tw::fill(img, 2.f, 0.1f);  // the image keeps its fill at 1 or below
  engine.advance(0.2);
  EXPECT_FLOAT_EQ(img.fillAmount(), 1.f);
}

TEST(UiTweens, TypewriterKeepsTagsWholeAndEndsOnTheFullText) {
  struct Case {
    std::string text;
    bool rich;
    std::size_t visible;
    std::string expected;
  };
  const Case cases[] = {
      {"Hey sweety", true, 3, "Hey"},
      {"<b>Hi</b> you", true, 1, "<b>H</b>"},
      {"<color=#ff0000>red</color>", true, 0, "<color=#ff0000></color>"},
      {"<b>Hi</b>", false, 3, "<b>"},
      {"caf\xc3\xa9!", true, 4, "caf\xc3\xa9"},
  };
  // With rich text on, tags use up none of the visible count and an opened tag is closed again, so
  // 1 visible gives "<b>H</b>". With it off, tags count like other characters. The two bytes of
  // the accented letter count as one, so 4 visible return 5 bytes.
  for (auto& c : cases) EXPECT_EQ(tw::typedPrefix(c.text, c.visible, c.rich), c.expected) << c.text;

  eng::testing::TestEngine engine;
  auto& canvas = engine.createObject("Canvas", nullptr, true);
  auto& label = engine.createObject("Hint", &canvas.transform(), true).addComponent<Text>();
  const std::string hint = "Hey sweety, <b>pick</b> the look!";
  tw::typeText(label, hint, 1.f).ease(Ease::Linear);
  engine.advance(0.5);
  // Halfway through, only loose bounds are checked, so the test does not depend on the exact
  // character reached.
  EXPECT_GT(label.text.size(), 3u);
  EXPECT_LT(label.text.size(), hint.size());
  engine.advance(0.6);
  EXPECT_EQ(label.text, hint);
}
