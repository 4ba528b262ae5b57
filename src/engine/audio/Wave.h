// 16-bit PCM WAV files, as the bake writes them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace md {

struct Wave {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<int16_t> samples;  // interleaved

    double Seconds() const { return samples.empty() ? 0 : static_cast<double>(samples.size()) / channels / sampleRate; }
};

/// Reads a RIFF WAV of 16-bit PCM; throws std::runtime_error naming the file and the fault.
Wave ReadWave(const std::filesystem::path& path);
Wave ParseWave(const std::string& bytes, const std::string& name);

}  // namespace md
