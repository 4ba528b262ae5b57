/*
 * Reads a WAV file into memory and walks its chunks until it has the format and then the samples.
 * ReadWave loads the bytes and ParseWave checks and decodes them; faults are thrown with the name
 * in front.
 */
#include "engine/audio/Wave.h"

#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace md {
namespace {

// memcpy because the offset need not be aligned for the type. The caller must have checked that
// four bytes are there.
uint32_t Read32(const std::string& bytes, size_t at) {
    uint32_t value;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

uint16_t Read16(const std::string& bytes, size_t at) {
    uint16_t value;
    std::memcpy(&value, bytes.data() + at, 2);
    return value;
}

}  // namespace

Wave ParseWave(const std::string& bytes, const std::string& name) {
    auto fail = [&name](const char* why) { return std::runtime_error(fmt::format("{}: {}", name, why)); };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        throw fail("not a WAV file");
    Wave wave;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string id = bytes.substr(at, 4);
        size_t size = Read32(bytes, at + 4);
        size_t body = at + 8;
        // The reads and the copy below rely on this check.
        if (body + size > bytes.size()) throw fail("chunk runs past the end");
        if (id == "fmt ") {
            if (size < 16) throw fail("short format chunk");
            if (Read16(bytes, body) != 1 || Read16(bytes, body + 14) != 16) throw fail("not 16-bit PCM");
            wave.channels = Read16(bytes, body + 2);
            wave.sampleRate = static_cast<int>(Read32(bytes, body + 4));
            if (wave.channels < 1 || wave.channels > 2 || wave.sampleRate < 8000) throw fail("unsupported layout");
            haveFormat = true;
        } else if (id == "data") {
            // The format has to come first, since parsing ends at the first data chunk.
            if (!haveFormat) throw fail("data before format");
            wave.samples.resize(size / 2);
            std::memcpy(wave.samples.data(), bytes.data() + body, wave.samples.size() * 2);
            return wave;
        }
        // Chunks of odd size are followed by a padding byte: a body at 20 with size 5 puts the
        // next chunk at 26.
        at = body + size + (size & 1);
    }
    throw fail("no data chunk");
}

Wave ReadWave(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error(fmt::format("{}: cannot open", path.string()));
    std::stringstream content;
    content << file.rdbuf();
    return ParseWave(content.str(), path.string());
}

}  // namespace md
