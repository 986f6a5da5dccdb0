/*
 * Turns the command-line words into an options struct, or into an error text when a word cannot be
 * used. One pass walks the words from left to right, and a flag that takes a value also consumes
 * the word after it. The first bad word ends the pass, so the caller has to look at the error
 * before it trusts the options. The help text is a fixed string that repeats the defaults in
 * prose, so a changed default has to be changed there too.
 */
#include "app/options.hpp"

#include <charconv>

namespace app {

namespace {
// Accepts the text only if the whole of it is one number that fits T. "12x" stops at the x and
// fails the end check; an empty text, a leading space or a "+" fails in from_chars.
template <class T>
bool number(const std::string& text, T& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

ParseResult parse(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advances the loop's own index, so the loop goes on after the value. The next word is taken
    // as it stands, even if it begins with dashes.
    auto value = [&](const char* flag) -> const std::string* {
      if (i + 1 >= args.size()) {
        r.error = std::string(flag) + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--frames") {
      auto* v = value("--frames");
      if (!v) return r;
      if (!number(*v, o.frames) || o.frames < 0) {
        r.error = "--frames wants a whole number of frames, not \"" + *v + "\"";
        return r;
      }
    } else if (a == "--seed") {
      auto* v = value("--seed");
      if (!v) return r;
      std::uint64_t s = 0;
      // An unsigned target makes from_chars refuse a minus sign, so "-1" is an error here and does
      // not wrap round.
      if (!number(*v, s)) {
        r.error = "--seed wants a non-negative whole number, not \"" + *v + "\"";
        return r;
      }
      o.seed = s;
    } else if (a == "--data-dir") {
      auto* v = value("--data-dir");
      if (!v) return r;
      o.dataDir = *v;
    } else if (a == "--settings") {
      auto* v = value("--settings");
      if (!v) return r;
      o.settingsFile = *v;
    } else if (a == "--screenshot") {
      auto* v = value("--screenshot");
      if (!v) return r;
      o.screenshot = *v;
    } else if (a == "--until-scene") {
      auto* v = value("--until-scene");
      if (!v) return r;
      o.untilScene = *v;
    } else {
      r.error = "unknown option \"" + a + "\" (see --help)";
      return r;
    }
  }
  // Runs after the loop so that the order of the two flags does not matter. A negative count can
  // only be the default here, and an explicit --frames 0 stays 0.
  if (!o.screenshot.empty() && o.frames < 0) o.frames = 1;
  return r;
}

std::string usage() {
  return R"(catwalk - a dress-up catwalk game

usage: catwalk [options]

  --headless          run without a window (SDL's offscreen video) and without sound
                      (the mix goes to a null device on the game's clock)
  --fullscreen        open the window full screen
  --frames N          stop after N frames (default: run until the window is closed)
  --screenshot FILE   write the last frame as a PNG file (implies --frames 1 unless given)
  --until-scene NAME  stop right after the first frame in which scene NAME takes input;
                      exit 1 when the run ends before that
  --data-dir DIR      keep the player's progress in DIR
                      (default: $XDG_DATA_HOME/catwalk or ~/.local/share/catwalk)
  --settings FILE     read endpoints, ids, keys and switches from FILE
                      (default: $CATWALK_SETTINGS, else settings.json beside the game's data)
  --seed N            seed the game's random generator (same seed and inputs, same game)
  -h, --help          show this help

Without --headless the game plays through SDL's audio device. SDL_AUDIODRIVER picks the driver;
for a run with sound but no visible window (checking the sound on a machine without a display):
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=out.raw catwalk --frames 120
writes what the game plays as 32-bit float stereo samples at 44100 Hz to out.raw.
)";
}

}  // namespace app
