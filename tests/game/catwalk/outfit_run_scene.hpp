/*
 * Assembles a playable test scene in code and keeps raw pointers to the parts a test drives or
 * inspects. Constructing RunScene installs the fake haptics service; build() then creates the
 * objects inside one scene callback and fills the remaining pointers, so the tap and enter helpers
 * need a build() first. While a character is assembled, its Model collects the outfit switchers
 * and the emoji board, and afterwards it answers which item is showing. Tests act through trigger
 * entries and UI clicks, and read results from the pointers and the engine's log.
 */
#pragma once
// A gameplay scene for the outfit, picker and grading tests: the real level manager, screen flow,
// player and NPC with their outfit states, switchers and emoji boards, the picker panel, the
// finish platform with three signs, the stage cameras and the heart counter. The player does not
// walk (the run state stays `wait`); tests enter platforms and the finish through the player's
// trigger step, as the catwalk's colliders would.
//
// The scene's audio manager holds no sounds, so a call leaves its "not found" warning (which tells
// what was played) and draws no random numbers: a scripted run scripts only the run's own draws.
#include <string>
#include <vector>

#include "catwalk/characters/character_manager.hpp"
#include "catwalk/characters/npc_controller.hpp"
#include "catwalk/finish/emoji_controller.hpp"
#include "catwalk/finish/finish_platform_controller.hpp"
#include "catwalk/hearts/heart_controller.hpp"
#include "catwalk/level/game_manager.hpp"
#include "catwalk/outfits/character_outfit_manager.hpp"
#include "catwalk/outfits/npc_outfit_controller.hpp"
#include "catwalk/picker/combine_ui_controller.hpp"
#include "catwalk/platforms/platform_manager.hpp"
#include "catwalk/rank/rank_ingame.hpp"
#include "catwalk/stage/cam_controller.hpp"
#include "catwalk/stage/effect_manager_controller.hpp"
#include "catwalk/ui/set_tutorial.hpp"
#include "catwalk/ui/ui_manager.hpp"
#include "engine/animator.hpp"
#include "engine/physics.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_kit.hpp"
#include "home/audio/audio_manager.hpp"
#include "sdk/services.hpp"
#include "sdk/testing/fake_haptics.hpp"
#include "tests/game/catwalk/run_fixtures.hpp"
#include "tests/game/catwalk/run_levels.hpp"

namespace outfittest {

// Item object names on a model: "<kind>-<option>", e.g. "3-2" for hair option 2.
inline std::string itemName(int kind, int option) { return std::to_string(kind) + "-" + std::to_string(option); }

// Non-owning view of one character's outfit objects, which belong to the loaded scene.
// makeCharacter appends the switchers in level order, so an index into the vector is a level
// index; build() resets the whole struct before a new scene.
struct Model {
  std::vector<OutfitController*> switchers;  // one per level
  EmojiBoard* board = nullptr;
  // The item of `kind` shown on the switcher of `level`, or -1.
  int shownItem(int level, int kind) const {
    // Goes by each child's own active flag. If two items of the kind were active, the later child
    // would win, so this alone does not prove that only one is shown.
    int shown = -1;
    for (eng::Transform* child : switchers[std::size_t(level)]->transform().children()) {
      const std::string& n = child->gameObject().name;
      // rfind with position 0 is a starts-with test, and the dash belongs to the prefix. The
      // option is read from the last character alone, so names must end in a single digit: "3-2"
      // asked for kind 3 gives '2' - '0' = 2.
      if (n.rfind(std::to_string(kind) + "-", 0) == 0 && child->gameObject().activeSelf()) shown = n.back() - '0';
    }
    return shown;
  }
};

// Holds the engine by reference, so the engine must outlive this object. The pointers below refer
// to objects of the most recently built scene.
class RunScene {
public:
  explicit RunScene(eng::testing::TestEngine& engine) : engine_(engine) {
    auto haptics = std::make_unique<sdk::testing::FakeHaptics>(engine);
    // The raw pointer is taken before the unique_ptr is moved into the services, which own the
    // fake from then on. The member has the same name as the local, hence the explicit this->.
    this->haptics = haptics.get();
    sdk::services().setHaptics(std::move(haptics));
  }

  // A negative levelsPerModel gives each character one switcher per level; another value lets a
  // test build models with fewer or more switchers than there are levels, for example 1 switcher
  // for 3 levels.
  void build(std::vector<Cards> levels, int levelsPerModel = -1) {
    // The count has to be read here, because the callback below moves the levels away.
    const int switchers = levelsPerModel < 0 ? int(levels.size()) : levelsPerModel;
    // These containers are filled by appending, so a second build() would otherwise leave buttons
    // and switchers of the previous scene in front of the new ones and shift every index. The
    // single pointers are simply overwritten.
    optionButtons.clear();
    highlights.clear();
    playerModel = npcModel = Model{};
    // loadScene also runs the first frame, so the scene has already had one update by the time
    // build() returns.
    runtest::loadScene(engine_, [&](eng::SceneBuilder& b) {
      level = &runtest::addLevels(b, std::move(levels));
      b.create("GameManager").addComponent<GameManager>();
      audio = &b.create("AudioManager").addComponent<AudioManager>();
      auto& hearts = b.create("HeartCounter").addComponent<HeartController>();
      hearts.heartObj = &b.create("Hearts", &hearts.transform());
      hearts.textHeart = &b.create("Text", &hearts.transform()).addComponent<eng::Text>();
      b.create("Effects").addComponent<EffectManagerController>();
      buildUi(b);
      player = &makeCharacter<CharacterManager>(b, "Player", switchers, playerModel);
      // makeCharacter returns only the character component, so the outfit component it added
      // beside it is looked up on the same object.
      playerOutfit = player->gameObject().getComponent<CharacterOutfitManager>();
      player->rankIngame = &b.create("Rank", &player->transform()).addComponent<RankIngame>();
      npc = &makeCharacter<NpcController>(b, "NPC", switchers, npcModel);
      npcOutfit = npc->gameObject().getComponent<NpcOutfitController>();
      buildCameras(b);
      buildFinish(b);
      buildTriggers(b);
    });
  }

  // The player's collider enters the mid platform of `kind`, then later the finish.
  void enterPlatform(int kind) {
    // One platform stands in for all kinds: it is relabelled before the player enters its
    // collider, so the kind must be set first.
    mid->avatarIndex = kind;
    player->onTriggerEnter(*platformCollider);
  }
  void enterFinish() { player->onTriggerEnter(*finishCollider); }

  // Taps through the real UI dispatch; each runs one frame.
  bool tapOption(int option) { return engine_.click(*optionButtons[std::size_t(option)]); }
  // Apply buttons are created inactive, so a tap is meant for after the picker has shown the one
  // for this option. The index is not range checked and must be 0 to 2.
  bool tapApply(int option) { return engine_.click(*picker->btnApplys[std::size_t(option)]); }

  // Rebuilds the whole warning text, so played("Pop") looks for "Sound: Pop not found!". The
  // answer covers what the log currently holds; clearing the log starts a fresh observation.
  bool played(const std::string& sound) const { return engine_.logs().contains("Sound: " + sound + " not found!"); }
  int playedCount(const std::string& sound) const {
    int n = 0;
    // The comparison is a bool added as 0 or 1, which counts repeated plays of the same sound
    // separately.
    for (const auto& line : engine_.logs().lines()) n += line.text == "Sound: " + sound + " not found!";
    return n;
  }

  eng::testing::TestEngine& engine_;
  sdk::testing::FakeHaptics* haptics = nullptr;
  LevelManager* level = nullptr;
  AudioManager* audio = nullptr;
  UiManager* ui = nullptr;
  CombineUiController* picker = nullptr;
  std::vector<eng::Button*> optionButtons;
  std::vector<eng::Image*> highlights;
  CharacterManager* player = nullptr;
  CharacterOutfitManager* playerOutfit = nullptr;
  NpcController* npc = nullptr;
  NpcOutfitController* npcOutfit = nullptr;
  Model playerModel, npcModel;
  FinishPlatformController* finish = nullptr;
  SignsManager* signs = nullptr;
  eng::ParticleSystem* celebration = nullptr;
  MidPlatformController* mid = nullptr;
  eng::Collider* platformCollider = nullptr;
  eng::Collider* finishCollider = nullptr;

private:
  // Effects emit nothing, so they draw no random numbers.
  static eng::ParticleSystem& quietEffect(eng::SceneBuilder& b, std::string name, eng::GameObject& parent) {
    // Both settings matter: playOnAwake keeps the effect from starting with the scene, and the
    // zero emission count keeps it empty when the code under test plays it.
    auto& fx = b.create(std::move(name), &parent.transform()).addComponent<eng::ParticleSystem>();
    fx.playOnAwake = false;
    fx.emissionCount = 0;
    return fx;
  }

  eng::GameObject& box(eng::SceneBuilder& b, const std::string& name, eng::GameObject& parent, eng::Rect r) {
    return eng::uikit::box(b, name, parent, r);
  }

  void buildUi(eng::SceneBuilder& b) {
    auto& canvas = b.create("Canvas", nullptr, true);
    canvas.addComponent<eng::Canvas>();
    canvas.addComponent<eng::CanvasScaler>();
    auto& uiObject = b.create("UiManager");
    ui = &uiObject.addComponent<UiManager>();
    // Walks over the addresses of the screen references, so each slot gets its own inactive
    // placeholder. Distinct objects let a test tell which screen was switched on.
    for (auto* slot : {&ui->mainMenuUi, &ui->completedLevelUi, &ui->looseLevelUi, &ui->conceptLevelUi, &ui->tutorial,
                       &ui->avatarTutorial, &ui->tapToPlay}) {
      auto& screen = b.create("Screen", &canvas.transform(), true);
      screen.setActive(false);
      *slot = &screen;
    }
    auto& pointer = b.create("SuggestPointer", &canvas.transform(), true);
    // Must be set before the option loop below, which appends each option to this tutorial's item
    // list.
    ui->setTutorial = &pointer.addComponent<SetTutorial>();

    auto& panel = box(b, "Picker", canvas, {0, 0, 1080, 900});
    panel.setActive(false);
    // The picker component sits on the very object that UiManager holds as its selector screen, so
    // activating that screen activates the picker too.
    ui->combiSelectorUi = &panel;
    picker = &panel.addComponent<CombineUiController>();
    auto& bar = box(b, "Timer", panel, {40, 820, 1000, 40}).addComponent<eng::Image>();
    bar.type = eng::ImageType::Filled;
    bar.fillMethod = eng::FillMethod::Horizontal;
    picker->fillTimeSprite = &bar;
    // Maps the loop index to the three separately named avatar slots, so option k fills slot k.
    eng::Ref<eng::Image>* avatars[] = {&picker->fOptionAvatar, &picker->sOptionAvatar, &picker->tOptionAvatar};
    for (int k = 0; k < 3; ++k) {
      // Gives x = 60, 400 and 740. With a width of 300 that leaves gaps of 40, and the last box
      // ends at 1040, inside the 1080 wide panel.
      const float x = 60.f + 340.f * float(k);
      auto& option = box(b, "Option" + std::to_string(k), panel, {x, 400, 300, 300});
      option.addComponent<eng::Image>().raycastTarget = true;
      auto& button = option.addComponent<eng::Button>();
      auto& controller = option.addComponent<OptionController>();
      controller.index = k;
      // Capturing the controller by reference works because button and controller are components
      // of the same object and go away together. The index set above tells the controller which
      // option was chosen.
      button.onClick.add([&controller] { controller.optionSelected(); });
      optionButtons.push_back(&button);
      auto& avatar = box(b, "Avatar", option, {50, 50, 200, 200}).addComponent<eng::Image>();
      // The avatar and the highlight lie over the option's own image. Keeping them out of raycasts
      // lets a click there land on the option, which carries the button.
      avatar.raycastTarget = false;
      *avatars[k] = &avatar;
      auto& highlight = box(b, "Suggest", option, {0, 0, 300, 300}).addComponent<eng::Image>();
      highlight.raycastTarget = false;
      highlight.gameObject().setActive(false);
      picker->imgSuggesCollection.emplace_back(&highlight);
      highlights.push_back(&highlight);
      auto& apply = box(b, "Apply" + std::to_string(k), panel, {x, 150, 300, 150});
      apply.addComponent<eng::Image>();
      picker->btnApplys.emplace_back(&apply.addComponent<eng::Button>());
      apply.setActive(false);
      ui->setTutorial->item.emplace_back(&option);
    }
  }

  // Builds either character from one recipe: C decides which outfit component and which emoji
  // board go with it, while `name` also serves as the tag. The pieces are appended to `model`,
  // which must be empty on entry for its indices to match levels.
  template <class C>
  C& makeCharacter(eng::SceneBuilder& b, const std::string& name, int switchers, Model& model) {
    auto& root = b.create(name);
    root.tag = name;
    root.transform().setPosition({name == "NPC" ? 1.5f : 0.f, 0, 0});
    auto& c = root.addComponent<C>();
    using Outfit = std::conditional_t<std::is_same_v<C, NpcController>, NpcOutfitController, CharacterOutfitManager>;
    auto& outfit = root.addComponent<Outfit>();
    b.create("Animator", &root.transform()).addComponent<eng::Animator>();
    c.changeOutfitFx.emplace_back(&quietEffect(b, "Fx", root));
    c.modelSkin.emplace_back(&b.create("Skin", &root.transform()));
    c.textName = &b.create("Name", &root.transform()).addComponent<eng::Text>();
    c.textNameStar = &b.create("NameStar", &root.transform()).addComponent<eng::Text>();
    auto& star = b.create("Star", &root.transform());
    star.setActive(false);
    c.objShowStar = &star;
    c.textStar = &b.create("StarText", &star.transform()).addComponent<eng::Text>();
    for (int l = 0; l < switchers; ++l) {
      auto& s = b.create("Switcher" + std::to_string(l), &root.transform());
      auto& switcher = s.addComponent<OutfitController>();
      auto& concepts = s.addComponent<LevelConceptsController>();
      // Each base list gets one piece of its own, left active, so a model starts in its base
      // clothes with the items hidden.
      for (auto* base : {&switcher.bikinniTop, &switcher.bikinniBottom, &switcher.hair, &switcher.shoes}) {
        base->emplace_back(&b.create("Base", &s.transform()));
      }
      // The position in this array is the kind number, so the order must not change: 0 is
      // topDress, 3 is nightClubHair, 7 is nightClubGloves. Kind 6 has no list here and gets no
      // items, which makes shownItem return -1 for it.
      std::vector<eng::Ref<eng::GameObject>>* lists[] = {&concepts.topDress,    &concepts.nightClubShoe,
                                                         &concepts.nightDress,  &concepts.nightClubHair,
                                                         &concepts.bottomDress, &concepts.nightClubGlasses,
                                                         nullptr,               &concepts.nightClubGloves};
      for (int kind = 0; kind < 8; ++kind) {
        if (!lists[kind]) continue;
        for (int o = 0; o < 3; ++o) {
          // The name is what Model::shownItem parses later, and three options keep it at one
          // digit.
          auto& item = b.create(itemName(kind, o), &s.transform());
          item.setActive(false);
          lists[kind]->emplace_back(&item);
        }
      }
      // Both lists receive the switcher in the same pass, so index l means the same level to the
      // outfit component and to the test.
      outfit.outfitController.emplace_back(&switcher);
      model.switchers.push_back(&switcher);
    }
    auto& emojiPoint = b.create("EmojiPoint", &root.transform());
    c.emojiPoint = &emojiPoint;
    using Board = std::conditional_t<std::is_same_v<C, NpcController>, EmojiController, PlayerEmojiController>;
    auto& board = emojiPoint.addComponent<Board>();
    // Eight rows of four cells make 32 sprites. They start transparent and with zero width, so a
    // cell that becomes visible was changed by the board.
    for (auto* row : {&board.smile, &board.lineSmile, &board.second, &board.lineSecond, &board.normal,
                      &board.lineNormal, &board.cry, &board.lineCry}) {
      for (int col = 0; col < 4; ++col) {
        auto& sprite = b.create("Cell", &emojiPoint.transform()).addComponent<eng::SpriteRenderer>();
        sprite.color.a = 0;
        sprite.transform().setLocalScale({0, 1, 1});
        row->emplace_back(&sprite);
      }
    }
    model.board = &board;
    // `if constexpr` discards this branch for the other character type, so baseRd and baseMain
    // need to exist only on NpcController.
    if constexpr (std::is_same_v<C, NpcController>) {
      c.baseRd = &b.create("BaseRd", &root.transform());
      c.baseMain = &b.create("BaseMain", &root.transform());
    }
    return c;
  }

  void buildCameras(eng::SceneBuilder& b) {
    auto& cams = b.create("Cameras").addComponent<CamController>();
    for (auto* slot : {&cams.cameraFollowPlayer, &cams.cameraEndEnemy, &cams.cameraEndPlayer, &cams.cameraBack,
                       &cams.cameraBackWin}) {
      *slot = &b.create("VirtualCamera", &cams.transform()).addComponent<eng::VirtualCamera>();
    }
  }

  void buildFinish(eng::SceneBuilder& b) {
    auto& platform = b.create("EndPlatform");
    // The z position equals that of an end platform behind three parts spaced 15 units apart: 3 *
    // 15 + 3.2 = 48.2.
    platform.transform().setPosition({0, 0.2f, 48.2f});
    finish = &platform.addComponent<FinishPlatformController>();
    for (int i = 0; i < 2; ++i) finish->characterPos.emplace_back(&b.create("CharacterPos", &platform.transform()).transform());
    celebration = &quietEffect(b, "Confetti", platform);
    // The list holds the same effect that `celebration` points to, so a test can watch the finish
    // effect directly.
    finish->particles.emplace_back(celebration);
    auto& group = b.create("Signs", &platform.transform());
    // The signs stand at local x 0, 1 and 2, so this offset of -1 centres them on the platform at
    // -1, 0 and 1.
    group.transform().setLocalPosition({-1, 0, 0});
    signs = &group.addComponent<SignsManager>();
    signs->playerPos = {1, 0, 0};
    signs->playerRotate = {0, 20, 0};
    for (int s = 0; s < 3; ++s) {
      auto& sign = b.create("Sign" + std::to_string(s), &group.transform());
      sign.transform().setLocalPosition({float(s), 0, 0});
      sign.addComponent<SignsController>();
      for (int face = 0; face < 10; ++face) {
        // Ten faces per sign with only face 0 active, so a sign has a definite starting state and
        // any other face showing means it was changed.
        b.create("Face" + std::to_string(face), &sign.transform()).setActive(face == 0);
      }
    }
  }

  void buildTriggers(eng::SceneBuilder& b) {
    auto& part = b.create("PlatformPart");
    mid = &part.addComponent<MidPlatformController>();
    auto& entry = b.create("Entry", &part.transform());
    // The tags of this collider and of the finish line below are what set the two apart; both are
    // plain trigger boxes without a set size or position, since tests hand them to the player
    // directly.
    entry.tag = "platformStartColl";
    auto& box = entry.addComponent<eng::BoxCollider>();
    box.isTrigger = true;
    platformCollider = &box;
    auto& end = b.create("FinishLine");
    end.tag = "Finish";
    auto& endBox = end.addComponent<eng::BoxCollider>();
    endBox.isTrigger = true;
    finishCollider = &endBox;
  }
};

}  // namespace outfittest
