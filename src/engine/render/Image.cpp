/*
 * Converts between PNG files and tightly packed RGBA bytes through the stb libraries, whose
 * implementation is compiled into this source.
 */
#include "engine/render/Image.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
// Never a request for zero bytes, which the writer can make for an empty row filter.
#define STBIW_MALLOC(size) std::malloc((size) + 1)
// The spare byte matters here too: realloc to zero bytes may free the block and return null.
#define STBIW_REALLOC(pointer, size) std::realloc(pointer, (size) + 1)
#define STBIW_FREE(pointer) std::free(pointer)
#define STBI_ONLY_PNG
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wmissing-field-initializers"
#pragma clang diagnostic ignored "-Wunused-function"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma clang diagnostic pop

#include <cstdlib>
#include <cstring>

namespace md {

Image Image::LoadPng(const std::filesystem::path& path, std::string& error) {
    Image image;
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb expand any picture to RGBA; channels still reports the file's own
    // count and is not used.
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        error = std::string(stbi_failure_reason() ? stbi_failure_reason() : "cannot read");
        return image;
    }
    image.size = {width, height};
    // Widening before multiplying keeps the byte count out of int overflow.
    image.pixels.assign(data, data + static_cast<size_t>(width) * height * 4);
    stbi_image_free(data);
    return image;
}

std::optional<glm::ivec2> Image::PngSize(const std::filesystem::path& path) {
    int width = 0, height = 0, channels = 0;
    if (!stbi_info(path.c_str(), &width, &height, &channels)) return std::nullopt;
    return glm::ivec2(width, height);
}

bool Image::SavePng(const std::filesystem::path& path) const {
    if (size.x <= 0 || size.y <= 0) return false;
    // The last argument is the row stride in bytes: 10 pixels across gives 40.
    return stbi_write_png(path.c_str(), size.x, size.y, 4, pixels.data(), size.x * 4) != 0;
}

}  // namespace md
