// Remote-config values through the helper's readers; the first byte picks the reader.
#include <stdexcept>
#include <string>
#include <vector>

#include "core/remote_config.hpp"
#include "core/remote_config_helper.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view value = fuzz::text(data + 1, size - 1);
  // The helper throws on text it cannot read; its callers report that.
  try {
    switch (data[0] % 7) {
      case 0: (void)RemoteConfigHelper::ParseToList<std::vector<int>>(value); break;
      case 1: (void)RemoteConfigHelper::ParseToList<std::vector<float>>(value); break;
      case 2: (void)RemoteConfigHelper::ParseToList<std::vector<std::string>>(value); break;
      case 3: (void)RemoteConfigHelper::GetStringArray(value); break;
      case 4: (void)RemoteConfigHelper::CastToClass<InterAdConfigs>(value); break;
      case 5: (void)RemoteConfigHelper::CastToClass<VersioningRemoteData>(value); break;
      default: (void)RemoteConfigHelper::GetFloatArray(value, ',', {1.f}); break;
    }
  } catch (const nlohmann::json::exception&) {
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
