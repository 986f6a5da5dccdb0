#pragma once
// Audio files the game may load by path: only .wav files inside its own data folders (the asset
// root and the application's data and persistent folders); everything else is refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio_system.hpp"

// A path, or a "file://" address, resolved inside one of the game's data folders; a relative
// path is taken from the asset root. Nothing when it lies elsewhere.
std::optional<std::filesystem::path> GameDataFile(std::string_view pathOrAddress);
// The decoded clip, or null after an error line naming the path and why.
eng::ClipRef LoadGameAudioFile(std::string_view pathOrAddress);
