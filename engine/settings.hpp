#pragma once
// Typed key-value store for player progress. Write-through: a write is durable when the call returns.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

using SettingValue = std::variant<int, float, std::string>;

class SettingsBackend {
public:
  virtual ~SettingsBackend() = default;
  virtual std::optional<SettingValue> get(std::string_view key) const = 0;
  // Durable (committed) before it returns; throws std::runtime_error when the write failed.
  virtual void set(std::string_view key, const SettingValue& value) = 0;
  virtual void remove(std::string_view key) = 0;
  virtual void clear() = 0;
};

class MemorySettings final : public SettingsBackend {
public:
  std::optional<SettingValue> get(std::string_view key) const override;
  void set(std::string_view key, const SettingValue& value) override;
  void remove(std::string_view key) override;
  void clear() override;

private:
  struct Impl;
  std::shared_ptr<Impl> impl_;  // shared so copies of a test store see one map
public:
  MemorySettings();
};

// The game's view of the store. A read of a key stored under another type returns the default.
// A failed write is logged at error level; the value stays readable for the rest of the run.
class Settings {
public:
  explicit Settings(std::unique_ptr<SettingsBackend> backend);

  int getInt(std::string_view key, int def = 0) const;
  float getFloat(std::string_view key, float def = 0.f) const;
  std::string getString(std::string_view key, std::string_view def = "") const;
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  SettingsBackend& backend() { return *backend_; }

private:
  void write(std::string_view key, SettingValue value);
  std::unique_ptr<SettingsBackend> backend_;
  std::unique_ptr<MemorySettings> fallback_;  // holds writes the backend refused
};

// SQLite in WAL mode, one committed transaction per write. A file that cannot be opened
// or is corrupt is moved aside ("<file>.corrupt-<n>") with one log line and a fresh store
// is started; if even that fails the store falls back to memory with an error line.
std::unique_ptr<SettingsBackend> openSqliteSettings(const std::string& path);

}  // namespace eng
