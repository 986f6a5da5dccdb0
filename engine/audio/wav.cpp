/*
 * Converts between WAVE bytes and float samples, holding the whole file in memory in both
 * directions. Loading reads the bytes, walks the chunks in parse, vets the header in readFormat
 * and decodes sample by sample before Clip::fromSamples takes over. The helpers report failure as
 * a text, empty meaning success, and loadWav puts the path in front of it. Saving builds the
 * complete image first and opens the target last, so refused arguments leave an existing file
 * untouched.
 */
#include "engine/audio/wav.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace eng::audio {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint16_t u16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
// Assembled byte by byte, so p needs no alignment. Each byte is widened before its shift: a top
// byte of 0x80 or more shifted by 24 as an int would run into the sign bit.
std::uint32_t u32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}

// Chunk ids are shown in errors; keep unprintable bytes readable.
std::string fourcc(const std::uint8_t* p) {
  // Also used by parse to match chunk ids. An escaped byte grows the text past four characters
  // ('a', 'b', 0, 'c' gives ab\x00c), so an unprintable id cannot equal "fmt " or "data".
  std::string s;
  for (int i = 0; i < 4; ++i) {
    const unsigned char c = p[i];
    if (c >= 0x20 && c < 0x7F) {
      s += char(c);
    } else {
      static const char* hex = "0123456789ABCDEF";
      s += "\\x";
      s += hex[c >> 4];
      s += hex[c & 15];
    }
  }
  return s;
}

struct Format {
  std::uint16_t tag = 0;
  int channels = 0;
  int rate = 0;
  int bits = 0;
  int blockAlign = 0;
};

// Returns an error text, empty when the format is one we decode.
std::string readFormat(const std::uint8_t* p, std::uint32_t size, Format& f) {
  if (size < 16) return "fmt chunk is " + std::to_string(size) + " bytes, needs at least 16";
  f.tag = u16(p);
  f.channels = u16(p + 2);
  // A header value above the int range would turn negative here, which is why the range check
  // below goes back to the unsigned field.
  f.rate = int(u32(p + 4));
  f.blockAlign = u16(p + 12);
  f.bits = u16(p + 14);
  if (f.tag == kFormatExtensible) {
    if (size < 40) return "extensible fmt chunk is " + std::to_string(size) + " bytes, needs 40";
    // The real format tag is the first two bytes of the sub-format GUID.
    f.tag = u16(p + 24);
  }
  // Tested after the extensible tag has been replaced, so both header kinds pass the same checks
  // from here on.
  if (f.tag != kFormatPcm && f.tag != kFormatFloat) {
    return "unsupported format tag " + std::to_string(f.tag) + " (only PCM 1 and IEEE float 3 are read)";
  }
  if (f.channels != 1 && f.channels != 2) {
    return "unsupported channel count " + std::to_string(f.channels) + " (only mono and stereo)";
  }
  // Resampling allocates kSampleRate / rate samples per source frame: a rate far from the mix
  // rate (a 1 Hz header) would ask for gigabytes, so only real audio rates are read.
  if (u32(p + 4) < std::uint32_t(kMinSampleRate) || u32(p + 4) > std::uint32_t(kMaxSampleRate)) {
    return "unsupported sample rate " + std::to_string(u32(p + 4)) + " Hz (" + std::to_string(kMinSampleRate) +
           " to " + std::to_string(kMaxSampleRate) + ")";
  }
  if (f.tag == kFormatPcm && f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32) {
    return "unsupported PCM bits per sample " + std::to_string(f.bits) + " (8, 16, 24 or 32)";
  }
  if (f.tag == kFormatFloat && f.bits != 32) {
    return "unsupported float bits per sample " + std::to_string(f.bits) + " (only 32)";
  }
  // Stereo at 24 bits gives 2 * 24 / 8 = 6. Equality also proves blockAlign is at least 1, which
  // parse needs before it divides by it.
  const int expected = f.channels * f.bits / 8;
  if (f.blockAlign != expected) {
    return "block align " + std::to_string(f.blockAlign) + " does not match " + std::to_string(f.channels) +
           " channels of " + std::to_string(f.bits) + " bits (" + std::to_string(expected) + ")";
  }
  return {};
}

// Expects a format that readFormat accepted and bits / 8 readable bytes at p. Integers are divided
// by their negative full scale, so the lowest code gives exactly -1; float samples pass through
// unscaled and unclamped.
float decode(const std::uint8_t* p, const Format& f) {
  if (f.tag == kFormatFloat) {
    float v;
    std::memcpy(&v, p, sizeof v);  // little-endian hosts only, as is every target we build for
    return v;
  }
  switch (f.bits) {
    case 8: return (float(p[0]) - 128.0f) / 128.0f;
    case 16: return float(std::int16_t(u16(p))) / 32768.0f;
    case 24: {
      std::int32_t v = std::int32_t(std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16));
      // Sign-extends from bit 23: 0xFFFFFF is 16777215, minus 16777216 gives -1.
      if (v & 0x800000) v -= 0x1000000;
      return float(v) / 8388608.0f;
    }
    // 32 bits. The division runs in double, which holds every 32-bit integer exactly, so rounding
    // happens once, on the way to float.
    default: return float(double(std::int32_t(u32(p))) / 2147483648.0);
  }
}

// Writes samples and format only after every check has passed; on an error both are as the caller
// left them.
std::string parse(const std::vector<std::uint8_t>& bytes, std::vector<float>& samples, Format& format) {
  const std::size_t size = bytes.size();
  const std::uint8_t* b = bytes.data();
  if (size < 12 || std::memcmp(b, "RIFF", 4) != 0) {
    return size < 4 ? "not a RIFF file (only " + std::to_string(size) + " bytes)"
                    : "not a RIFF file (starts with '" + fourcc(b) + "')";
  }
  if (std::memcmp(b + 8, "WAVE", 4) != 0) return "not a WAVE file (RIFF form type '" + fourcc(b + 8) + "')";

  std::optional<Format> fmt;
  const std::uint8_t* data = nullptr;
  std::uint32_t dataSize = 0;
  std::size_t at = 12;
  // Needing 8 bytes for a chunk header keeps left from wrapping below zero; a shorter tail is
  // ignored.
  while (at + 8 <= size) {
    const std::string id = fourcc(b + at);
    const std::uint32_t chunkSize = u32(b + at + 4);
    const std::size_t body = at + 8;
    const std::size_t left = size - body;
    // Compared with what remains rather than by adding to body, so a huge size cannot overflow. It
    // also guarantees that readFormat and decode stay inside the buffer.
    if (chunkSize > left) {
      return "truncated " + id + " chunk (header says " + std::to_string(chunkSize) + " bytes, " +
             std::to_string(left) + " present)";
    }
    if (id == "fmt ") {
      Format f;
      if (std::string e = readFormat(b + body, chunkSize, f); !e.empty()) return e;
      fmt = f;
    } else if (id == "data") {
      // Only remembered here and decoded after the walk, so data may come before fmt. If either
      // chunk is repeated, the last one counts.
      data = b + body;
      dataSize = chunkSize;
    }
    // A 5-byte chunk advances by 6. If the last chunk lacks its pad byte, at lands one past size
    // and the loop simply ends.
    at = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
  }
  if (!fmt) return "no fmt chunk";
  if (!data) return "no data chunk";
  // With 16-bit stereo a frame is 4 bytes, so 10 bytes are refused. Zero bytes pass and give no
  // samples.
  if (dataSize % std::uint32_t(fmt->blockAlign) != 0) {
    return "truncated data (" + std::to_string(dataSize) + " bytes is not a whole number of " +
           std::to_string(fmt->blockAlign) + "-byte frames)";
  }
  format = *fmt;
  const std::size_t bytesPerSample = std::size_t(format.bits / 8);
  // Counts single samples, not frames: 8 bytes of 16-bit stereo are 4 samples, 2 frames, left
  // interleaved.
  const std::size_t count = dataSize / bytesPerSample;
  samples.resize(count);
  for (std::size_t i = 0; i < count; ++i) samples[i] = decode(data + i * bytesPerSample, format);
  return {};
}

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
// Low half first keeps the order little-endian: 0x11223344 is written as 44 33 22 11.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::shared_ptr<Clip> loadWav(const std::filesystem::path& file, std::string* error) {
  auto fail = [&](const std::string& what) -> std::shared_ptr<Clip> {
    if (error) *error = file.string() + ": " + what;
    return nullptr;
  };
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("cannot open file");
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return fail("read error");

  std::vector<float> samples;
  Format format;
  if (std::string e = parse(bytes, samples, format); !e.empty()) return fail(e);
  return Clip::fromSamples(file.stem().string(), std::move(samples), format.channels, format.rate);
}

bool saveWav(const std::filesystem::path& file, const Clip& clip, int bits, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = file.string() + ": " + what;
    return false;
  };
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    return fail("cannot write " + std::to_string(bits) + " bits per sample (8, 16, 24 or 32)");
  }
  const auto samples = clip.samples();
  const std::uint32_t bytesPerSample = std::uint32_t(bits / 8);
  const std::uint64_t dataSize = std::uint64_t(samples.size()) * bytesPerSample;
  // Bounds dataSize so that it and the RIFF size fit their 32-bit fields. The product above is
  // 64-bit, so it cannot wrap before this test.
  if (dataSize > 0xFFFFFFFFull - 44) return fail("clip is too long for a WAVE file");

  std::vector<std::uint8_t> out;
  out.reserve(std::size_t(44 + dataSize));
  putTag(out, "RIFF");
  // Counts what follows this field: 4 for WAVE, 8 + 16 for the fmt chunk and 8 for the data header
  // make 36.
  put32(out, std::uint32_t(36 + dataSize));
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, kFormatPcm);
  put16(out, kChannels);
  put32(out, kSampleRate);
  put32(out, kSampleRate * kChannels * bytesPerSample);
  put16(out, kChannels * bytesPerSample);
  put16(out, std::uint32_t(bits));
  putTag(out, "data");
  put32(out, std::uint32_t(dataSize));
  for (float s : samples) {
    // Clamping first keeps the rounded values in range. The scales are the positive maxima, so at
    // 16 bits 1 becomes 32767 and -1 becomes -32767; 8-bit is unsigned around 128, giving 1 to
    // 255.
    const double v = std::clamp(double(s), -1.0, 1.0);
    switch (bits) {
      case 8: out.push_back(std::uint8_t(std::lround(v * 127.0) + 128)); break;
      case 16: put16(out, std::uint32_t(std::lround(v * 32767.0)) & 0xFFFF); break;
      case 24: {
        // The unsigned conversion wraps negatives into two's complement, so -1 leaves FF FF FF in
        // the low three bytes.
        const std::uint32_t q = std::uint32_t(std::lround(v * 8388607.0));
        out.push_back(std::uint8_t(q));
        out.push_back(std::uint8_t(q >> 8));
        out.push_back(std::uint8_t(q >> 16));
        break;
      }
      default: put32(out, std::uint32_t(std::int32_t(std::llround(v * 2147483647.0)))); break;
    }
  }

  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  if (!f) return fail("cannot open file for writing");
  f.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
  // Closing flushes the buffered bytes, so a write that fails only then still shows in the test
  // below.
  f.close();
  if (!f) return fail("write error");
  return true;
}

}  // namespace eng::audio
