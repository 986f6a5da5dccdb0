/*
 * Holds the screen's measurements and opens web links through the desktop. Screen raises its
 * revision when the size or reserved band changes, so layouts can compare numbers to see whether
 * to refit. Application checks an address, records it, then passes it to the installed opener or,
 * without one, to xdg-open in a separate process.
 */
#include "engine/platform.hpp"

#include <algorithm>

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>

#include "engine/log.hpp"

namespace eng {

void Screen::setMetrics(int width, int height, int refreshRate) {
  // Has to be tested against the old size, before the fields change. A safe area covering all of
  // 540x960 grows with the window; one set smaller stays as it was.
  bool wholeScreen = safeArea_ == Rect{0, 0, float(width_), float(height_)};
  const bool changed = width != width_ || height != height_;
  if (changed) ++revision_;
  width_ = width;
  height_ = height;
  refreshRate_ = refreshRate;
  if (wholeScreen) safeArea_ = {0, 0, float(width), float(height)};
  if (changed) guarded("screen resized", [&] { resized.invoke(); });
}

void Screen::setReservedBottom(int pixels) {
  pixels = std::max(0, pixels);
  if (pixels != reservedBottom_) ++revision_;
  reservedBottom_ = pixels;
}

Rect Screen::overlayArea() const {
  // Capped at the height, so a band of 1200 on a 960 screen leaves an area of height 0, not -240.
  float band = std::min(float(reservedBottom_), float(height_));
  return {0, band, float(width_), float(height_) - band};
}

bool isWellFormedHttpsUrl(std::string_view url) {
  constexpr std::string_view scheme = "https://";
  if (url.size() <= scheme.size() || url.substr(0, scheme.size()) != scheme) return false;
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f || c == '"' || c == '<' || c == '>' || c == '\\' || c == '`') return false;
  }
  std::string_view rest = url.substr(scheme.size());
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  if (host.find('@') != std::string_view::npos) return false;  // no credentials in links
  std::string_view name = host.substr(0, host.find(':'));
  if (name.empty() || name.front() == '.' || name.back() == '.' || name.front() == '-') return false;
  for (unsigned char c : name) {
    if (!(std::isalnum(c) || c == '.' || c == '-')) return false;
  }
  return true;
}

bool Application::openUrl(std::string_view url) {
  if (!isWellFormedHttpsUrl(url)) {
    log().error("openUrl: refused \"" + std::string(url) + "\" (only well-formed https addresses are opened)");
    return false;
  }
  std::string u(url);
  opened_.push_back(u);
  if (opener_) {
    opener_(u);
    return true;
  }
  // No shell: the address is one argument of the desktop's opener. The double fork leaves
  // no zombie behind and never blocks the frame on the opener.
  pid_t pid = fork();
  if (pid == 0) {
    if (fork() == 0) {
      setsid();
      execlp("xdg-open", "xdg-open", u.c_str(), static_cast<char*>(nullptr));
      // _exit, not exit: the forked copy must not run the game's exit handlers or flush its
      // buffered output a second time.
      _exit(127);
    }
    _exit(0);
  }
  if (pid < 0) {
    log().error("openUrl: could not start the desktop's opener");
    return false;
  }
  int status = 0;
  // Returns quickly, since the first child exits as soon as it has forked.
  waitpid(pid, &status, 0);
  return true;
}

}  // namespace eng
