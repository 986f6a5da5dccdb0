#pragma once
// The named sounds from the sounds manifest, e.g. data/sounds.json:
//   {"sounds": [{"name": "Click", "file": "sounds/click.wav", "volume": 0.8, "loop": false}, ...]}
// Optional members: "pitch" (1), "volumeVariance" (0.1), "pitchVariance" (0.1); "volume" defaults
// to 0.75 and "loop" to false. Clips load only from inside the asset root.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json_load.hpp"
#include "home/audio/audio_manager.hpp"

inline constexpr const char* kSoundsManifest = "data/sounds.json";

// Reads and validates a manifest (a path relative to the asset root); every problem names the
// file, the member and the value, and `out` is left empty on failure.
eng::LoadReport loadSoundList(const std::string& assetPath, std::vector<Sound>& out);
// The same from parsed JSON.
eng::LoadReport parseSoundList(const nlohmann::json& root, const std::string& fileName, std::vector<Sound>& out);
