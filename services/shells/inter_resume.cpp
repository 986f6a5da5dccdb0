#include "services/shells/inter_resume.hpp"

#include "core/remote_config.hpp"

namespace corvane::tev {

namespace {
[[maybe_unused]] const bool kResetRegistered =
    (eng::registerStaticReset([] { InterResume::ResumeFromAds = false; }), true);
}  // namespace

void InterResume::onApplicationPause(bool paused) {
  if (paused || ResumeFromAds) return;
  // The resume interstitial was left out of the game: the record is looked up and nothing follows.
  (void)RemoteConfig::Instance();
}

}  // namespace corvane::tev
