/*
 * Checks the audio layer below the components: clips and WAVE files, the mixer with its limiter,
 * and the output devices. File tests build WAVE images byte by byte, write them to a temporary
 * folder and compare the loaded samples or the error text. Mixer tests create voices on short
 * synthetic clips, pull a known number of frames through mix() and derive what the output and
 * position must be. No sound hardware is needed, as time passes just when a test mixes or pumps a
 * device.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/clip.hpp"
#include "engine/audio/device.hpp"
#include "engine/audio/limiter.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/audio/wav.hpp"
#include "engine/log.hpp"
#include "engine/testing/test_support.hpp"

namespace fs = std::filesystem;
using namespace eng::audio;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low 16 bits in little-endian order, as WAVE files need, whatever the byte order of
// the host.
void put16(Bytes& b, std::uint32_t v) {
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}
void put32(Bytes& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
// Takes exactly four characters and no terminator, so tag must point to at least four.
void putTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }
// A nonzero claimedSize writes a header that disagrees with the body, which is how the truncated
// file is made; 0 means the real size. The pad byte after an odd body is not counted in the size
// field, as RIFF requires.
void putChunk(Bytes& b, const char* tag, const Bytes& body, std::uint32_t claimedSize = 0) {
  putTag(b, tag);
  put32(b, claimedSize ? claimedSize : std::uint32_t(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() & 1) b.push_back(0);
}

// Filled by position in the tests, as in {1, 2, 44100, 24}, so the order of the fields matters.
// Tag 1 is integer PCM and 3 is float.
struct Fmt {
  std::uint16_t tag = 1;
  int channels = 2;
  int rate = 44100;
  int bits = 16;
  int blockAlign = -1;  // -1: channels * bits / 8
  bool extensible = false;
};

Bytes fmtBody(const Fmt& f) {
  // Two channels of 16 bits give 4 bytes per frame. The integer division turns one channel of 12
  // bits into 1, so cases with odd depths pass their own alignment.
  const int align = f.blockAlign >= 0 ? f.blockAlign : f.channels * f.bits / 8;
  Bytes b;
  // An extensible header carries the marker 0xFFFE here and moves the real tag into the sub-format
  // further down.
  put16(b, f.extensible ? 0xFFFE : f.tag);
  put16(b, std::uint32_t(f.channels));
  put32(b, std::uint32_t(f.rate));
  put32(b, std::uint32_t(f.rate * align));
  put16(b, std::uint32_t(align));
  put16(b, std::uint32_t(f.bits));
  if (f.extensible) {
    // Size of the extension that follows: 2 bytes of valid bits, 4 of channel mask and 16 of
    // sub-format. The whole body grows from 16 to 40 bytes.
    put16(b, 22);
    put16(b, std::uint32_t(f.bits));
    // Channel mask: 3 is front left plus front right, 4 is front centre for mono.
    put32(b, f.channels == 2 ? 3 : 4);
    put16(b, f.tag);  // sub-format GUID: tag then the fixed tail
    const std::uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    b.insert(b.end(), tail, tail + 14);
  }
  return b;
}

Bytes riff(const Bytes& chunks, const char* form = "WAVE") {
  Bytes b;
  putTag(b, "RIFF");
  // The RIFF size covers the four bytes of the form type and the chunks, but not the tag and size
  // field before it.
  put32(b, std::uint32_t(4 + chunks.size()));
  putTag(b, form);
  b.insert(b.end(), chunks.begin(), chunks.end());
  return b;
}

Bytes wav(const Fmt& f, const Bytes& data) {
  Bytes chunks;
  putChunk(chunks, "fmt ", fmtBody(f));
  putChunk(chunks, "data", data);
  return riff(chunks);
}

Bytes pcm16(std::initializer_list<int> values) {
  Bytes b;
  // Going through int16_t gives the two's complement pattern: -16384 becomes 0xC000.
  for (int v : values) put16(b, std::uint32_t(std::int16_t(v)) & 0xFFFF);
  return b;
}

Bytes floats(std::initializer_list<float> values) {
  Bytes b;
  for (float v : values) {
    std::uint32_t u;
    // Copies the bit pattern; a cast would convert the value, and reading through another pointer
    // type is undefined.
    std::memcpy(&u, &v, 4);
    put32(b, u);
  }
  return b;
}

class AudioFiles : public ::testing::Test {
protected:
  fs::path write(const std::string& name, const Bytes& bytes) {
    const fs::path p = dir_ / name;
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete before a test loads it.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return p;
  }

  eng::testing::TempDir tmp_{"catwalk-audio"};
  // Initialised from tmp_, so it has to be declared after it.
  const fs::path dir_ = tmp_.path();
};

std::shared_ptr<Clip> constantClip(std::size_t frames, float value, std::string name = "tone") {
  return Clip::fromSamples(std::move(name), std::vector<float>(frames * 2, value));
}

// Left rises k/frames, right is its negative, so a frame shows where playback was.
std::shared_ptr<Clip> rampClip(std::size_t frames) {
  std::vector<float> s(frames * 2);
  for (std::size_t k = 0; k < frames; ++k) {
    s[2 * k] = float(k) / float(frames);
    s[2 * k + 1] = -float(k) / float(frames);
  }
  return Clip::fromSamples("ramp", std::move(s));
}

// The buffer starts at 99, far outside the output range, so a mix that added to the buffer or
// skipped part of it would stand out.
std::vector<float> render(Mixer& m, int frames) {
  std::vector<float> out(std::size_t(frames) * 2, 99.0f);  // mix must overwrite
  m.mix(out.data(), frames);
  return out;
}

// Counts frames, not samples: a frame sounds if either side is nonzero. Clips used with it must
// avoid zero frames in the counted stretch.
int soundingFrames(const std::vector<float>& out) {
  int n = 0;
  for (std::size_t i = 0; i < out.size(); i += 2) n += (out[i] != 0.0f || out[i + 1] != 0.0f);
  return n;
}

// Collects warnings instead of printing them.
class LogCapture {
public:
  // The sink's lambda captures this, so the object must stay put and the sink must be removed
  // before it dies; the destructor does that.
  LogCapture() {
    id_ = eng::log().addSink([this](eng::LogLevel level, std::string_view text) {
      lines.emplace_back(level, std::string(text));
    });
    eng::log().setConsole(false);
  }
  ~LogCapture() {
    eng::log().removeSink(id_);
    // Switches console output on whatever it was before, so captures should not be nested.
    eng::log().setConsole(true);
  }
  std::vector<std::pair<eng::LogLevel, std::string>> lines;

private:
  int id_;
};

}  // namespace

// ---- WAVE files ----

TEST_F(AudioFiles, SaveAndLoadRoundTripsEachIntegerDepth) {
  std::vector<float> s;
  for (int k = 0; k < 300; ++k) {
    // A sine on the left covers the middle of the range, while the right side alternates between
    // the two extremes.
    s.push_back(std::sin(float(k) * 0.05f) * 0.9f);
    s.push_back(k % 2 ? -1.0f : 1.0f);  // full scale both ways
  }
  const auto clip = Clip::fromSamples("gen", s);
  for (int bits : {8, 16, 24, 32}) {
    SCOPED_TRACE(bits);
    const fs::path p = dir_ / ("click" + std::to_string(bits) + ".wav");
    std::string error;
    ASSERT_TRUE(saveWav(p, *clip, bits, &error)) << error;
    // 44 header bytes are 12 of RIFF header, 24 for the fmt chunk and 8 for the data chunk's
    // header.
    EXPECT_EQ(fs::file_size(p), 44u + s.size() * std::size_t(bits / 8));
    const auto back = loadWav(p, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->name(), "click" + std::to_string(bits));
    ASSERT_EQ(back->frames(), clip->frames());
    // One and a half quantisation steps: rounding takes up to half, and +1.0 has no code of its
    // own, the 8-bit maximum being 127/128. For 16 bits that is 1.5 / 32768. The last term covers
    // float precision at 32 bits.
    const float tolerance = 1.5f / float(1u << (bits - 1)) + 1e-6f;
    const std::vector<float> read = back->stereo();
    for (std::size_t i = 0; i < s.size(); ++i) ASSERT_NEAR(read[i], s[i], tolerance) << "sample " << i;
  }
}

TEST_F(AudioFiles, LoadsHandBuiltFormats) {
  Bytes u8 = {0, 64, 128, 192, 255};
  Bytes s24 = {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x80};
  // The largest positive 24-bit value over 2^23, just short of 1.
  const float maxInt24 = float(0x7FFFFF) / 8388608.0f;
  struct Case {
    const char* name;
    Bytes file;
    std::vector<float> expected;  // interleaved stereo at 44100
  };
  Bytes oddChunkFirst;
  putChunk(oddChunkFirst, "LIST", Bytes{'a', 'b', 'c'});  // odd size, padded
  putChunk(oddChunkFirst, "data", pcm16({16384, -16384}));
  putChunk(oddChunkFirst, "fmt ", fmtBody({1, 2, 44100, 16}));  // fmt after data is legal
  const Case cases[] = {
      {"u8 mono", wav({1, 1, 44100, 8}, u8), {-1, -1, -0.5f, -0.5f, 0, 0, 0.5f, 0.5f, 127 / 128.0f, 127 / 128.0f}},
      {"s24 stereo", wav({1, 2, 44100, 24}, s24), {0.5f, -0.5f, maxInt24, -1.0f}},
      {"s32 mono", wav({1, 1, 44100, 32}, Bytes{0, 0, 0, 0xC0}), {-0.5f, -0.5f}},
      {"float stereo", wav({3, 2, 44100, 32}, floats({0.25f, -0.75f, 1.0f, 0.0f})), {0.25f, -0.75f, 1.0f, 0.0f}},
      {"extensible float", wav({3, 2, 44100, 32, -1, true}, floats({0.125f, 0.5f})), {0.125f, 0.5f}},
      {"extensible pcm16", wav({1, 1, 44100, 16, -1, true}, pcm16({-32768})), {-1.0f, -1.0f}},
      {"float NaN silenced", wav({3, 1, 44100, 32}, floats({std::nanf("")})), {0, 0}},
      {"chunks in any order", riff(oddChunkFirst), {0.5f, -0.5f}},
      // Every other output frame lies halfway between two source frames; the last holds.
      {"22050 Hz mono", wav({1, 1, 22050, 16}, pcm16({0, 16384, -16384, 8192})),
       {0, 0, 0.25f, 0.25f, 0.5f, 0.5f, 0, 0, -0.5f, -0.5f, -0.125f, -0.125f, 0.25f, 0.25f, 0.25f, 0.25f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto clip = loadWav(write("in.wav", c.file), &error);
    ASSERT_TRUE(clip) << error;
    const std::vector<float> read = clip->stereo();
    // Must be an ASSERT, since the loop below indexes both vectors up to the expected size.
    ASSERT_EQ(read.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(read[i], c.expected[i], 1e-6f) << i;
  }
}

// Clip lengths are counted at the mix rate. A tenth of a second is 800 frames at 8000 Hz and 9600
// at 96000 Hz, yet both must come out as 4410.
TEST_F(AudioFiles, ResamplingKeepsTheLength) {
  for (int rate : {8000, 22050, 32000, 48000, 96000}) {
    SCOPED_TRACE(rate);
    Bytes data;
    // The mask keeps the values in the non-negative 16-bit range once k * 7 grows past it; the
    // content is unimportant here.
    for (int k = 0; k < rate / 10; ++k) put16(data, std::uint32_t(k * 7) & 0x7FFF);  // 0.1 s
    std::string error;
    const auto clip = loadWav(write("r.wav", wav({1, 1, rate, 16}, data)), &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->frames(), 4410u);
    EXPECT_NEAR(clip->length(), 0.1, 1e-9);
  }
}

// Each broken image must yield null and an error that starts with the file's path and contains the
// reason. The expected texts are fragments, so wording around them may change.
TEST_F(AudioFiles, BadFilesNameTheFileAndTheFault) {
  Bytes noData;
  putChunk(noData, "fmt ", fmtBody({}));
  Bytes noFmt;
  putChunk(noFmt, "data", pcm16({1, 2}));
  Bytes truncated;
  putChunk(truncated, "fmt ", fmtBody({}));
  // The header promises 1000 bytes while three 16-bit samples supply 6, and the message must give
  // both numbers.
  putChunk(truncated, "data", pcm16({1, 2, 3}), 1000);
  Bytes shortFmt;
  // A zeroed body of 10 bytes is shorter than the 16 the plain format needs, so it has to be
  // refused before its fields are read.
  putChunk(shortFmt, "fmt ", Bytes(10, 0));
  struct Case {
    const char* name;
    Bytes file;
    const char* expected;
  };
  const Case cases[] = {
      {"empty", {}, "not a RIFF file (only 0 bytes)"},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF file (starts with 'hell')"},
      {"avi", riff({}, "AVI "), "not a WAVE file (RIFF form type 'AVI ')"},
      {"adpcm", wav({2, 2, 44100, 4, 2048}, Bytes(16, 0)), "unsupported format tag 2"},
      {"extensible mp3", wav({0x55, 2, 44100, 16, -1, true}, pcm16({0, 0})), "unsupported format tag 85"},
      {"surround", wav({1, 6, 44100, 16}, Bytes(12, 0)), "unsupported channel count 6"},
      {"12-bit", wav({1, 1, 44100, 12, 2}, Bytes(4, 0)), "unsupported PCM bits per sample 12"},
      {"double", wav({3, 1, 44100, 64}, Bytes(8, 0)), "unsupported float bits per sample 64"},
      {"zero rate", wav({1, 2, 0, 16}, pcm16({0, 0})), "unsupported sample rate 0"},
      // Resampled to the mix rate this would have asked for gigabytes.
      {"1 Hz", wav({1, 1, 1, 16}, Bytes(39000, 0)), "unsupported sample rate 1 Hz (8000 to 192000)"},
      {"7999 Hz", wav({1, 1, 7999, 16}, pcm16({0, 0})), "unsupported sample rate 7999 Hz"},
      {"384 kHz", wav({1, 1, 384000, 16}, pcm16({0, 0})), "unsupported sample rate 384000 Hz"},
      {"bad align", wav({1, 2, 44100, 16, 3}, pcm16({0, 0})), "block align 3 does not match 2 channels of 16 bits"},
      {"short fmt", riff(shortFmt), "fmt chunk is 10 bytes, needs at least 16"},
      {"no data", riff(noData), "no data chunk"},
      {"no fmt", riff(noFmt), "no fmt chunk"},
      {"truncated", riff(truncated), "truncated data chunk (header says 1000 bytes, 6 present)"},
      {"partial frame", wav({1, 2, 44100, 16}, pcm16({1, 2, 3})), "truncated data (6 bytes is not a whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path p = write(std::string(c.name) + ".wav", c.file);
    std::string error;
    EXPECT_EQ(loadWav(p, &error), nullptr);
    // rfind with position 0 tests for a prefix: it returns 0 just when the error begins with the
    // path.
    EXPECT_EQ(error.rfind(p.string() + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  std::string error;
  EXPECT_EQ(loadWav(dir_ / "missing.wav", &error), nullptr);
  EXPECT_EQ(error, (dir_ / "missing.wav").string() + ": cannot open file");
  EXPECT_EQ(loadWav(dir_ / "missing.wav"), nullptr);  // no error slot is fine too

  // Writing fails with a reason too: first a depth that saveWav doesn't support, then a folder
  // that does not exist and is not created.
  EXPECT_FALSE(saveWav(dir_ / "out.wav", *constantClip(4, 0.1f), 12, &error));
  EXPECT_NE(error.find("cannot write 12 bits per sample"), std::string::npos) << error;
  EXPECT_FALSE(saveWav(dir_ / "no-such-dir" / "out.wav", *constantClip(4, 0.1f), 16, &error));
  EXPECT_NE(error.find("cannot open file for writing"), std::string::npos) << error;
}

TEST(AudioClip, FromSamplesConvertsAndRefusesBadShapes) {
  const auto mono = Clip::fromSamples("m", {0.5f, -0.25f}, 1);
  EXPECT_EQ(mono->name(), "m");
  // Mono input is heard on both sides, so stereo() repeats each sample.
  EXPECT_EQ(mono->stereo(), (std::vector<float>{0.5f, 0.5f, -0.25f, -0.25f}));
  EXPECT_DOUBLE_EQ(constantClip(22050, 0).get()->length(), 0.5);
  // Three samples are not a whole number of stereo frames. The next two lines refuse three
  // channels and a rate of 0.
  EXPECT_THROW(Clip::fromSamples("x", {0, 0, 0}, 2), std::invalid_argument);
  EXPECT_THROW(Clip::fromSamples("x", {0}, 3), std::invalid_argument);
  EXPECT_THROW(Clip::fromSamples("x", {0}, 1, 0), std::invalid_argument);
}

// ---- Mixer ----

// A clip is held at its own rate and channel count (16-bit when exact), yet plays exactly as its
// converted copy at 44100 Hz stereo would: same samples to the bit, at any pitch, looped or not.
TEST(AudioClip, IsHeldAsItCameAndPlaysAsItsConvertedCopy) {
  struct Case {
    const char* name;
    int channels, rate;
    bool whole16;  // values a 16-bit file gives
  };
  const Case cases[] = {{"22050 Hz mono 16-bit", 1, 22050, true},
                        {"48000 Hz stereo 16-bit", 2, 48000, true},
                        {"22050 Hz mono float", 1, 22050, false},
                        {"44100 Hz stereo float", 2, 44100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> source(std::size_t(c.rate / 10) * std::size_t(c.channels));  // 0.1 s
    for (std::size_t i = 0; i < source.size(); ++i) {
      const float v = std::sin(float(i) * 0.013f) * 0.8f;
      // Rounding to multiples of 1/32768 makes each value exactly representable in 16 bits, which
      // is the condition for the compact storage checked below.
      source[i] = c.whole16 ? std::round(v * 32768.0f) / 32768.0f : v;
    }
    const auto held = Clip::fromSamples("held", source, c.channels, c.rate);
    // Built from the already converted samples with the default shape of 44100 Hz stereo, so
    // playing it involves no further conversion.
    const auto converted = Clip::fromSamples("converted", held->stereo());
    EXPECT_EQ(held->frames(), converted->frames());
    const std::size_t bytesPerSample = c.whole16 ? 2 : 4;
    // For 22050 Hz mono that is 2205 samples of 2 bytes, 4410 bytes in all. The converted float
    // copy would need 4410 frames of 8 bytes.
    EXPECT_EQ(held->heldBytes(), source.size() * bytesPerSample);
    for (float pitch : {1.0f, 0.73f, 1.31f, 2.0f}) {
      for (bool loop : {false, true}) {
        SCOPED_TRACE(std::to_string(pitch) + (loop ? " looped" : ""));
        Mixer a, b;
        // Two mixers get the same settings and differ just in how the clip is held, so any
        // difference in output comes from that.
        for (auto [m, clip] : {std::pair{&a, held}, std::pair{&b, converted}}) {
          const VoiceId v = m->createVoice(clip);
          m->setPitch(v, pitch);
          m->setLoop(v, loop);
          m->setVolume(v, 0.7f);
          m->play(v);
        }
        // Twice the clip's length, so the end of a single pass and the seam of a loop are both
        // covered. Even at pitch 0.73 the 4410 frames are used up after about 6042 of the 8820.
        const int frames = int(held->frames()) * 2;
        const std::vector<float> x = render(a, frames), y = render(b, frames);
        // Compares bits rather than values, so even a zero with the other sign would fail.
        ASSERT_EQ(0, std::memcmp(x.data(), y.data(), x.size() * sizeof(float)));
      }
    }
  }
}

// The steps act on one voice in order, each starting from the state the previous one left.
// Inserting or reordering a step therefore changes the expected positions after it.
TEST(AudioMixer, PlayPauseResumeStopStateTable) {
  Mixer m;
  const VoiceId v = m.createVoice(constantClip(1000, 0.5f));
  enum Op { Play, Pause, Stop, None };
  // The operation comes first, then mixFrames frames are rendered, and the other fields describe
  // the state after that.
  struct Step {
    Op op;
    int mixFrames;
    bool playing, paused;
    int position;  // frames after the mix
    int sounding;  // frames of output that were not silent
  };
  const Step steps[] = {
      {None, 100, false, false, 0, 0},    // a new voice is stopped
      {Pause, 10, false, false, 0, 0},    // pausing a stopped voice does nothing
      {Play, 100, true, false, 100, 100},
      {Pause, 100, false, true, 100, 0},  // keeps its place, silent
      {Play, 100, true, false, 200, 100}, // resumes from the paused place
      {Play, 50, true, false, 250, 50},   // playing: play() does not restart
      {Stop, 50, false, false, 0, 0},
      {Play, 30, true, false, 30, 30},    // stopped: starts at 0
      {Pause, 0, false, true, 30, 0},
      {Stop, 0, false, false, 0, 0},      // stop from paused rewinds too
      {Play, 10, true, false, 10, 10},
  };
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE("step " + std::to_string(i++));
    if (s.op == Play) {
      EXPECT_TRUE(m.play(v));
    } else if (s.op == Pause) {
      EXPECT_TRUE(m.pause(v));
    } else if (s.op == Stop) {
      EXPECT_TRUE(m.stop(v));
    }
    EXPECT_EQ(soundingFrames(render(m, s.mixFrames)), s.sounding);
    EXPECT_EQ(m.isPlaying(v), s.playing);
    EXPECT_EQ(m.isPaused(v), s.paused);
    // time() is in seconds, so the frame position is divided by the mix rate.
    EXPECT_DOUBLE_EQ(m.time(v), s.position / 44100.0);
  }
}

TEST(AudioMixer, PlayWithoutClipIsRefusedAndNewClipStops) {
  Mixer m;
  const VoiceId v = m.createVoice();
  EXPECT_FALSE(m.play(v));
  EXPECT_FALSE(m.isPlaying(v));
  m.setClip(v, constantClip(100, 0.5f));
  m.play(v);
  render(m, 40);
  // Replacing the clip at frame 40 stops the voice and rewinds it; the new clip does not take over
  // at the old position.
  m.setClip(v, constantClip(100, 0.25f));
  EXPECT_FALSE(m.isPlaying(v));
  EXPECT_EQ(m.time(v), 0.0);
  EXPECT_EQ(m.clip(v)->sample(0, 0), 0.25f);
}

TEST(AudioMixer, NonLoopingClipEndsOnItsLastFrame) {
  Mixer m;
  const VoiceId v = m.createVoice(constantClip(1000, 0.5f));
  m.play(v);
  // One frame short of the end, the voice must still be playing. The next single frame sounds and
  // ends it within the same mix.
  render(m, 999);
  EXPECT_TRUE(m.isPlaying(v));
  const auto last = render(m, 1);
  EXPECT_EQ(last[0], 0.5f);
  EXPECT_FALSE(m.isPlaying(v));
  EXPECT_FALSE(m.isPaused(v));
  EXPECT_EQ(m.time(v), 0.0);
  EXPECT_EQ(soundingFrames(render(m, 500)), 0);

  m.play(v);  // an ended clip plays again from the start
  // A buffer longer than the clip is filled with silence after the end: frame 999 is the last to
  // sound and frame 1000 is zero.
  const auto again = render(m, 1500);
  EXPECT_EQ(soundingFrames(again), 1000);
  EXPECT_EQ(again[2 * 999], 0.5f);
  EXPECT_EQ(again[2 * 1000], 0.0f);
}

TEST(AudioMixer, LoopWrapsAround) {
  Mixer m;
  const VoiceId v = m.createVoice(rampClip(100));
  m.setVolume(v, 0.5f);  // under the limiter's threshold, so every frame is the clip's own
  m.setLoop(v, true);
  m.play(v);
  const auto out = render(m, 250);
  EXPECT_TRUE(m.isPlaying(v));
  // 250 frames over a 100-frame clip are two passes and 50 frames more.
  EXPECT_DOUBLE_EQ(m.time(v), 50 / 44100.0);
  for (int f : {0, 99, 100, 150, 249}) {
    SCOPED_TRACE(f);
    // The ramp tells which clip frame was heard: output frame 150 is clip frame 50, so the left
    // side is 0.5 * 50 / 100 = 0.25.
    EXPECT_FLOAT_EQ(out[2 * std::size_t(f)], 0.5f * float(f % 100) / 100.0f);
    EXPECT_FLOAT_EQ(out[2 * std::size_t(f) + 1], -0.5f * float(f % 100) / 100.0f);
  }
  m.setLoop(v, false);  // finishes the current pass, then ends
  // Playback stands at frame 50, so frames 50 to 99 sound and the rest of the buffer is silent.
  // The ramp's zero at frame 0 is not reached, so the count is exact.
  EXPECT_EQ(soundingFrames(render(m, 100)), 50);
  EXPECT_FALSE(m.isPlaying(v));
}

TEST(AudioMixer, PitchScalesHowLongAClipLasts) {
  struct Case {
    float pitch;
    int frames;
  };
  // Output frames are 1000 / pitch rounded up: at pitch 3 the position reaches 999 after 333
  // steps, still inside the clip, so a 334th frame is needed.
  for (const Case c : {Case{1.0f, 1000}, Case{2.0f, 500}, Case{0.5f, 2000}, Case{1.25f, 800}, Case{3.0f, 334}}) {
    SCOPED_TRACE(c.pitch);
    Mixer m;
    const VoiceId v = m.createVoice(constantClip(1000, 0.5f));
    m.setPitch(v, c.pitch);
    m.play(v);
    render(m, c.frames - 1);
    EXPECT_TRUE(m.isPlaying(v));
    render(m, 1);
    EXPECT_FALSE(m.isPlaying(v));
  }
}

TEST(AudioMixer, PitchInterpolatesBetweenFrames) {
  // Keeps any warning about the empty voice id below off the console.
  LogCapture quiet;
  Mixer m;
  const VoiceId v = m.createVoice(rampClip(10));
  m.setPitch(v, 0.5f);
  m.play(v);
  const auto out = render(m, 4);
  // At pitch 0.5 the read positions are 0, 0.5, 1 and 1.5. The ramp rises by 0.1 per frame, so the
  // half positions give 0.05 and 0.15.
  const float expected[] = {0.0f, 0.05f, 0.1f, 0.15f};
  for (int f = 0; f < 4; ++f) EXPECT_NEAR(out[2 * std::size_t(f)], expected[f], 1e-6f) << f;
  // Four output frames at half speed use up two clip frames.
  EXPECT_DOUBLE_EQ(m.time(v), 2 / 44100.0);
  EXPECT_FALSE(m.setPitch(VoiceId{}, 1.0f));
  // Pitch is clamped to the range from 0 to kMaxPitch and not refused, so playback never runs
  // backwards.
  m.setPitch(v, -1.0f);
  EXPECT_EQ(m.pitch(v), 0.0f);
  m.setPitch(v, 100.0f);
  EXPECT_EQ(m.pitch(v), Mixer::kMaxPitch);
}

// The gain is the product of voice, group and master volume, each clamped to 0..1 first: a voice
// volume of 2 sounds like 1 and -1 like 0.
TEST(AudioMixer, VoiceGroupAndMasterVolumesMultiply) {
  struct Case {
    float voice, group, master, gain;
  };
  const Case cases[] = {
      {1, 1, 1, 1}, {0.5f, 1, 1, 0.5f}, {1, 0.25f, 1, 0.25f}, {1, 1, 0.5f, 0.5f},
      {0.5f, 0.5f, 0.5f, 0.125f}, {1, 0, 1, 0}, {2, 1, 1, 1}, {-1, 1, 1, 0},  // clamped to 0..1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.voice << " " << c.group << " " << c.master);
    Mixer m;
    const VoiceId music = m.createVoice(constantClip(100, 0.5f));
    const VoiceId other = m.createVoice(constantClip(100, 0.25f));
    m.setGroup(music, "music");
    m.setVolume(music, c.voice);
    m.setGroupVolume("music", c.group);
    m.setMasterVolume(c.master);
    m.play(music);
    EXPECT_NEAR(render(m, 1)[0], 0.5f * c.gain, 1e-6f);
    // Stopped so that the next render holds the other voice alone. That voice stays in the default
    // group and should follow just the master volume.
    m.stop(music);
    m.play(other);  // the default group is untouched by the music volume
    EXPECT_NEAR(render(m, 1)[0], 0.25f * std::clamp(c.master, 0.0f, 1.0f), 1e-6f);
  }
  Mixer m;
  // Reading the volume of an unknown group gives the neutral 1, not an error.
  EXPECT_EQ(m.groupVolume("never mentioned"), 1.0f);
  const VoiceId v = m.createVoice();
  EXPECT_EQ(m.group(v), Mixer::kDefaultGroup);
  m.setGroup(v, "sfx");
  EXPECT_EQ(m.group(v), "sfx");
}

// ---- The limiter on the summed mix ----

// A square wave of that period and amplitude, the same on both sides: the loudest shape a clip
// can hold for its peak.
std::shared_ptr<Clip> squareClip(std::size_t frames, std::size_t period, float amplitude) {
  std::vector<float> s(frames * 2);
  // The first half of each period is positive. With an odd period the negative part is one frame
  // longer: 37 splits into 18 and 19.
  for (std::size_t k = 0; k < frames; ++k) s[2 * k] = s[2 * k + 1] = (k % period) < period / 2 ? amplitude : -amplitude;
  return Clip::fromSamples("square", std::move(s));
}

// Mixed in device-sized calls, so the limiter's state crosses call boundaries as it does live.
std::vector<float> renderInChunks(Mixer& m, int frames) {
  std::vector<float> out(std::size_t(frames) * 2);
  // 44100 frames make 86 calls of 512 and a last one of 68; min() keeps that one inside the
  // buffer.
  for (int done = 0; done < frames; done += 512) m.mix(out.data() + 2 * done, std::min(512, frames - done));
  return out;
}

// from and to are sample indexes, not frames, so callers double their frame numbers. The end is
// cut to the vector's size, which makes the default mean the whole buffer.
float peakOf(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  float p = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

struct Source {
  float amplitude;
  std::size_t period;  // frames; 0 for a constant
  float volume = 1.0f;
  const char* group = "default";
  bool oneShot = false;
};

// Whatever is summed, the output must stay under full scale, come back up to near the threshold,
// and never change the sign of a sample. The last point is what a wrapped or overcorrected sample
// would break.
TEST(AudioMixer, TheSumNeverReachesFullScaleAndKeepsItsSign) {
  struct Case {
    const char* name;
    std::vector<Source> sources;
    float sum;  // the loudest the plain sum gets
  };
  const std::vector<Case> cases = {
      // The shipped levels: gameplay music, the Apply sound and a praise voice at once.
      {"music, apply and a voice", {{0.74f, 100, 0.45f, "music"}, {0.75f, 60, 0.8f}, {0.85f, 150, 0.9f}}, 1.698f},
      {"full-scale music and three effects",
       {{1, 100, 1, "music"}, {1, 37, 1}, {1, 150, 1}, {1, 64, 1, "default", true}},
       4.0f},
      {"constants summing to -1", {{0.8f, 0}, {-0.9f, 0}, {-0.9f, 0}}, 1.0f},
      {"a hundred full-scale one-shots", std::vector<Source>(100, Source{1, 128, 1, "default", true}), 100.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mixer m;
    // Has no clip and stays stopped; it exists to carry the one-shots at voice volume 1.
    const VoiceId host = m.createVoice();
    std::vector<float> sum(44100 * 2, 0.0f);  // the plain sum, for the sign of every sample
    for (const Source& s : c.sources) {
      const auto clip = s.period ? squareClip(44100, s.period, s.amplitude) : constantClip(44100, s.amplitude);
      // Rebuilds the unlimited sum sample by sample from the clips and volumes. Group and master
      // volumes are left at 1, so they need no factor.
      for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += s.volume * clip->sample(i / 2, int(i % 2));
      if (s.oneShot) {
        ASSERT_TRUE(m.playOneShot(host, clip, s.volume));
        continue;
      }
      const VoiceId v = m.createVoice(clip);
      m.setVolume(v, s.volume);
      m.setGroup(v, s.group);
      m.play(v);
    }
    // Verifies the table's own figure first: 0.74 * 0.45 + 0.75 * 0.8 + 0.85 * 0.9 = 1.698. The
    // square waves all start on their positive half, so their peaks meet in the first frame.
    EXPECT_NEAR(peakOf(sum), c.sum, 1e-3f);
    const auto out = renderInChunks(m, 44100);
    EXPECT_LT(peakOf(out), 0.999f);
    // Turned down to the threshold, not below it: the mix stays as loud as it can cleanly be.
    EXPECT_GT(peakOf(out, 2 * 4410), Limiter::kThreshold * 0.95f);
    int flipped = 0;
    // Both comparisons are needed: together they also count a sample that is zero on one side and
    // not on the other.
    for (std::size_t i = 0; i < out.size(); ++i) flipped += (out[i] > 0) != (sum[i] > 0) || (out[i] < 0) != (sum[i] < 0);
    EXPECT_EQ(flipped, 0);
  }
}

TEST(AudioMixer, OneGainForBothSidesKeepsTheirBalance) {
  // Left sums to 0.9 and right to 1.5: once the gain has settled both are scaled alike, the
  // louder side sits at the threshold and the mix is not bent.
  Mixer m;
  std::vector<float> a(44100 * 2), b(44100 * 2, 0.6f);
  for (std::size_t k = 0; k < 44100; ++k) a[2 * k] = 0.3f, a[2 * k + 1] = 0.9f;
  m.play(m.createVoice(Clip::fromSamples("sides", std::move(a))));
  m.play(m.createVoice(Clip::fromSamples("both", std::move(b))));
  const auto out = renderInChunks(m, 4410);
  // The last frame is used because the gain has had 0.1 s to settle by then.
  const float l = out[out.size() - 2], r = out.back();
  EXPECT_NEAR(r, Limiter::kThreshold, 1e-4f);
  // A separate gain per side, or clipping of the right one, would move the ratio away from 0.6.
  EXPECT_NEAR(l / r, 0.9f / 1.5f, 1e-5f);
}

TEST(AudioMixer, AQuietMixPassesUnchangedAndTheLimiterLetsGoAfterABurst) {
  Mixer m;
  // Music alone peaks at 0.79, under the threshold: every sample is the plain sum.
  const auto music = squareClip(44100 * 3, 200, 0.79f);
  const VoiceId v = m.createVoice(music);
  m.setLoop(v, true);
  m.play(v);
  // Exact comparison on purpose: with the gain at 1 the limiter must hand samples through bit for
  // bit. firstFrame is how far the music had already played, and the modulo follows its loop.
  auto isMusic = [&](const std::vector<float>& out, std::size_t firstFrame) {
    for (std::size_t f = 0; f < out.size() / 2; ++f) {
      const float want = music->sample((firstFrame + f) % music->frames(), 0);
      if (out[2 * f] != want || out[2 * f + 1] != want) return false;
    }
    return true;
  };
  EXPECT_TRUE(isMusic(renderInChunks(m, 22050), 0));

  // A loud burst of full-scale effects for 0.3 s, then the music alone again.
  std::vector<VoiceId> burst;
  // The three effects last 13230 frames, the 0.3 s rendered next, so they end exactly with that
  // render. With the music the sum can reach 3.79.
  for (std::size_t period : {40, 64, 90}) {
    burst.push_back(m.createVoice(squareClip(13230, period, 1.0f)));
    m.play(burst.back());
  }
  const auto loud = renderInChunks(m, 13230);
  EXPECT_LT(peakOf(loud), 0.999f);
  // The gain rises back smoothly, never dipping again on the way: the music is nearly whole a
  // second on and untouched once the gain is back at 1.
  const auto after = renderInChunks(m, 3 * 44100);
  EXPECT_FALSE(m.isPlaying(burst[0]));
  EXPECT_LT(peakOf(after, 0, 2 * 2205), 0.79f * 0.8f) << "50 ms on, still turned down: no jump back";
  float last = 0;
  // 441 frames hold more than two of the music's 200-frame periods. Each block thus contains full
  // peaks, and its peak follows the gain alone.
  const std::size_t block = 2 * 441;  // 10 ms
  for (std::size_t k = 0; k < after.size() / block; ++k) {
    const float p = peakOf(after, k * block, (k + 1) * block);
    // Equal peaks are allowed, since the gain stays at 1 after its recovery; a lower one would be
    // a second dip.
    EXPECT_GE(p, last) << "block " << k;
    last = p;
  }
  // The window runs from 1.0 s to 1.1 s after the burst.
  EXPECT_GT(peakOf(after, 2 * 44100, 2 * 48510), 0.79f * 0.97f);
  // The sample index 2.5 s into the buffer. The music has by then played 22050 + 13230 + 110250 =
  // 145530 frames, which is frame 13230 of its second pass.
  const std::size_t tail = 2 * 44100 * 5 / 2;
  EXPECT_TRUE(isMusic(std::vector<float>(after.begin() + std::ptrdiff_t(tail), after.end()),
                      22050 + 13230 + tail / 2));
}

TEST(AudioMixer, SetTimeMovesThePlaybackPosition) {
  Mixer m;
  const VoiceId v = m.createVoice(rampClip(44100));  // 1 s
  EXPECT_TRUE(m.setTime(v, 0.25));
  EXPECT_DOUBLE_EQ(m.time(v), 0.25);
  m.play(v);  // a stopped voice starts where setTime put it
  // On a 44100-frame ramp the sample value equals the position in seconds, so 0.25 here means
  // frame 11025 was heard.
  EXPECT_FLOAT_EQ(render(m, 1)[0], 0.25f);
  EXPECT_DOUBLE_EQ(m.time(v), 0.25 + 1 / 44100.0);
  m.pause(v);
  m.setTime(v, 0.5);
  // Moving the position of a paused voice neither resumes nor stops it; the next play() goes on
  // from the new place.
  EXPECT_TRUE(m.isPaused(v));
  m.play(v);
  EXPECT_FLOAT_EQ(render(m, 1)[0], 0.5f);
  // Negative times clamp to the start. What lies beyond the end depends on looping: a one-pass
  // clip clamps to its length, a looping one wraps, so 1.5 s becomes 0.5 s.
  m.setTime(v, -3);
  EXPECT_EQ(m.time(v), 0.0);
  m.setTime(v, 7);  // past the end of a one-pass clip: it ends at the next mix
  EXPECT_DOUBLE_EQ(m.time(v), 1.0);
  EXPECT_EQ(soundingFrames(render(m, 10)), 0);
  EXPECT_FALSE(m.isPlaying(v));
  m.setLoop(v, true);
  m.setTime(v, 1.5);  // a looping clip wraps
  EXPECT_DOUBLE_EQ(m.time(v), 0.5);
}

TEST(AudioMixer, OneShotLeavesTheVoiceAlone) {
  Mixer m;
  const auto music = constantClip(1000, 0.25f);
  const VoiceId v = m.createVoice(music);
  m.setVolume(v, 0.8f);
  m.play(v);
  render(m, 100);
  ASSERT_TRUE(m.playOneShot(v, constantClip(50, 0.5f), 0.5f));
  EXPECT_EQ(m.oneShotCount(), 1u);
  const auto out = render(m, 100);
  // The voice's volume scales the shot as well: 0.8 * 0.25 from the music plus 0.8 * 0.5 * 0.5
  // from the shot is 0.4.
  EXPECT_NEAR(out[0], 0.8f * 0.25f + 0.8f * 0.5f * 0.5f, 1e-6f);
  EXPECT_NEAR(out[2 * 50], 0.8f * 0.25f, 1e-6f);  // the shot is over
  // The 50-frame shot ended inside the mix, which also removed it from the count; nothing else has
  // to clean it up.
  EXPECT_EQ(m.oneShotCount(), 0u);
  EXPECT_EQ(m.clip(v), music);
  EXPECT_TRUE(m.isPlaying(v));
  // 100 frames before the shot and 100 with it: the shot neither delayed nor advanced the voice.
  EXPECT_DOUBLE_EQ(m.time(v), 200 / 44100.0);

  // On a stopped voice the shot sounds and the voice stays stopped.
  m.stop(v);
  m.playOneShot(v, constantClip(10, 0.5f));
  EXPECT_EQ(soundingFrames(render(m, 20)), 10);
  EXPECT_FALSE(m.isPlaying(v));
  EXPECT_EQ(m.time(v), 0.0);

  // Many overlapping shots, then stop() cuts them.
  for (int i = 0; i < 100; ++i) m.playOneShot(v, constantClip(1000, 0.001f));
  EXPECT_EQ(m.oneShotCount(), 100u);
  // 100 shots of 0.001 add up to 0.1, scaled by the voice's 0.8 to 0.08. The wider tolerance
  // allows for rounding in that many additions.
  EXPECT_NEAR(render(m, 1)[0], 0.8f * 0.1f, 1e-4f);
  m.stop(v);
  EXPECT_EQ(m.oneShotCount(), 0u);
  EXPECT_EQ(soundingFrames(render(m, 10)), 0);
  EXPECT_FALSE(m.playOneShot(v, nullptr));
}

// A voice id goes stale on release, even when its slot is used again. Calls with such an id must
// return false or a neutral value and leave the slot's new owner alone.
TEST(AudioMixer, StaleVoiceIdIsRefused) {
  LogCapture capture;
  Mixer m;
  const VoiceId old = m.createVoice(constantClip(100, 0.5f));
  m.play(old);
  m.playOneShot(old, constantClip(100, 0.5f));
  EXPECT_TRUE(m.releaseVoice(old));
  EXPECT_EQ(m.oneShotCount(), 0u);  // a released voice's shots go with it
  EXPECT_EQ(soundingFrames(render(m, 10)), 0);
  EXPECT_FALSE(m.valid(old));
  EXPECT_FALSE(m.releaseVoice(old));

  const VoiceId reused = m.createVoice(constantClip(100, 0.25f));
  // The slot is reused but the ids differ, so index alone does not identify a voice.
  EXPECT_EQ(reused.index, old.index);
  EXPECT_NE(reused, old);
  EXPECT_EQ(m.voiceCount(), 1u);
  // Three kinds of bad id: a released one whose slot is taken again, a default one, and one whose
  // index was never handed out.
  for (VoiceId id : {old, VoiceId{}, VoiceId{77, 1}}) {
    EXPECT_FALSE(m.play(id));
    EXPECT_FALSE(m.pause(id));
    EXPECT_FALSE(m.stop(id));
    EXPECT_FALSE(m.setVolume(id, 0.1f));
    EXPECT_FALSE(m.setLoop(id, true));
    EXPECT_FALSE(m.setTime(id, 0.001));
    EXPECT_FALSE(m.setGroup(id, "sfx"));
    EXPECT_FALSE(m.setClip(id, nullptr));
    EXPECT_FALSE(m.playOneShot(id, constantClip(10, 1.0f)));
    EXPECT_FALSE(m.isPlaying(id));
    EXPECT_EQ(m.time(id), 0.0);
    EXPECT_EQ(m.clip(id), nullptr);
    EXPECT_EQ(m.group(id), "");
  }
  // The voice now in the old slot was not touched by any of that.
  EXPECT_FALSE(m.isPlaying(reused));
  EXPECT_EQ(m.volume(reused), 1.0f);
  EXPECT_FALSE(m.loop(reused));
  EXPECT_EQ(m.time(reused), 0.0);
  EXPECT_EQ(m.group(reused), Mixer::kDefaultGroup);
  ASSERT_FALSE(capture.lines.empty());
  // The first captured line belongs to play(), so the refused second releaseVoice() above logged
  // nothing.
  EXPECT_EQ(capture.lines[0].first, eng::LogLevel::Warning);
  EXPECT_NE(capture.lines[0].second.find("play ignored, voice 0#1 was released"), std::string::npos)
      << capture.lines[0].second;
}

// One thread mixes without pause while the other creates, edits and releases voices. It looks for
// crashes, samples out of range and a wrong voice count; what is heard depends on timing and is
// not checked.
TEST(AudioMixer, MixFromAnotherThreadWhileTheGameEditsVoices) {
  Mixer m;
  const auto clip = constantClip(300, 0.1f);
  std::atomic<bool> done{false};
  std::thread audio([&] {
    std::vector<float> buffer(256 * 2);
    while (!done.load()) {
      m.mix(buffer.data(), 256);
      // A failed ASSERT returns from the lambda and so ends the audio thread; join() below still
      // works. NaN would fail this comparison too.
      for (float s : buffer) ASSERT_TRUE(s >= -1.0f && s <= 1.0f);
    }
  });
  std::vector<VoiceId> ids;
  for (int i = 0; i < 3000; ++i) {
    if (i % 3 == 0 || ids.empty()) ids.push_back(m.createVoice(clip));
    // Keeps about 16 voices alive, so slots are released and reused constantly while the mix is
    // reading them.
    if (ids.size() > 16) {
      m.releaseVoice(ids.front());
      ids.erase(ids.begin());
    }
    // The list can't be empty here, as an empty one got a voice above. The factor 7 spreads the
    // edits over the voices.
    const VoiceId id = ids[std::size_t(i * 7) % ids.size()];
    m.setLoop(id, i % 2);
    m.setPitch(id, 0.7f + float(i % 7) * 0.1f);
    m.setGroup(id, i % 4 ? "sfx" : "music");
    m.play(id);
    m.playOneShot(id, clip, 0.5f);
    m.time(id);
    if (i % 5 == 0) m.setTime(id, 0.001);
    if (i % 11 == 0) m.stop(id);
    if (i % 13 == 0) {
      m.releaseVoice(id);
      // Recomputes the index chosen above, which is valid because ids has not changed size since.
      // Without the erase, a released id would be used again and the final count would be off.
      ids.erase(ids.begin() + std::ptrdiff_t(std::size_t(i * 7) % ids.size()));
    }
  }
  done = true;
  // The thread uses m and clip by reference, so it has to finish before they go out of scope.
  audio.join();
  EXPECT_EQ(m.voiceCount(), ids.size());
}

// ---- Devices ----

TEST(AudioDevice, NullDevicePumpsExactFrames) {
  Mixer m;
  NullDevice device(m);
  const VoiceId v = m.createVoice(constantClip(44100, 0.5f));  // 1 s
  m.play(v);
  // A sixtieth of a second is 735 frames, so 59 pumps leave the 44100-frame clip one pump short of
  // its end.
  for (int i = 0; i < 59; ++i) device.pump(1.0 / 60.0);
  EXPECT_EQ(device.frames(), 59 * 735);
  EXPECT_TRUE(m.isPlaying(v));
  device.pump(1.0 / 60.0);
  EXPECT_EQ(device.frames(), 44100);
  EXPECT_FALSE(m.isPlaying(v));
  // Negative and NaN durations add no frames, and the pumps after them still count correctly.
  device.pump(-1.0);
  device.pump(std::nan(""));
  EXPECT_EQ(device.frames(), 44100);
  // A fraction of a frame is owed, not lost.
  for (int i = 0; i < 4; ++i) device.pump(0.25 / 44100.0);
  EXPECT_EQ(device.frames(), 44101);
  EXPECT_TRUE(device.isNull());
}

TEST(AudioDevice, DummyDriverFallsBackToTheNullDevice) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // A copy, since setenv may overwrite the string that before points to. Afterwards before is used
  // just to tell whether the variable was set.
  const std::string saved = before ? before : "";
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  LogCapture capture;
  {
    // The block ends the device's life before the environment is restored and the log is judged.
    // The device is declared after its mixer and so is destroyed first.
    Mixer m;
    auto device = openDevice(m);
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->isNull());
    const VoiceId v = m.createVoice(constantClip(441, 0.5f));
    m.play(v);
    // 0.01 s is 441 frames, the clip's whole length, so the null device must have driven this
    // mixer to the end.
    device->pump(0.01);
    EXPECT_FALSE(m.isPlaying(v));
  }
  if (before) {
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    ::unsetenv("SDL_AUDIODRIVER");
  }
  // Exactly one line for opening, mixing and closing together: the fallback is reported once, as
  // information and not as a warning.
  ASSERT_EQ(capture.lines.size(), 1u);
  EXPECT_EQ(capture.lines[0].first, eng::LogLevel::Info);
  EXPECT_EQ(capture.lines[0].second, "Audio: SDL audio driver is dummy; using the null device");
}
