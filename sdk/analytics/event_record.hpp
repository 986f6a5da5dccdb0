#pragma once
// The one JSON form of an analytics event, shared by the local stand-in's file and the fake.
#include <chrono>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "sdk/analytics/analytics.hpp"

namespace sdk::analytics {

nlohmann::json adEventRecord(AdAction action, AdType type, std::string_view sdkName, std::string_view placement);
nlohmann::json progressionRecord(ProgressionStatus status, std::string_view name1, std::string_view name2);
nlohmann::json businessRecord(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId,
                              std::string_view cartType);
nlohmann::json designRecord(std::string_view name);

// "2026-01-01T00:00:00.000"
std::string timestampText(std::chrono::system_clock::time_point t);

}  // namespace sdk::analytics
