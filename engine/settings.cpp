/*
 * Serves typed game settings from a backend and keeps the game going when that backend refuses a
 * write. A refused value goes into an in-memory fallback, made on first need, and reads look there
 * before the backend. The same in-memory store is the backend when none is given.
 */
#include "engine/settings.hpp"

#include <map>
#include <mutex>
#include <stdexcept>

#include "engine/log.hpp"

namespace eng {

struct MemorySettings::Impl {
  mutable std::mutex mutex;
  // The transparent comparator lets find take a string_view without building a string.
  std::map<std::string, SettingValue, std::less<>> values;
};

MemorySettings::MemorySettings() : impl_(std::make_shared<Impl>()) {}

std::optional<SettingValue> MemorySettings::get(std::string_view key) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return std::nullopt;
  return it->second;
}

void MemorySettings::set(std::string_view key, const SettingValue& value) {
  std::lock_guard lock(impl_->mutex);
  impl_->values.insert_or_assign(std::string(key), value);
}

void MemorySettings::remove(std::string_view key) {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->values.find(key);
  if (it != impl_->values.end()) impl_->values.erase(it);
}

void MemorySettings::clear() {
  std::lock_guard lock(impl_->mutex);
  impl_->values.clear();
}

Settings::Settings(std::unique_ptr<SettingsBackend> backend) : backend_(std::move(backend)) {
  if (!backend_) backend_ = std::make_unique<MemorySettings>();
}

namespace {
// A fallback entry is newer than the backend's, so it wins. Types are not converted: with int 3
// stored, getFloat returns its default, and a mismatch in the fallback does not go on to the
// backend.
template <class T>
T read(const SettingsBackend& primary, const MemorySettings* fallback, std::string_view key, T def) {
  std::optional<SettingValue> v;
  if (fallback) v = fallback->get(key);
  if (!v) v = primary.get(key);
  if (!v) return def;
  if (auto* typed = std::get_if<T>(&*v)) return *typed;
  return def;
}
}  // namespace

int Settings::getInt(std::string_view key, int def) const { return read<int>(*backend_, fallback_.get(), key, def); }
float Settings::getFloat(std::string_view key, float def) const {
  return read<float>(*backend_, fallback_.get(), key, def);
}
std::string Settings::getString(std::string_view key, std::string_view def) const {
  return read<std::string>(*backend_, fallback_.get(), key, std::string(def));
}

void Settings::setInt(std::string_view key, int value) { write(key, value); }
void Settings::setFloat(std::string_view key, float value) { write(key, value); }
void Settings::setString(std::string_view key, std::string_view value) { write(key, std::string(value)); }

bool Settings::hasKey(std::string_view key) const {
  return (fallback_ && fallback_->get(key)) || backend_->get(key).has_value();
}

void Settings::deleteKey(std::string_view key) {
  // Dropped first, so a refused value is gone even if the backend's delete fails.
  if (fallback_) fallback_->remove(key);
  guarded("settings delete", [&] { backend_->remove(key); });
}

void Settings::deleteAll() {
  if (fallback_) fallback_->clear();
  guarded("settings clear", [&] { backend_->clear(); });
}

// The fallback entry goes only after the backend has taken the value. If a key is stored as 5 and
// a write of 7 is refused, reads give 7; once 9 is stored, the 7 is removed and reads give 9.
void Settings::write(std::string_view key, SettingValue value) {
  try {
    backend_->set(key, value);
    if (fallback_) fallback_->remove(key);
  } catch (const std::exception& e) {
    // Keep the game consistent for this run even though the disk refused the value.
    if (!fallback_) fallback_ = std::make_unique<MemorySettings>();
    fallback_->set(key, value);
    log().error("settings: could not store \"" + std::string(key) + "\": " + e.what());
  }
}

}  // namespace eng
