// The small panels: the settings switches over the crosswise stored keys, the rate prompt with the
// review service, the privacy link, and the shop's name entry with its end-of-edit check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/player_data.hpp"
#include "engine/platform.hpp"
#include "engine/ui/canvas.hpp"
#include "home/shop/shop_ui_manager.hpp"
#include "home/ui/get_text_link.hpp"
#include "home/ui/input_name.hpp"
#include "home/ui/panel_rate_us.hpp"
#include "home/ui/setting_panel.hpp"
#include "home/ui/small_panels.hpp"
#include "home/ui/ui_home_manager.hpp"
#include "tests/game/home/home_fixture.hpp"
#include "scenes/home/home_screen.hpp"
#include "scenes/shop/shop_scene.hpp"

namespace {

using eng::LogLevel;
using sdk::haptics::Preset;

// Runs the real home screen over the small catalogue. The three panel pointers are null until
// openHome() has built the screen, so each test that uses them calls it first.
class PanelsTest : public home_test::ScreenTest {
protected:
  std::shared_ptr<DataShopSkinScriptable> shop = home_test::smallCatalogue();
  UiHomeManager* home = nullptr;
  SettingPanel* settings = nullptr;
  PanelRateUs* rate = nullptr;

  // The persistent objects come first, because the home screen and its panels reach the audio
  // player through them. Settings that should affect the opening must be stored before this call.
  void openHome() {
    persistent();
    load("MainHome", [this](eng::SceneBuilder& b) { scenes::buildHomeScreenFrom(b, shop); });
    home = engine.findObjectOfType<UiHomeManager>();
    ASSERT_TRUE(home);
    engine.frames(2);
    ASSERT_FALSE(home->checkNetworkPanel->gameObject().activeSelf());  // no probe address: online
    settings = home->settingPanel.get();
    rate = home->panelRateUs.get();
  }
  // Activating the panel makes it read the store again, and the frame lets its enable and start
  // steps finish before the icons are checked.
  void showSettings() {
    settings->gameObject().setActive(true);
    engine.frames(1);
  }
  // The switch buttons, in the panel's order: sound effects, music, vibration.
  eng::Button& switchButton(int row) {
    // Each icon sits on the same object as its button, so the button is found through the image.
    // The row must be 0, 1 or 2, as nothing checks it.
    eng::Image* images[] = {settings->imgStateSound.get(), settings->imgStateMusic.get(), settings->imgStateVibrate.get()};
    return *images[row]->gameObject().getComponent<eng::Button>();
  }
  // A missing key reads as 0, the same as a switch stored as on, so this cannot tell the two
  // apart.
  int stored(const char* key) { return engine.settings().getInt(key, 0); }
};

// ---- settings ----------------------------------------------------------------------------------

TEST_F(PanelsTest, NothingStoredShowsEverySwitchOn) {
  openHome();
  showSettings();
  EXPECT_EQ(settings->imgStateSound->sprite, settings->sprtSoundOn);
  EXPECT_EQ(settings->imgStateMusic->sprite, settings->sprtMusicOn);
  EXPECT_EQ(settings->imgStateVibrate->sprite, settings->sprtVibrateOn);
}

// The store is changed while the panel is hidden, so the new icons can come only from the refresh
// on showing. A 1 under each key means off.
TEST_F(PanelsTest, EveryShowingRefreshesTheIconsFromTheStore) {
  openHome();
  showSettings();
  settings->gameObject().setActive(false);
  engine.settings().setInt("Music", 1);
  engine.settings().setInt("Sound", 1);
  engine.settings().setInt("Vibrate", 1);
  showSettings();
  EXPECT_EQ(settings->imgStateSound->sprite, settings->sprtSoundOff);
  EXPECT_EQ(settings->imgStateMusic->sprite, settings->sprtMusicOff);
  EXPECT_EQ(settings->imgStateVibrate->sprite, settings->sprtVibrateOff);
}

// The click sound passes through Play, which the "Music" key gates, and it is played before the
// new value is stored. Turning off therefore still finds the gate open, while turning on finds it
// closed and stays silent.
TEST_F(PanelsTest, TheSoundEffectsSwitchIsStoredUnderMusicAndItsClickIsHeardOnlyWhenTurningOff) {
  openHome();
  showSettings();
  ASSERT_TRUE(engine.click(switchButton(0)));
  EXPECT_EQ(stored("Music"), 1);
  EXPECT_FALSE(PlayerData::IsMusicOn());
  EXPECT_EQ(stored("Sound"), 0);
  // The switch writes its state to the error log: "aaaaaa" when turned off and "bbbbbbbbbb" when
  // turned on.
  EXPECT_EQ(engine.logs().texts(LogLevel::Error).back(), "aaaaaa");
  EXPECT_EQ(settings->imgStateSound->sprite, settings->sprtSoundOff);
  EXPECT_TRUE(sound("Click").source->isPlaying());

  // Without this stop, the click from turning off could still be playing and would hide whether
  // the second press made a sound.
  sound("Click").source->stop();
  ASSERT_TRUE(engine.click(switchButton(0)));
  EXPECT_EQ(stored("Music"), 0);
  EXPECT_EQ(engine.logs().texts(LogLevel::Error).back(), "bbbbbbbbbb");
  EXPECT_EQ(settings->imgStateSound->sprite, settings->sprtSoundOn);
  EXPECT_FALSE(sound("Click").source->isPlaying());
}

TEST_F(PanelsTest, TheMusicSwitchIsStoredUnderSoundAndPlaysOrPausesTheHomeMusic) {
  // Stored before the screen opens, so the home music is held back from the beginning and the
  // first press is the one that turns it on.
  engine.settings().setInt("Sound", 1);
  openHome();
  ASSERT_FALSE(sound("Home").source->isPlaying());
  showSettings();
  ASSERT_EQ(settings->imgStateMusic->sprite, settings->sprtMusicOff);
  ASSERT_TRUE(engine.click(switchButton(1)));
  EXPECT_EQ(stored("Sound"), 0);
  // The effects key must not move: this switch writes "Sound" alone.
  EXPECT_EQ(stored("Music"), 0);
  EXPECT_EQ(engine.logs().texts(LogLevel::Error).back(), "bbbbbbbbbb");
  EXPECT_EQ(settings->imgStateMusic->sprite, settings->sprtMusicOn);
  EXPECT_TRUE(sound("Home").source->isPlaying());

  ASSERT_TRUE(engine.click(switchButton(1)));
  EXPECT_EQ(stored("Sound"), 1);
  EXPECT_EQ(engine.logs().texts(LogLevel::Error).back(), "aaaaaa");
  // The music is paused, not stopped.
  EXPECT_TRUE(sound("Home").source->isPaused());
}

TEST_F(PanelsTest, TurningVibrationOnPlaysOneHeavyImpactAndOffPlaysNone) {
  engine.settings().setInt("Vibrate", 1);
  openHome();
  showSettings();
  // Earlier steps may have logged errors, so the check at the end compares against this count
  // instead of zero.
  const std::size_t errors = engine.logs().texts(LogLevel::Error).size();
  ASSERT_TRUE(engine.click(switchButton(2)));
  EXPECT_EQ(stored("Vibrate"), 0);
  EXPECT_EQ(fakes.haptics.presetCount(Preset::HeavyImpact), 1);
  EXPECT_EQ(settings->imgStateVibrate->sprite, settings->sprtVibrateOn);
  ASSERT_TRUE(engine.click(switchButton(2)));
  EXPECT_EQ(stored("Vibrate"), 1);
  // The count is a running total. Staying at 1 after the second press shows that turning off added
  // no impact.
  EXPECT_EQ(fakes.haptics.presetCount(Preset::HeavyImpact), 1);
  EXPECT_EQ(settings->imgStateVibrate->sprite, settings->sprtVibrateOff);
  // The vibration switch writes no log line.
  EXPECT_EQ(engine.logs().texts(LogLevel::Error).size(), errors);
}

TEST_F(PanelsTest, CloseClicksAndHidesThePanel) {
  openHome();
  showSettings();
  settings->Close();
  EXPECT_FALSE(settings->gameObject().activeSelf());
  EXPECT_TRUE(sound("Click").source->isPlaying());
}

// ---- the rate prompt -------------------------------------------------------------------------

TEST_F(PanelsTest, APreparedReviewShowsThePromptAndSubmitLaunchesItWhateverTheStarsShow) {
  openHome();
  bool ready = false;
  // The callback runs only once the review has been prepared, and it is the callback that shows
  // the prompt.
  rate->CheckLoadReview([&] {
    ready = true;
    rate->Show();
  });
  // The answer arrives over later frames, so the result cannot be read straight after the request.
  engine.frames(3);
  ASSERT_TRUE(ready);
  ASSERT_TRUE(rate->content->activeSelf());
  ASSERT_TRUE(rate->preparedReview.has_value());
  // Lights the first three stars, indexes 0 to 2, but leaves the rating that submit looks at
  // alone. This is why the review still launches here, while setting rating to 3 directly prevents
  // it.
  rate->RateStar(3);
  for (std::size_t i = 0; i < rate->starActive.size(); ++i) EXPECT_EQ(rate->starActive[i]->activeSelf(), i < 3) << i;
  ASSERT_TRUE(engine.click(*rate->btnSubmit));
  EXPECT_TRUE(PlayerData::IsRated());
  EXPECT_EQ(fakes.review.count("launchReviewFlow"), 1);
  engine.frames(3);
  EXPECT_FALSE(rate->content->activeSelf());
  EXPECT_FALSE(rate->gameObject().activeSelf());
  // The prepared review is dropped once it has been launched, so it serves for a single launch.
  EXPECT_FALSE(rate->preparedReview.has_value());
}

// "Later" marks the player as having rated, just as submit does, and hides the whole panel.
TEST_F(PanelsTest, LaterCountsAsAnsweredAndLaunchesNothing) {
  openHome();
  rate->CheckLoadReview([&] { rate->Show(); });
  engine.frames(3);
  ASSERT_TRUE(engine.click(*rate->btnLater));
  EXPECT_TRUE(PlayerData::IsRated());
  EXPECT_FALSE(rate->content->activeSelf());
  EXPECT_FALSE(rate->gameObject().activeSelf());
  EXPECT_EQ(fakes.review.count("launchReviewFlow"), 0);
}

TEST_F(PanelsTest, AFailedPreparationHidesThePromptSilently) {
  openHome();
  // Queued before the request, so the next preparation fails with this message.
  fakes.review.queueRequestOutcome("no review today");
  bool called = false;
  rate->CheckLoadReview([&] { called = true; });
  engine.frames(3);
  EXPECT_FALSE(called);
  EXPECT_FALSE(rate->content->activeSelf());
  EXPECT_FALSE(rate->gameObject().activeSelf());
  // A failed preparation is not an answer, so the rated mark stays unset.
  EXPECT_FALSE(PlayerData::IsRated());
}

TEST_F(PanelsTest, ASubmitWithALowRatingLeavesThePromptOpen) {
  openHome();
  rate->CheckLoadReview([&] { rate->Show(); });
  engine.frames(3);
  // Set directly, since RateStar changes only the star icons. The rated mark is stored before the
  // rating matters, so it is set even though the prompt stays open and nothing launches.
  rate->rating = 3;
  ASSERT_TRUE(engine.click(*rate->btnSubmit));
  EXPECT_TRUE(PlayerData::IsRated());
  EXPECT_TRUE(rate->content->activeSelf());
  EXPECT_EQ(fakes.review.count("launchReviewFlow"), 0);
}

// ---- the privacy link --------------------------------------------------------------------------

class PrivacyLinkTest : public PanelsTest {
protected:
  GetTextLink* link = nullptr;
  std::vector<std::string> opened;

  // The address is configured before the screen is built, so it is in place whenever the link
  // reads it. The opener then collects addresses in opened instead of handing them to a browser.
  void openWith(const std::string& url) {
    eng::config().set(GetTextLink::kPrivacyPolicySetting, url);
    openHome();
    eng::application().setUrlOpener([this](const std::string& u) { opened.push_back(u); });
    showSettings();
    link = settings->gameObject().getComponentInChildren<GetTextLink>();
    ASSERT_TRUE(link);
  }
  // Taps work in screen coordinates, so the label's rectangle is converted first. It needs link,
  // which openWith() sets.
  eng::Vec2 centre() { return eng::center(eng::screenRectOf(static_cast<eng::RectTransform&>(link->transform()))); }
};

TEST_F(PrivacyLinkTest, AWellFormedHttpsAddressIsOpenedAndLogged) {
  openWith("https://privacy.example.com/runway");
  engine.tapAt(centre());
  EXPECT_EQ(opened, (std::vector<std::string>{"https://privacy.example.com/runway"}));
  EXPECT_TRUE(engine.logs().contains(
      "URL clicked: linkInfo[0].id=MyLinkID1   ==>   url=https://privacy.example.com/runway"));
}

struct RefusedUrl {
  const char* name;
  const char* url;
};
// Combines the link helpers with one address per case, so each refused form is reported as a test
// of its own.
class RefusedLinkTest : public PrivacyLinkTest, public ::testing::WithParamInterface<RefusedUrl> {};

TEST_P(RefusedLinkTest, AnythingButAWellFormedHttpsAddressIsNotOpened) {
  openWith(GetParam().url);
  engine.tapAt(centre());
  EXPECT_TRUE(opened.empty());
  // The application keeps its own list of opened addresses. Checking both shows that the refusal
  // comes before the request to open, not inside the opener.
  EXPECT_TRUE(eng::application().openedUrls().empty());
  EXPECT_TRUE(engine.logs().containsPart("links.PrivacyPolicyUrl is not a well-formed https address"));
}

// One case for each way to fail: no address at all, three schemes other than https, and an https
// address broken by a space in the host.
INSTANTIATE_TEST_SUITE_P(Addresses, RefusedLinkTest,
                         ::testing::Values(RefusedUrl{"Unset", ""}, RefusedUrl{"PlainHttp", "http://example.com/privacy"},
                                           RefusedUrl{"Script", "javascript:alert(1)"},
                                           RefusedUrl{"LocalFile", "file:///etc/passwd"},
                                           RefusedUrl{"Spaces", "https://exa mple.com/"}),
                         [](const ::testing::TestParamInfo<RefusedUrl>& param) { return std::string(param.param.name); });

TEST_F(PrivacyLinkTest, AClickAwayFromTheLinkDoesNothing) {
  openWith("https://privacy.example.com/runway");
  const eng::Rect r = eng::screenRectOf(static_cast<eng::RectTransform&>(link->transform()));
  // Four units in from the left edge at half height: inside the label's rectangle but beside the
  // linked words, so being within the label is not enough to open the page.
  engine.tapAt({r.x + 4, r.y + r.height / 2});
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(engine.logs().containsPart("URL clicked"));
}

TEST_F(PrivacyLinkTest, ALinkWithAnotherIdIsAnErrorAndOpensNothing) {
  openWith("https://privacy.example.com/runway");
  // The configured address is valid, so the link id alone causes the refusal. The frame that
  // follows lets the label take up the new markup before the tap.
  link->text->text = "<link=\"Terms\">Privacy Policy</link>";
  engine.frames(1);
  engine.tapAt(centre());
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(engine.logs().count(LogLevel::Exception), 1);
  EXPECT_TRUE(engine.logs().containsPart("GetTextLink: no page for the link id \"Terms\""));
}

// ---- name entry ----------------------------------------------------------------------------------

class NameEntryTest : public PanelsTest {
protected:
  InputName* panel = nullptr;
  // Opens the name panel through its real button. The haptic count is taken just before the press,
  // so feedback from building the shop does not disturb the comparison.
  void openShop() {
    persistent();
    load(scenes::kMainShopSceneName, [this](eng::SceneBuilder& b) { scenes::buildMainShopFrom(b, shop); });
    engine.advance(0.3);
    auto* screen = engine.findObjectOfType<ShopUiManager>();
    ASSERT_TRUE(screen);
    const int haptics = fakes.haptics.emphasisCount();
    ASSERT_TRUE(engine.click(*screen->btnInputName));
    EXPECT_EQ(fakes.haptics.emphasisCount(), haptics);  // opening gives no feedback
    panel = screen->inputNamePanel->getComponent<InputName>();
    ASSERT_TRUE(panel && panel->gameObject().activeSelf());
  }
  // The alert takes the title's place: after a refusal the alert shows and the title is hidden,
  // and after an accepted name it is the other way round.
  bool alert() { return panel->text_Alert->activeSelf(); }
  bool title() { return panel->text_Title->activeSelf(); }
};

struct NameCase {
  const char* name;
  const char* text;
  bool accepted;
};
class NameCheckTest : public NameEntryTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameCheckTest, OnlyNamesWithoutSpecialCharactersAreStored) {
  const NameCase& c = GetParam();
  openShop();
  // Taken after the shop is open, so the difference below counts only what the check itself adds.
  const int haptics = fakes.haptics.emphasisCount();
  // Ending the edit is what runs the check, with no press of the save button.
  ASSERT_TRUE(engine.endEdit(*panel->inputName, c.text));
  if (c.accepted) {
    EXPECT_EQ(PlayerData::Name(), c.text);
    EXPECT_EQ(panel->inputName->text(), c.text);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(title());
    EXPECT_FALSE(alert());
    EXPECT_EQ(fakes.haptics.emphasisCount(), haptics);
  } else {
    // "You" is the name reported while none has been stored, so seeing it here shows that the
    // refused text was not kept.
    EXPECT_EQ(PlayerData::Name(), "You");
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_FALSE(title());
    EXPECT_TRUE(alert());
    EXPECT_EQ(fakes.haptics.emphasisCount(), haptics + 1);
  }
}

// An empty name and accented letters are accepted, while the hyphen and the low line count as
// special characters, so "Ann-Lee" is refused.
INSTANTIATE_TEST_SUITE_P(
    Names, NameCheckTest,
    ::testing::Values(NameCase{"LettersAndASpace", "Ann Lee", true}, NameCase{"Digits", "Mia 2", true},
                      NameCase{"Accents", "Zoë Ñuñez", true}, NameCase{"Empty", "", true},
                      NameCase{"ExclamationMark", "Ann!", false}, NameCase{"LowLine", "ann_lee", false},
                      NameCase{"Markup", "<b>Ann</b>", false}, NameCase{"Quote", "Ann \"A\"", false},
                      NameCase{"Backslash", "a\\b", false}, NameCase{"HyphenMinus", "Ann-Lee", false}),
    [](const ::testing::TestParamInfo<NameCase>& param) { return std::string(param.param.name); });

TEST_F(NameEntryTest, EveryOneOfTheSpecialCharactersIsRefused) {
  for (char c : InputName::kSpecialCharacters) {
    EXPECT_TRUE(InputName::ContainsSpecialCharacter(std::string("ab") + c)) << c;
  }
  // The loop above only tries what the set contains and would not notice a character that had been
  // dropped. The fixed size does.
  EXPECT_EQ(InputName::kSpecialCharacters.size(), 32u);
  EXPECT_FALSE(InputName::ContainsSpecialCharacter("Zoë 42 ÑÅ"));
}

// Pressing save neither stores the name nor closes the panel; it adds the check to the field
// again. Each refusal gives one haptic, so a bad name makes the attached checks countable: 1 from
// the start step + 2 saves = 3.
TEST_F(NameEntryTest, EachSaveAttachesTheCheckOnceMore) {
  openShop();
  ASSERT_TRUE(engine.click(*panel->btnSaveName));
  ASSERT_TRUE(engine.click(*panel->btnSaveName));
  EXPECT_TRUE(panel->gameObject().activeSelf());
  const int haptics = fakes.haptics.emphasisCount();
  ASSERT_TRUE(engine.endEdit(*panel->inputName, "bad!"));
  // The check runs once for the start step's attachment and once for each save.
  EXPECT_EQ(fakes.haptics.emphasisCount(), haptics + 3);
}

TEST_F(NameEntryTest, ASavedNameShowsOnTheShopLabelFromTheNextFrame) {
  openShop();
  auto* screen = engine.findObjectOfType<ShopUiManager>();
  ASSERT_TRUE(engine.endEdit(*panel->inputName, "Lou"));
  // The label is brought up to date by the screen's frame step, not by the act of storing the
  // name.
  engine.frames(1);
  EXPECT_EQ(screen->textName->text, "Lou");
}

TEST_F(NameEntryTest, ExitClosesThePanelWithoutStoring) {
  openShop();
  ASSERT_TRUE(engine.click(*panel->btnExit));
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_EQ(PlayerData::Name(), "You");
}

// ---- small panels --------------------------------------------------------------------------------

TEST_F(PanelsTest, ANoticeShowsItsContentAndItsCloseButtonHidesIt) {
  NotifyPanel* notice = nullptr;
  load("Notice", [&](eng::SceneBuilder& b) {
    auto& canvas = b.create("Canvas", nullptr, true);
    canvas.addComponent<eng::Canvas>();
    // The component sits on the canvas and shows or hides only the content below it, so it stays
    // active and can be shown again after closing.
    notice = &canvas.addComponent<NotifyPanel>();
    auto& content = b.create("Content", &canvas.transform(), true);
    auto& close = b.create("Close", &content.transform(), true);
    close.addComponent<eng::Image>();
    notice->content = &content;
    notice->btnClose = &close.addComponent<eng::Button>();
    content.setActive(false);
  });
  notice->Show();
  EXPECT_TRUE(notice->content->activeSelf());
  ASSERT_TRUE(engine.click(*notice->btnClose));
  EXPECT_FALSE(notice->content->activeSelf());
}

// The slot is static and holds one overlay. A newer one takes it over as soon as it is added, and
// each overlay hides its own object at that moment.
TEST_F(PanelsTest, ANewerOverlayTakesTheSlotAndEveryOverlayStartsHidden) {
  eng::GameObject *first = nullptr, *second = nullptr;
  load("Overlays", [&](eng::SceneBuilder& b) {
    first = &b.create("First");
    first->addComponent<OverlayPanel>();
  });
  ASSERT_TRUE(OverlayPanel::instance);
  EXPECT_FALSE(first->activeSelf());
  second = &engine.createObject("Second");
  auto& newer = second->addComponent<OverlayPanel>();
  EXPECT_EQ(OverlayPanel::instance.get(), &newer);
  EXPECT_FALSE(second->activeSelf());
  // The older component is removed by the time the frame ends, so its absence can be checked only
  // after this step.
  engine.frames(1);
  // The older component is gone; its object stays.
  EXPECT_EQ(first->getComponent<OverlayPanel>(), nullptr);
  EXPECT_FALSE(first->dying());
}

}  // namespace
