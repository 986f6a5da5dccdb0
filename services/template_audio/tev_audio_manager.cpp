/*
 * Plays music one track at a time on aSourceMusic and effects as one-shots on aSourceSFX. Menu and
 * random tracks go through PlayBG, which stops the current track before it swaps the clip; the win
 * and lose calls stop the music and leave it stopped. PlaySFX relies on the table built in start
 * and finds nothing before that.
 */
#include "services/template_audio/tev_audio_manager.hpp"

#include <algorithm>

namespace corvane::tev {

namespace {

[[maybe_unused]] const bool kResetRegistered = (eng::registerStaticReset([] {
                                                  TevAudioManager::instance = nullptr;
                                                  TevAudioManager::lastBgIndex = -1;
                                                }),
                                                true);

constexpr float kMinPitch = 0.7f;
constexpr float kMaxPitch = 1.3f;

}  // namespace

// The latest component to wake takes over the handle.
void TevAudioManager::awake() { instance = this; }

void TevAudioManager::start() {
  for (const SFXClip& entry : sfxClip) sfxLookup[entry.type] = entry.clip;
}

void TevAudioManager::PlaySFX(SFXType type) {
  auto it = sfxLookup.find(type);
  // Returns before checked(), so a type without a clip stays silent even when no effects source is
  // set.
  if (it == sfxLookup.end() || !it->second) return;
  eng::AudioSource& source = aSourceSFX.checked();
  if (std::find(RandomizePitchFor.begin(), RandomizePitchFor.end(), type) != RandomizePitchFor.end()) {
    source.setPitch(eng::current().random().range(kMinPitch, kMaxPitch));
  }
  source.playOneShot(it->second);
}

void TevAudioManager::PlayOneShotAudio(const eng::ClipRef& clip) { aSourceSFX->playOneShot(clip); }

void TevAudioManager::PlayWin() {
  if (aSourceMusic->isPlaying()) aSourceMusic->stop();
  aSourceSFX->playOneShot(winClip);
}

void TevAudioManager::PlayLose() {
  if (aSourceMusic->isPlaying()) aSourceMusic->stop();
  aSourceSFX->playOneShot(loseClip);
}

void TevAudioManager::PlayDragonRoar() { aSourceSFX->playOneShot(dragonRoar); }

void TevAudioManager::PlayBG(const eng::ClipRef& clip) {
  eng::AudioSource& music = aSourceMusic.checked();
  if (music.isPlaying()) music.stop();
  music.setClip(clip);
  music.play();
}

void TevAudioManager::PlayBGMenu() { PlayBG(bgMenu); }

void TevAudioManager::PlayRandomBG(bool lastTrack) {
  const int tracks = static_cast<int>(bgMusic.size());
  if (tracks == 0) return;
  // Every track but the last can be drawn; a single track is the whole range.
  const int range = std::max(1, tracks - 1);
  int drawn;
  if (range >= 2 && lastBgIndex >= 0 && lastBgIndex < range) {
    // Uniform over the others, so the draw always ends.
    drawn = eng::current().random().range(0, range - 1);
    // Skips over the previous index: with 5 tracks range is 4, and after a last draw of 1 the
    // values 0, 1, 2 become 0, 2, 3.
    if (drawn >= lastBgIndex) ++drawn;
  } else {
    drawn = eng::current().random().range(0, range);
  }
  // Stores the drawn index even when lastTrack plays another track, so the next call avoids the
  // draw, not what was heard.
  lastBgIndex = drawn;
  PlayBG(lastTrack ? bgMusic.back() : bgMusic[static_cast<std::size_t>(drawn)]);
}

}  // namespace corvane::tev
