#pragma once
// Screen, application and device queries. The SDL platform fills them in; headless runs and
// tests set them by hand.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"
#include "engine/event.hpp"

namespace eng {

enum class Orientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };
enum class Reachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

class Screen final : public Subsystem {
public:
  explicit Screen(Engine&) {}
  int width() const { return width_; }
  int height() const { return height_; }
  // In pixels, origin at the lower-left corner.
  Rect safeArea() const { return safeArea_; }
  int refreshRate() const { return refreshRate_; }
  Orientation orientation() const { return orientation_; }
  bool neverSleep() const { return neverSleep_; }
  void setNeverSleep(bool on) { neverSleep_ = on; }
  // Set by the platform (or a test); the safe area defaults to the whole screen.
  void setMetrics(int width, int height, int refreshRate);
  void setSafeArea(Rect area) {
    if (!(area == safeArea_)) ++revision_;
    safeArea_ = area;
  }
  void setOrientation(Orientation o) { orientation_ = o; }
  // Pixels along the bottom edge that something drawn over the game keeps for itself (a banner
  // ad). Overlay canvases lay out above it, so none of their buttons sits under it.
  int reservedBottom() const { return reservedBottom_; }
  void setReservedBottom(int pixels);
  // Where overlay canvases lay out: the whole screen less the reserved band.
  Rect overlayArea() const;
  // Bumped whenever the size, safe area or reserved band changes, so layouts know to refit.
  int revision() const { return revision_; }
  // Raised once the new size is in place after a change of size (a window resize), so what
  // keeps a size of its own, like the banner and its band, can follow at once.
  Event<void()> resized;

private:
  int width_ = 540, height_ = 960, refreshRate_ = 60;
  Rect safeArea_{0, 0, 540, 960};
  Orientation orientation_ = Orientation::Portrait;
  bool neverSleep_ = false;
  int reservedBottom_ = 0;
  int revision_ = 0;
};

class Application final : public Subsystem {
public:
  explicit Application(Engine&) {}
  // -1 means "as fast as the display allows"; the frame loop honours it.
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int targetFrameRate() const { return targetFrameRate_; }
  // Only well-formed https addresses are handed to the desktop's opener; returns false otherwise.
  bool openUrl(std::string_view url);
  const std::vector<std::string>& openedUrls() const { return opened_; }
  // Replaces the desktop opener (tests, headless runs).
  void setUrlOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }
  Reachability reachability() const { return reachability_; }
  void setReachability(Reachability r) { reachability_ = r; }
  std::string dataPath() const { return dataPath_; }
  std::string persistentDataPath() const { return persistentDataPath_; }
  void setPaths(std::string data, std::string persistent) {
    dataPath_ = std::move(data);
    persistentDataPath_ = std::move(persistent);
  }
  std::string version() const { return version_; }
  void setVersion(std::string v) { version_ = std::move(v); }

private:
  int targetFrameRate_ = -1;
  std::vector<std::string> opened_;
  std::function<void(const std::string&)> opener_;
  Reachability reachability_ = Reachability::ViaLocalAreaNetwork;
  std::string dataPath_, persistentDataPath_;
  std::string version_ = "1.0.0";
};

// The operating system's plain vibration; recorded, since a desktop has no motor.
class Device final : public Subsystem {
public:
  explicit Device(Engine&) {}
  void vibrate() { ++vibrations_; }
  int vibrations() const { return vibrations_; }

private:
  int vibrations_ = 0;
};

inline Screen& screen() { return current().subsystem<Screen>(); }
inline Application& application() { return current().subsystem<Application>(); }
inline Device& device() { return current().subsystem<Device>(); }

// True for "https://host[:port]/..." with a plausible host and no spaces or control characters.
bool isWellFormedHttpsUrl(std::string_view url);

}  // namespace eng
