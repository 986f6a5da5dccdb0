#pragma once
// The game's colours, each named once. Every game folder reads its colours from here; the neutral
// ones that the engine and the ads stand-in (which cannot see the game) draw with live in
// engine/ui/palette.hpp and are taken in below, so `palette::` names every colour the game draws.
// The level-end screens and the ranking ladder keep their own deeper ink and warmer pink.
#include "engine/math.hpp"
#include "engine/ui/palette.hpp"

namespace palette {

using namespace eng::palette;
using eng::Color;

// ---- the brand: buttons, cards and text ----------------------------------------------------
inline constexpr Color kPink{0.96f, 0.33f, 0.6f, 1};
inline constexpr Color kInk{0.2f, 0.1f, 0.3f, 1};          // text on the home and shop cards
inline constexpr Color kNightInk{0.16f, 0.08f, 0.24f, 1};  // text on the gameplay and loading screens
inline constexpr Color kNight{0.13f, 0.07f, 0.2f, 1};      // behind the loading and error screens
inline constexpr Color kPlum{0.54f, 0.44f, 0.66f, 1};
inline constexpr Color kPurple{0.49f, 0.33f, 0.82f, 1};
inline constexpr Color kGold{1, 0.78f, 0.25f, 1};
inline constexpr Color kGreen{0.22f, 0.74f, 0.45f, 1};
inline constexpr Color kGrey{0.55f, 0.5f, 0.62f, 1};
inline constexpr Color kLocked{0.62f, 0.58f, 0.68f, 1};
inline constexpr Color kPanel{0.96f, 0.93f, 0.99f, 1};  // a light card
inline constexpr Color kSheet{0.9f, 0.85f, 0.96f, 1};
inline constexpr Color kCellFrame{0.86f, 0.8f, 0.93f, 1};
inline constexpr Color kCream{1, 0.97f, 1, 1};
inline constexpr Color kCardWhite = withAlpha(Color::white(), 0.94f);
inline constexpr Color kFaintWhite = withAlpha(Color::white(), 0.9f);  // small print on a coloured face
inline constexpr Color kBackdrop{0.04f, 0.02f, 0.08f, 0.6f};           // the dimmer behind a panel
inline constexpr Color kBackdropLight = withAlpha(kBackdrop, 0.55f);
inline constexpr Color kPill = withAlpha(kNightInk, 0.72f);  // behind white text over the stage
inline constexpr Color kLockVeil = withAlpha(kNightInk, 0.55f);
inline constexpr Color kHintPill = withAlpha(kNightInk, 0.45f);
inline constexpr Color kTitle{1, 0.9f, 0.97f, 1};
inline constexpr Color kTitleShadow{0.3f, 0.08f, 0.36f, 0.55f};
inline constexpr Color kSpark{1, 0.85f, 0.3f, 1};  // sparkles and confetti
inline constexpr Color kSparkFade{1, 0.55f, 0.85f, 0};
inline constexpr Color kAlert{0.86f, 0.16f, 0.3f, 1};
inline constexpr Color kPlaceholder{0.6f, 0.55f, 0.68f, 1};

// ---- the home and shop stages ---------------------------------------------------------------
inline constexpr Color kHomeSkyTop{0.3f, 0.16f, 0.46f, 1};
inline constexpr Color kHomeSkyBottom{0.9f, 0.55f, 0.76f, 1};
inline constexpr Color kHomeSpotlight{1, 0.92f, 1, 0.75f};
inline constexpr Color kHomeGlow{1, 0.85f, 0.95f, 0.5f};
inline constexpr Color kShopSkyTop{0.36f, 0.2f, 0.52f, 1};
inline constexpr Color kShopSkyBottom{0.86f, 0.55f, 0.78f, 1};
inline constexpr Color kShopSpotlight{1, 0.9f, 1, 0.7f};
inline constexpr Color kShopGlow{1, 0.82f, 0.95f, 0.55f};
inline constexpr Color kGlowGold{1, 0.85f, 0.4f, 1};

// ---- the level's screens --------------------------------------------------------------------
inline constexpr Color kBadgeGold{1, 0.8f, 0.22f, 1};
inline constexpr Color kNightPanel = withAlpha(kNight, 0.9f);
inline constexpr Color kNightPill = withAlpha(kNight, 0.75f);
inline constexpr Color kNightVeil = withAlpha(kNight, 0.45f);
inline constexpr Color kLevelTitle{1, 0.88f, 0.96f, 1};
inline constexpr Color kBlushWhite{1, 0.93f, 0.98f, 1};  // hints under the start prompt
inline constexpr Color kNote{0.45f, 0.38f, 0.55f, 1};
inline constexpr Color kBannerWhite{1, 0.98f, 1, 0.95f};
inline constexpr Color kTimerTrack{0.32f, 0.22f, 0.42f, 1};
inline constexpr Color kFeedbackTrack{0.1f, 0.06f, 0.16f, 0.55f};
inline constexpr Color kPlayerFeedback{1, 0.45f, 0.7f, 1};
inline constexpr Color kRivalFeedback{0.45f, 0.75f, 1, 1};

// ---- the catwalk, its stage and the models ---------------------------------------------------
inline constexpr Color kLevelBackground{0.16f, 0.1f, 0.24f, 1};
inline constexpr Color kLevelSkyTop{0.2f, 0.1f, 0.32f, 1};
inline constexpr Color kLevelSkyBottom{0.55f, 0.3f, 0.55f, 1};
inline constexpr Color kLevelFog{0.3f, 0.18f, 0.38f, 1};
inline constexpr Color kRunway{0.93f, 0.55f, 0.72f, 1};
inline constexpr Color kRunwayEdge{1, 0.92f, 0.62f, 1};
inline constexpr Color kMidPlatform{0.99f, 0.84f, 0.9f, 1};
inline constexpr Color kStage{0.45f, 0.3f, 0.62f, 1};
inline constexpr Color kBoardLight{0.5f, 0.34f, 0.66f, 1};
inline constexpr Color kBoardDark{0.42f, 0.28f, 0.58f, 1};
inline constexpr Color kHall{0.22f, 0.16f, 0.3f, 1};
inline constexpr Color kSeatDark{0.35f, 0.24f, 0.45f, 1};
inline constexpr Color kSeatLight{0.4f, 0.28f, 0.5f, 1};
inline constexpr Color kConfettiPink{1, 0.4f, 0.7f, 1};
inline constexpr Color kConfettiBlue{0.4f, 0.8f, 1, 1};
inline constexpr Color kBrightGold{1, 0.9f, 0.3f, 1};
inline constexpr Color kSparkPink{1, 0.5f, 0.8f, 1};
inline constexpr Color kPraise{1, 0.95f, 0.5f, 1};  // the praise words over the models
inline constexpr Color kNamePlate = withAlpha(kNight, 0.65f);
inline constexpr Color kRivalPlateDark{0.15f, 0.1f, 0.25f, 0.7f};
inline constexpr Color kRivalPlateMain{0.85f, 0.25f, 0.45f, 0.75f};
inline constexpr Color kStarCounterBack{0.1f, 0.08f, 0.18f, 0.8f};
inline constexpr Color kStarCount{1, 0.86f, 0.3f, 1};
inline constexpr Color kGradeSmile{0.3f, 0.85f, 0.4f, 1};
inline constexpr Color kGradeSecond{0.6f, 0.85f, 0.3f, 1};
inline constexpr Color kGradeCry{0.95f, 0.35f, 0.35f, 1};
inline constexpr Color kFlameOrange{1, 0.5f, 0.2f, 1};
inline constexpr Color kMagicViolet{0.7f, 0.4f, 1, 1};
inline constexpr Color kPunchRed{1, 0.3f, 0.3f, 1};
inline constexpr Color kSteelWhite{0.9f, 0.9f, 1, 1};
inline constexpr Color kShotYellow{1, 0.8f, 0.1f, 1};
inline constexpr Color kGloveRed{0.9f, 0.15f, 0.2f, 1};
inline constexpr Color kWood{0.55f, 0.4f, 0.3f, 1};
inline constexpr Color kGunMetal{0.3f, 0.3f, 0.35f, 1};
inline constexpr Color kOutfitPink{1, 0.6f, 0.8f, 1};
inline constexpr Color kOutfitBlue{0.6f, 0.8f, 1, 1};
inline constexpr Color kOutfitGreen{0.7f, 1, 0.6f, 1};

// ---- loading --------------------------------------------------------------------------------
inline constexpr Color kLoadingTitle{1, 0.86f, 0.95f, 1};
inline constexpr Color kLoadingCaption{0.85f, 0.8f, 0.95f, 1};
inline constexpr Color kLoadingTrack{0.3f, 0.22f, 0.38f, 1};

// ---- the level-end screens ------------------------------------------------------------------
inline constexpr Color kEndInk{0.27f, 0.12f, 0.38f, 1};
inline constexpr Color kEndPink{0.97f, 0.36f, 0.6f, 1};
inline constexpr Color kEndGreen{0.22f, 0.74f, 0.38f, 1};
inline constexpr Color kEndGold{1, 0.84f, 0.3f, 1};
inline constexpr Color kEndDim{0.07f, 0.03f, 0.13f, 0.78f};
inline constexpr Color kEndDimDeep = withAlpha(kEndDim, 0.92f);
inline constexpr Color kEndMuted = withAlpha(kGrey, 0.95f);
inline constexpr Color kEndNote{0.45f, 0.35f, 0.55f, 1};
inline constexpr Color kEndPill{0.93f, 0.88f, 1, 1};
inline constexpr Color kFailedRibbon{0.42f, 0.36f, 0.66f, 1};
inline constexpr Color kMultiplierBar{1, 0.55f, 0.2f, 1};
inline constexpr Color kZoneX3{1, 0.78f, 0.22f, 1};
inline constexpr Color kZoneX4{0.45f, 0.82f, 0.35f, 1};
inline constexpr Color kZoneX5{0.98f, 0.38f, 0.62f, 1};
inline constexpr Color kShine{1, 0.82f, 0.35f, 0.55f};
inline constexpr Color kHeartFade{0.32f, 0.26f, 0.42f, 0.5f};
inline constexpr Color kBurstGlow{1, 0.6f, 0.8f, 0.9f};

// ---- the ranking ladder ---------------------------------------------------------------------
inline constexpr Color kLadderSkyTop{0.36f, 0.2f, 0.55f, 1};
inline constexpr Color kLadderSkyBottom{0.98f, 0.72f, 0.82f, 1};
inline constexpr Color kLadderFog{0.9f, 0.68f, 0.82f, 1};
inline constexpr Color kLadderShade{0.2f, 0.08f, 0.3f, 0.55f};
inline constexpr Color kLadderHint{1, 0.9f, 1, 1};
inline constexpr Color kRedBlock{0.93f, 0.27f, 0.36f, 1};
inline constexpr Color kBlock{0.86f, 0.78f, 0.97f, 1};
inline constexpr Color kRedSign{1, 0.86f, 0.35f, 1};
inline constexpr Color kConfettiRose{1, 0.45f, 0.75f, 1};
inline constexpr Color kWarmGold{1, 0.8f, 0.25f, 1};  // the player's points, a middling grade
inline constexpr Color kPointsDark = withAlpha(kInk, 0.78f);
inline constexpr Color kPlayerRing{1, 0.35f, 0.65f, 0.85f};
inline constexpr Color kRankBarBack{0.15f, 0.06f, 0.22f, 1};
inline constexpr Color kMedalOff{0.45f, 0.4f, 0.5f, 1};
inline constexpr Color kRankSpark{1, 0.9f, 0.45f, 1};
inline constexpr Color kCongratulations = withAlpha(kEndGold, 0.97f);

}  // namespace palette
