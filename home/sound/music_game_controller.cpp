/*
 * Drives one audio source through volume tweens and clip swaps. A fade-out clears isMusicStopped
 * and sets it again once the source has stopped; the loading coroutine waits on that flag before
 * it hands over a clip.
 */
#include "home/sound/music_game_controller.hpp"

#include <utility>

#include "core/player_data.hpp"
#include "engine/audio/audio_tweens.hpp"
#include "home/sound/game_audio_file.hpp"

void MusicGameController::PlayMusic() {
  if (!PlayerData::IsMusicOn()) return;
  // A fade-out still running would go on lowering the volume restored below.
  eng::tw::killById(stopMusicTweenId);
  audioSource->setVolume(1.f);
  audioSource->play();
}

void MusicGameController::PauseMusic() {
  audioSource->pause();
  audioSource->setVolume(0.f);
}

void MusicGameController::StopMusic() { audioSource->stop(); }

void MusicGameController::PlayMusicDelay(float duration) {
  if (!PlayerData::IsMusicOn()) return;
  eng::Ref<eng::AudioSource> source = audioSource;
  eng::tw::volume(*audioSource, 0.6f, duration).onStart([source] { source->play(); });
}

void MusicGameController::StopMusicDelay(float duration) {
  if (!PlayerData::IsMusicOn()) return;
  isMusicStopped = false;
  eng::Ref<MusicGameController> self(this);
  eng::tw::volume(*audioSource, 0.f, duration).id(stopMusicTweenId).onComplete([self] {
    self->audioSource->stop();
    self->isMusicStopped = true;
  });
}

void MusicGameController::PlayMusicIngame() {
  // With music switched off, the source is still stopped and given the new clip; only the delayed
  // start is skipped.
  audioSource->stop();
  audioSource->setClip(inGameClip);
  PlayMusicDelay(0.5f);
}

void MusicGameController::PlayMusicWingame() {
  audioSource->stop();
  audioSource->setClip(winGameClip);
  PlayMusicDelay(0.5f);
}

void MusicGameController::SetTimeMusic(float seconds) { audioSource->setTime(seconds); }

float MusicGameController::GetTimeMusic() const { return float(audioSource->time()); }

void MusicGameController::LoadMusic(std::string path, bool loop, std::function<void()> onComplete) {
  if (eng::ClipRef old = audioSource->clip()) {
    // The source lets go of the clip before it is unloaded. This happens before the new file is
    // read, so a failed load leaves the source without a clip.
    audioSource->stop();
    audioSource->setClip(nullptr);
    eng::audioSystem().unload(old);
  }
  eng::Ref<MusicGameController> self(this);
  startRoutine(LoadClipCoroutine(
      std::move(path),
      [self, loop](eng::ClipRef clip) {
        // The clip is set but not started; onComplete runs after this and can start it.
        self->audioSource->setClip(std::move(clip));
        self->audioSource->setLoop(loop);
      },
      std::move(onComplete)));
}

void MusicGameController::LoadClip(std::string path, ClipAction clipAction, std::function<void()> onComplete) {
  startRoutine(LoadClipCoroutine(std::move(path), std::move(clipAction), std::move(onComplete)));
}

// The strings and callbacks are taken by value because the coroutine outlives the call that
// started it.
eng::Routine MusicGameController::LoadClipCoroutine(std::string path, ClipAction clipAction,
                                                    std::function<void()> onComplete) {
  // The prefix is stripped again on loading, so "music/a.wav" is still taken from the asset root.
  const std::string address = "file://" + path;
  eng::log().info("path music file " + address);
  // Stands in for the request: the clip arrives a frame later, as a fetched one would.
  co_await eng::wait::nextFrame();
  eng::ClipRef clip = LoadGameAudioFile(address);
  // After a failed load neither callback runs.
  if (!clip) co_return;
  // Without this wait, the end of the fade-out would stop the source after the new clip was set.
  co_await eng::wait::whileTrue([this] { return !isMusicStopped; });
  if (clipAction) clipAction(clip);
  if (onComplete) onComplete();
}
