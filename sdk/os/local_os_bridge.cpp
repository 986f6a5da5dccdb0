/*
 * Supplies the advertising id, app version and build details from local sources. A valid id in the
 * data folder is reused, otherwise a new one is generated and written there. Without a data folder
 * the id lives in sessionId_.
 */
#include "sdk/os/local_os_bridge.hpp"

#include <sys/utsname.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>

#include "engine/config.hpp"
#include "engine/platform.hpp"

namespace sdk::os {

namespace fs = std::filesystem;

std::string LocalOsBridge::makeUuidV4() {
  // An install id, not game randomness: it must differ between installs whatever the game's seed.
  std::random_device device;
  std::uniform_int_distribution<int> byte(0, 255);
  unsigned char b[16];
  for (auto& x : b) x = static_cast<unsigned char>(byte(device));
  b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
  char out[37];
  std::snprintf(out, sizeof out, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return out;
}

// Accepts the layout that makeUuidV4 writes: lowercase hex with four dashes. Uppercase digits are
// refused, and the version bits are not checked.
bool LocalOsBridge::isUuid(std::string_view t) {
  if (t.size() != 36) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash != (c == '-')) return false;
    if (!dash && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string LocalOsBridge::advertisingId() {
  if (engine_.subsystem<eng::Config>().getBool("os.advertisingIdFails", false))
    throw std::runtime_error("advertising id is not available (os.advertisingIdFails is set)");
  std::string folder = engine_.subsystem<eng::Application>().persistentDataPath();
  if (folder.empty()) {
    if (sessionId_.empty()) {
      eng::log().warning("OS bridge: no data folder; the advertising id lasts for this run only");
      sessionId_ = makeUuidV4();
    }
    return sessionId_;
  }
  fs::path file = fs::path(folder) / kIdFile;
  std::error_code ec;
  if (fs::exists(file, ec)) {
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    if (isUuid(text)) return text;
    // The content is not shown: it may be the id itself, damaged.
    eng::log().error(file.string() + ": holds no valid advertising id; making a new one");
  }
  std::string id = makeUuidV4();
  // An error here needs no check of its own: without the folder the temporary file cannot be
  // opened, and the flush test below throws.
  fs::create_directories(file.parent_path(), ec);
  fs::path tmp = file;
  tmp += ".tmp";
  {
    // Written under a temporary name and then renamed, so a write that fails partway leaves the
    // real file as it was. The enclosing block closes the stream before the rename.
    std::ofstream out(tmp, std::ios::trunc);
    out << id << '\n';
    if (!out.flush()) throw std::runtime_error(tmp.string() + ": cannot be written");
  }
  fs::rename(tmp, file, ec);
  if (ec) throw std::runtime_error(file.string() + ": cannot be written: " + ec.message());
  return id;
}

std::string LocalOsBridge::versionName() const { return engine_.subsystem<eng::Application>().version(); }

BuildVersion LocalOsBridge::buildVersion() const {
  BuildVersion v;
  v.codename = "REL";
  v.sdk = "0";
  struct utsname u {};
  if (uname(&u) == 0) {
    v.baseOs = u.sysname;
    v.release = u.release;
    v.incremental = u.version;
  }
  return v;
}

}  // namespace sdk::os
