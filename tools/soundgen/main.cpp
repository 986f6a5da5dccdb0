// soundgen: synthesises every named sound of the game and writes assets/sounds/*.wav and
// assets/data/sounds.json. Run it by hand after changing a sound; its output is committed, so the
// build needs neither this tool's run nor espeak-ng.
//
//   soundgen [asset-root]        (default: ./assets)
//
// Music is chiptune loops (lead, bass, chords, drums) that wrap seamlessly; effects are short
// synthesised blips and jingles; the praise words are spoken by espeak-ng when it is installed
// (otherwise the existing voice files are kept).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/wav.hpp"

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 6.283185307179586;
using Buffer = std::vector<float>;

// Mono 16-bit PCM at 22050 Hz keeps the committed files small; the engine's loader reads any rate.
bool writeMonoWav(const std::filesystem::path& file, const Buffer& samples) {
  std::ofstream out(file, std::ios::binary);
  if (!out) return false;
  auto u32 = [&](std::uint32_t v) { out.put(char(v)).put(char(v >> 8)).put(char(v >> 16)).put(char(v >> 24)); };
  auto u16 = [&](std::uint16_t v) { out.put(char(v)).put(char(v >> 8)); };
  const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (float s : samples) {
    const long v = std::lround(std::clamp(s, -1.f, 1.f) * 32767.f);
    u16(std::uint16_t(std::int16_t(v)));
  }
  return bool(out);
}

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

struct Rng {
  std::uint32_t s;
  float next() {  // 0..1
    s = s * 1664525u + 1013904223u;
    return float(s >> 8) / float(1u << 24);
  }
  float noise() { return next() * 2.f - 1.f; }
};

enum class Wave { square, pulse, triangle, sine, saw };

float osc(Wave w, double phase) {
  const double p = phase - std::floor(phase);
  switch (w) {
    case Wave::square: return p < 0.5 ? 0.6f : -0.6f;
    case Wave::pulse: return p < 0.25 ? 0.6f : -0.6f;
    case Wave::triangle: return float(4.0 * std::fabs(p - 0.5) - 1.0);
    case Wave::sine: return float(std::sin(kTau * p));
    case Wave::saw: return float(2.0 * p - 1.0) * 0.5f;
  }
  return 0.f;
}

// Adds one note into the buffer; with `wrap` the tail continues at the start (for loops).
void note(Buffer& buf, double start, double length, double hz, Wave w, float gain, double attack = 0.005,
          double release = 0.08, double vibrato = 0.0, bool wrap = false, double slideTo = 0.0) {
  const std::size_t n = buf.size();
  const long first = long(start * kRate);
  const long count = long((length + release) * kRate);
  double phase = 0;
  for (long i = 0; i < count; ++i) {
    const double t = double(i) / kRate;
    double env = t < attack ? t / attack : 1.0;
    if (t > length) env *= std::max(0.0, 1.0 - (t - length) / release);
    env *= 1.0 - 0.35 * std::min(t / std::max(length, 1e-3), 1.0);  // gentle decay while held
    double f = hz;
    if (slideTo > 0) f = hz + (slideTo - hz) * std::min(t / std::max(length, 1e-3), 1.0);
    if (vibrato > 0 && t > 0.08) f *= 1.0 + vibrato * std::sin(kTau * 5.5 * t);
    phase += f / kRate;
    long at = first + i;
    if (at >= long(n)) {
      if (!wrap) break;
      at %= long(n);
    }
    if (at < 0) continue;
    buf[std::size_t(at)] += osc(w, phase) * gain * float(env);
  }
}

void kick(Buffer& buf, double start, float gain) {
  double phase = 0;
  for (int i = 0; i < int(0.18 * kRate); ++i) {
    const double t = double(i) / kRate;
    phase += (45.0 + 110.0 * std::exp(-t * 30.0)) / kRate;
    const std::size_t at = std::size_t(start * kRate) + std::size_t(i);
    if (at < buf.size()) buf[at] += float(std::sin(kTau * phase) * std::exp(-t * 18.0)) * gain;
  }
}

void noiseHit(Buffer& buf, double start, double decay, float gain, float tone, Rng& rng) {
  float last = 0;
  for (int i = 0; i < int(decay * 6 * kRate); ++i) {
    const double t = double(i) / kRate;
    const float white = rng.noise();
    const float high = white - last * tone;  // crude high-pass: brighter with a larger tone
    last = white;
    const std::size_t at = std::size_t(start * kRate) + std::size_t(i);
    if (at < buf.size()) buf[at] += high * float(std::exp(-t / decay)) * gain;
  }
}

// A soft one-pole low-pass, applied to a whole voice buffer.
void lowPass(Buffer& buf, float cutoffHz) {
  const float a = 1.f - std::exp(-float(kTau) * cutoffHz / kRate);
  float y = 0;
  for (int pass = 0; pass < 2; ++pass)  // second pass settles the loop's wrap point
    for (auto& s : buf) s = y += a * (s - y);
}

void mixInto(Buffer& dst, const Buffer& src, float gain) {
  for (std::size_t i = 0; i < dst.size() && i < src.size(); ++i) dst[i] += src[i] * gain;
}

void normalize(Buffer& buf, float peak) {
  float m = 0;
  for (float s : buf) m = std::max(m, std::fabs(s));
  if (m > 0) for (auto& s : buf) s *= peak / m;
}

// Short fades at both ends of effects, so they never click.
void fadeEdges(Buffer& buf, double in = 0.002, double out = 0.02) {
  const std::size_t fi = std::size_t(in * kRate), fo = std::size_t(out * kRate);
  for (std::size_t i = 0; i < fi && i < buf.size(); ++i) buf[i] *= float(i) / float(fi);
  for (std::size_t i = 0; i < fo && i < buf.size(); ++i) buf[buf.size() - 1 - i] *= float(i) / float(fo);
}

// ---- Music

struct Track {
  std::string name;
  double bpm;
  int root;                             // midi note of the key's tonic
  std::vector<std::vector<int>> chords;  // per bar: semitones above the root (first is the bass)
  bool minor;
  std::uint32_t seed;
  Wave lead;
  int drumStyle;  // 0 four on the floor, 1 backbeat, 2 march
};

Buffer renderTrack(const Track& tr) {
  const double beat = 60.0 / tr.bpm, bar = beat * 4;
  const int bars = int(tr.chords.size());
  const std::size_t len = std::size_t(bar * bars * kRate);
  Buffer lead(len), bass(len), pad(len), drums(len);
  Rng rng{tr.seed};
  const std::vector<int> scale = tr.minor ? std::vector<int>{0, 2, 3, 5, 7, 8, 10} : std::vector<int>{0, 2, 4, 5, 7, 9, 11};
  // Rhythms of the lead in eighths: 1 starts a note, 0 holds or rests.
  const std::vector<std::vector<int>> rhythms = {{1, 0, 1, 1, 0, 1, 1, 0}, {1, 1, 1, 0, 1, 0, 1, 1},
                                                 {1, 0, 0, 1, 1, 0, 1, 0}, {1, 1, 0, 1, 1, 1, 0, 0}};
  int degree = 4;  // position in the scale, two octaves wide
  for (int b = 0; b < bars; ++b) {
    const double t0 = bar * b;
    const auto& ch = tr.chords[std::size_t(b)];
    // Bass: root on the beats with an octave bounce on the offbeats.
    for (int e = 0; e < 8; ++e) {
      const int n = tr.root - 24 + ch[0] + (e % 2 ? 12 : 0);
      note(bass, t0 + e * beat / 2, beat / 2 * 0.8, noteHz(n), Wave::triangle, 0.9f, 0.004, 0.03, 0, true);
    }
    // Chords: soft offbeat stabs.
    for (int e = 1; e < 8; e += 2)
      for (int iv : ch) note(pad, t0 + e * beat / 2, beat * 0.3, noteHz(tr.root + iv), Wave::pulse, 0.16f, 0.003, 0.05, 0, true);
    // Lead: a walk over the scale that leans on chord tones, phrase answered every other bar.
    const auto& rh = rhythms[std::size_t((b + int(tr.seed)) % 4)];
    for (int e = 0; e < 8; ++e) {
      if (!rh[std::size_t(e)]) continue;
      int hold = 1;
      while (e + hold < 8 && !rh[std::size_t(e + hold)]) ++hold;
      const float r = rng.next();
      degree += r < 0.35f ? 1 : r < 0.7f ? -1 : (r < 0.85f ? 2 : -2);
      degree = std::clamp(degree, 0, 11);
      int semis = scale[std::size_t(degree % 7)] + 12 * (degree / 7);
      // On the downbeat, snap to the nearest chord tone so the melody fits the harmony.
      if (e == 0) {
        int best = semis, dist = 99;
        for (int iv : ch)
          for (int oct = 0; oct < 2; ++oct) {
            const int c = (iv % 12) + 12 * oct;
            if (std::abs(c - semis) < dist) dist = std::abs(c - semis), best = c;
          }
        semis = best;
      }
      const bool last = b == bars - 1 && e >= 6;
      note(lead, t0 + e * beat / 2, beat / 2 * hold * 0.85, noteHz(tr.root + 12 + (last ? 0 : semis)), tr.lead, 0.5f,
           0.006, 0.06, 0.004, true);
      if (last) break;
    }
    // Drums.
    for (int q = 0; q < 4; ++q) {
      const double tq = t0 + q * beat;
      if (tr.drumStyle == 0 || q % 2 == 0) kick(drums, tq, 0.9f);
      if (q % 2 == 1) noiseHit(drums, tq, tr.drumStyle == 2 ? 0.05 : 0.07, 0.35f, 0.6f, rng);
      noiseHit(drums, tq + beat / 2, 0.012, 0.16f, 0.95f, rng);
      if (tr.drumStyle == 2) noiseHit(drums, tq + beat * 0.75, 0.02, 0.12f, 0.8f, rng);
    }
  }
  lowPass(lead, 5200);
  lowPass(pad, 3000);
  Buffer mix(len);
  mixInto(mix, lead, 0.55f);
  mixInto(mix, bass, 0.42f);
  mixInto(mix, pad, 0.5f);
  mixInto(mix, drums, 0.45f);
  normalize(mix, 0.8f);
  // Ramp the last few milliseconds onto the first sample so the loop point does not click.
  const std::size_t ramp = std::min<std::size_t>(256, len);
  const float gap = mix.front() - mix.back();
  for (std::size_t i = 0; i < ramp; ++i) mix[len - ramp + i] += gap * float(i + 1) / float(ramp);
  return mix;
}

// ---- Effects

Buffer makeClick() {
  Buffer b(std::size_t(0.06 * kRate));
  note(b, 0, 0.02, 1400, Wave::square, 0.6f, 0.001, 0.02, 0, false, 900);
  lowPass(b, 6000);
  normalize(b, 0.7f);
  fadeEdges(b);
  return b;
}

Buffer makeChose() {
  Buffer b(std::size_t(0.2 * kRate));
  note(b, 0.0, 0.05, noteHz(88), Wave::pulse, 0.5f, 0.002, 0.04);
  note(b, 0.06, 0.07, noteHz(95), Wave::pulse, 0.5f, 0.002, 0.06);
  lowPass(b, 7000);
  normalize(b, 0.7f);
  fadeEdges(b);
  return b;
}

Buffer sparkle(double length, std::uint32_t seed, float gain) {
  Buffer b(std::size_t(length * kRate));
  Rng rng{seed};
  for (int i = 0; i < 8; ++i)
    note(b, length * 0.7 * rng.next(), 0.04, noteHz(96 + int(rng.next() * 12)), Wave::sine, gain, 0.001, 0.12);
  return b;
}

Buffer makeApply() {
  Buffer b(std::size_t(0.5 * kRate));
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) note(b, 0.05 * i, 0.06, noteHz(notes[i]), Wave::square, 0.45f, 0.002, 0.08);
  mixInto(b, sparkle(0.5, 7, 0.2f), 1.f);
  lowPass(b, 6500);
  normalize(b, 0.75f);
  fadeEdges(b, 0.002, 0.05);
  return b;
}

Buffer makeGreet() {  // the finish fanfare
  Buffer b(std::size_t(1.9 * kRate));
  const double s = 0.12;
  const int run[] = {67, 72, 76, 79};
  for (int i = 0; i < 4; ++i) note(b, s * i, s * 0.9, noteHz(run[i]), Wave::square, 0.45f, 0.003, 0.05, 0.003);
  for (int n : {72, 76, 79, 84}) note(b, s * 4, 1.0, noteHz(n), n == 84 ? Wave::square : Wave::pulse, 0.3f, 0.01, 0.4, 0.006);
  note(b, s * 4, 1.0, noteHz(48), Wave::triangle, 0.7f, 0.01, 0.3);
  Rng rng{3};
  kick(b, 0, 0.6f);
  kick(b, s * 4, 0.8f);
  noiseHit(b, s * 4, 0.25, 0.25f, 0.9f, rng);
  mixInto(b, sparkle(1.9, 11, 0.15f), 1.f);
  lowPass(b, 6000);
  normalize(b, 0.8f);
  fadeEdges(b, 0.002, 0.1);
  return b;
}

Buffer makeLose() {  // a drooping "wah wah"
  Buffer b(std::size_t(1.9 * kRate));
  const int notes[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i) note(b, 0.38 * i, 0.32, noteHz(notes[i]), Wave::saw, 0.6f, 0.03, 0.06, 0.01);
  note(b, 1.14, 0.6, noteHz(64), Wave::saw, 0.6f, 0.03, 0.15, 0.025, false, noteHz(61));
  note(b, 0, 1.7, noteHz(40), Wave::triangle, 0.5f, 0.05, 0.2);
  lowPass(b, 1800);
  normalize(b, 0.8f);
  fadeEdges(b, 0.002, 0.1);
  return b;
}

Buffer makeCoin() {
  Buffer b(std::size_t(0.35 * kRate));
  note(b, 0, 0.06, noteHz(83), Wave::square, 0.5f, 0.001, 0.02);
  note(b, 0.06, 0.16, noteHz(88), Wave::square, 0.5f, 0.001, 0.1);
  lowPass(b, 7000);
  normalize(b, 0.65f);
  fadeEdges(b);
  return b;
}

Buffer makeHeart() {
  Buffer b(std::size_t(0.45 * kRate));
  note(b, 0, 0.25, noteHz(79), Wave::sine, 0.6f, 0.003, 0.15, 0, false, noteHz(86));
  note(b, 0, 0.25, noteHz(91), Wave::sine, 0.2f, 0.003, 0.15, 0, false, noteHz(98));
  normalize(b, 0.65f);
  fadeEdges(b);
  return b;
}

// Speaks a word with espeak-ng and lays a small chime under it; empty when espeak-ng is missing.
Buffer makeWord(const std::string& text, int pitch, const std::filesystem::path& scratch) {
  const std::filesystem::path tmp = scratch / "word.wav";
  const std::string cmd = "espeak-ng -v en-us+f4 -s 150 -p " + std::to_string(pitch) + " -a 180 -w '" + tmp.string() +
                          "' '" + text + "' 2>/dev/null";
  if (std::system(cmd.c_str()) != 0) return {};
  std::string error;
  auto clip = eng::audio::loadWav(tmp, &error);
  std::filesystem::remove(tmp);
  if (!clip) {
    std::cerr << "soundgen: " << error << "\n";
    return {};
  }
  // The clip is stereo at 44100 Hz: average pairs of frames down to mono 22050 Hz.
  const std::vector<float> s = clip->stereo();
  Buffer b;
  for (std::size_t i = 0; i + 3 < s.size(); i += 4) b.push_back((s[i] + s[i + 1] + s[i + 2] + s[i + 3]) * 0.25f);
  // Trim the silence espeak leaves around the word.
  auto loud = [](float v) { return std::fabs(v) > 0.01f; };
  const auto first = std::find_if(b.begin(), b.end(), loud);
  const auto last = std::find_if(b.rbegin(), b.rend(), loud).base();
  if (first >= last) return {};
  Buffer word(first, last);
  Buffer out(word.size() + std::size_t(0.25 * kRate));
  mixInto(out, word, 1.f);
  mixInto(out, sparkle(double(out.size()) / kRate, std::uint32_t(text.size() * 31u), 0.12f), 1.f);
  normalize(out, 0.85f);
  fadeEdges(out, 0.003, 0.05);
  return out;
}

struct Entry {
  std::string name, file;
  double volume, volumeVariance, pitch, pitchVariance;
  bool loop;
};

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path root = argc > 1 ? argv[1] : "assets";
  const std::filesystem::path dir = root / "sounds";
  std::filesystem::create_directories(dir);
  std::filesystem::create_directories(root / "data");
  std::vector<Entry> entries;
  int failures = 0;
  auto save = [&](const std::string& name, const std::string& file, const Buffer& b, double volume, double vv,
                  double pv, bool loop) {
    entries.push_back({name, "sounds/" + file, volume, vv, 1.0, pv, loop});
    if (b.empty()) {
      if (std::filesystem::exists(dir / file)) {
        std::cout << "kept " << file << " (espeak-ng is not installed)\n";
      } else {
        std::cerr << "soundgen: cannot make " << file << "\n";
        ++failures;
      }
      return;
    }
    if (!writeMonoWav(dir / file, b)) {
      std::cerr << "soundgen: cannot write " << (dir / file).string() << "\n";
      ++failures;
      return;
    }
    std::cout << "wrote " << file << " (" << double(b.size()) / kRate << " s)\n";
  };

  // Music: quiet, looping, no random pitch.
  const std::vector<Track> tracks = {
      {"Home", 128, 60, {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}, {0, 4, 7}, {7, 11, 14}, {5, 9, 12}, {7, 11, 14}}, false, 5, Wave::pulse, 1},
      {"GamePlay", 142, 57, {{0, 3, 7}, {8, 12, 15}, {3, 7, 10}, {10, 14, 17}, {0, 3, 7}, {8, 12, 15}, {10, 14, 17}, {7, 11, 14}}, true, 9, Wave::square, 0},
      {"Ranking", 150, 55, {{0, 4, 7}, {5, 9, 12}, {7, 11, 14}, {0, 4, 7}, {9, 12, 16}, {5, 9, 12}, {7, 11, 14}, {0, 4, 7}}, false, 2, Wave::square, 2},
      {"ShopHome", 124, 53, {{2, 5, 9}, {7, 11, 14}, {0, 4, 7}, {9, 12, 16}, {2, 5, 9}, {7, 11, 14}, {0, 4, 7}, {0, 4, 7}}, false, 14, Wave::pulse, 1},
  };
  for (const auto& t : tracks) {
    std::string file = "music_" + t.name + ".wav";
    std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    save(t.name, file, renderTrack(t), 0.45, 0.0, 0.0, true);
  }
  save("Click", "click.wav", makeClick(), 0.7, 0.1, 0.1, false);
  save("Chose", "chose.wav", makeChose(), 0.75, 0.1, 0.1, false);
  save("Apply", "apply.wav", makeApply(), 0.8, 0.1, 0.05, false);
  save("Greet", "greet.wav", makeGreet(), 0.85, 0.05, 0.0, false);
  save("Lose", "lose.wav", makeLose(), 0.8, 0.05, 0.0, false);
  save("Coin", "coin.wav", makeCoin(), 0.6, 0.1, 0.1, false);
  save("Heart", "heart.wav", makeHeart(), 0.6, 0.1, 0.1, false);

  // Praise voice lines; the names are the game's own, "Greate" included.
  const std::vector<std::pair<std::string, std::string>> words = {
      {"Amazing", "Amazing!"}, {"Awesome", "Awesome!"},   {"Cool", "Cool!"},         {"Greate", "Great!"},
      {"Like", "I like it!"},  {"Nice", "Nice!"},         {"Wow", "Wow!"},           {"Pretty", "Pretty!"},
      {"Fancy", "Fancy!"},     {"Glamorous", "Glamorous!"}, {"Stunning", "Stunning!"}, {"Fabulous", "Fabulous!"}};
  int pitch = 62;
  for (const auto& [name, text] : words) {
    std::string file = "voice_" + name + ".wav";
    std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    save(name, file, makeWord(text, pitch, std::filesystem::temp_directory_path()), 0.9, 0.05, 0.05, false);
    pitch = 62 + (pitch - 62 + 5) % 16;
  }

  nlohmann::ordered_json manifest;
  manifest["sounds"] = nlohmann::ordered_json::array();
  for (const auto& e : entries)
    manifest["sounds"].push_back({{"name", e.name},
                                  {"file", e.file},
                                  {"volume", e.volume},
                                  {"volumeVariance", e.volumeVariance},
                                  {"pitch", e.pitch},
                                  {"pitchVariance", e.pitchVariance},
                                  {"loop", e.loop}});
  std::ofstream(root / "data" / "sounds.json") << manifest.dump(2) << "\n";
  std::cout << "wrote data/sounds.json (" << entries.size() << " sounds)\n";
  return failures == 0 ? 0 : 1;
}
