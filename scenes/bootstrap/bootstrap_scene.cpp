#include "scenes/bootstrap/bootstrap_scene.hpp"

#include "core/bootstrap/do_on_main_thread.hpp"
#include "core/bootstrap/package.hpp"
#include "core/palette.hpp"
#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_kit.hpp"
#include "home/audio/audio_manager.hpp"
#include "home/audio/sound_list.hpp"
#include "home/loading/level_loader.hpp"
#include "home/loading/loading_controll.hpp"
#include "services/ads/tev_ad_bridge.hpp"
#include "services/ads/tev_ad_play.hpp"
#include "services/backend/api_manager.hpp"
#include "services/sdk_init/apps_flyer_init.hpp"
#include "services/sdk_init/meta_init.hpp"

namespace scenes {

namespace ui = eng::uikit;

namespace {

// Above every scene's own screens; the ad message sits above the loading panel.
constexpr int kLoadingSortOrder = 100;
constexpr int kAdMessageSortOrder = 200;

LoadingControll& buildLoadingPanel(eng::SceneBuilder& b, eng::GameObject& root) {
  auto& canvas = ui::canvas(b, "LoadingCanvas", &root.transform(), kLoadingSortOrder);
  auto& panel = ui::stretch(b, "LoadingPanel", canvas);
  auto& loading = panel.addComponent<LoadingControll>();
  // Covers the scene being replaced, taps included.
  ui::image(panel, palette::kNight).raycastTarget = true;
  auto& centre = ui::anchored(b, "Centre", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 400});
  ui::text(ui::box(b, "Title", centre, {0, 240, 1000, 140}), "<b>RUNWAY RIVALS</b>", 88, palette::kLoadingTitle);
  ui::text(ui::box(b, "Caption", centre, {0, 140, 1000, 80}), "Loading…", 48, palette::kLoadingCaption);
  ui::image(ui::box(b, "BarTrack", centre, {140, 50, 720, 48}), palette::kLoadingTrack);
  auto& bar = ui::image(ui::box(b, "BarFill", centre, {140, 50, 720, 48}), palette::kPink, ui::whiteSprite());
  bar.type = eng::ImageType::Filled;
  bar.fillMethod = eng::FillMethod::Horizontal;
  bar.fillOrigin = 0;
  bar.setFillAmount(0);
  bar.raycastTarget = false;
  loading.fillLoading = &bar;
  panel.setActive(false);
  return loading;
}

// The message shown when a rewarded ad is refused, and the optional watch-an-ad question. One
// message serves every refusal (none loaded, closed before the end, switched off), so its words
// hold for each of them.
void buildAdScreens(eng::SceneBuilder& b, eng::GameObject& root, corvane::tev::TevAdBridge& bridge) {
  auto& canvas = ui::canvas(b, "AdCanvas", &root.transform(), kAdMessageSortOrder);

  auto& message = ui::stretch(b, "NoAdMessage", canvas);
  ui::blocker(b, message, palette::kBackdrop);
  auto& card = ui::anchored(b, "Card", message, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 520});
  ui::rounded(card, eng::Color::white());
  ui::text(ui::box(b, "Title", card, {40, 370, 780, 110}), "<b>No reward</b>", 64, palette::kNightInk);
  auto& body =
      ui::text(ui::box(b, "Text", card, {60, 190, 740, 170}),
               "The video was not watched to the end, or none is available right now.", 42, palette::kNightInk);
  body.richText = false;
  auto& ok = ui::button(b, "Ok", card, {250, 50, 360, 120}, "OK", palette::kPink, 60);
  ok.onClick.add([panel = eng::Ref<eng::GameObject>(&message)] { panel->setActive(false); });
  message.setActive(false);
  bridge.displaymessage = &message;

  // The question label's grandparent is the panel the bridge shows and hides.
  auto& confirm = ui::stretch(b, "ConfirmAdPanel", canvas);
  ui::blocker(b, confirm, palette::kBackdrop);
  auto& confirmCard = ui::anchored(b, "Card", confirm, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 520});
  ui::rounded(confirmCard, eng::Color::white());
  auto& question =
      ui::text(ui::box(b, "Question", confirmCard, {60, 210, 740, 260}), "Watch a video?", 52, palette::kNightInk);
  question.richText = false;
  eng::Ref<corvane::tev::TevAdBridge> self = &bridge;
  ui::button(b, "Yes", confirmCard, {460, 50, 340, 120}, "WATCH", palette::kPink, 56).onClick.add([self] {
    self->PlayerAdConfirmation(true);
  });
  ui::button(b, "No", confirmCard, {60, 50, 340, 120}, "NO", palette::kGrey, 56).onClick.add([self] {
    self->PlayerAdConfirmation(false);
  });
  confirm.setActive(false);
  bridge.ConfirmAdWatch = &question;
}

}  // namespace

void buildBootstrap(eng::SceneBuilder& b) {
  // Everything under this object persists with it.
  auto& root = b.create("PACKAGE");
  root.addComponent<PACKAGE>();
  root.addComponent<DoOnMainThread>();

  // Started before any scene that plays from its creation step.
  auto& audio = b.create("AudioManager", &root.transform()).addComponent<AudioManager>();
  eng::LoadReport sounds = loadSoundList(kSoundsManifest, audio.sounds);
  if (!sounds.ok()) eng::log().warning("the game plays no sounds: " + sounds.text());

  auto& loader = b.create("LevelLoader", &root.transform()).addComponent<LevelLoader>();
  loader.loadingControll = &buildLoadingPanel(b, root);

  auto& ads = b.create("Ads", &root.transform());
  auto& bridge = ads.addComponent<corvane::tev::TevAdBridge>();
  ads.addComponent<corvane::tev::Tev_AdPlay>();
  buildAdScreens(b, root, bridge);

  // After the ad facade: a parsed game-data record starts the ads through it, and that start is
  // never tried again, so the facade must already be there.
  b.create("API_Manager", &root.transform()).addComponent<corvane::tev::API_Manager>();
  b.create("AppsFlyer", &root.transform()).addComponent<corvane::tev::AppsFlyerInit>();
  b.create("Meta", &root.transform()).addComponent<corvane::tev::MetaInit>();
}

}  // namespace scenes
