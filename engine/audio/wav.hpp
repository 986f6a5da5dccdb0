#pragma once
// RIFF WAVE reading and writing.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/clip.hpp"

namespace eng::audio {

// Sample rates a file may have; it is resampled to kSampleRate.
inline constexpr int kMinSampleRate = 8000;
inline constexpr int kMaxSampleRate = 192000;

// Reads PCM 8/16/24/32-bit integer or 32-bit float (plain or extensible format), mono or
// stereo, kMinSampleRate to kMaxSampleRate (resampled to kSampleRate). The header is checked
// before anything is allocated from it. The clip is named after the file's stem.
// On failure returns null and, when error is given, sets it to "<file>: <what is wrong>".
std::shared_ptr<Clip> loadWav(const std::filesystem::path& file, std::string* error = nullptr);

// Writes the clip as stereo integer PCM at kSampleRate with 8, 16, 24 or 32 bits per sample;
// samples beyond -1..1 are clamped.
bool saveWav(const std::filesystem::path& file, const Clip& clip, int bits = 16, std::string* error = nullptr);

}  // namespace eng::audio
