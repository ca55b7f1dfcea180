/*
 * Keeps pixels in one packed array, four bytes each, row after row. At and Set share the same
 * bounds check and offset, FlipVertically swaps whole rows, and WritePng has stb encode the array
 * before any file is opened.
 */
#include "platform/render/Image.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
// Static, so that no other library copy of stb can clash with ours.
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace cw {

Image::Image(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(std::size_t(width_) * height_ * 4, 0) {}

// The size_t cast comes before the multiplication, so a large image does not overflow int. In an
// image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
Rgba8 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::FlipVertically() {
    const std::size_t stride = std::size_t(width_) * 4;
    std::vector<std::uint8_t> row(stride);
    // Swaps from the outside in: with 5 rows, 0 and 4 then 1 and 3 trade places, and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = &pixels_[std::size_t(y) * stride];
        std::uint8_t* b = &pixels_[std::size_t(height_ - 1 - y) * stride];
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

// Encoded in memory first, then written with every error checked: a full disk must not leave a
// truncated file behind that looks like a picture.
std::optional<std::string> Image::WritePng(const std::string& path) const {
    if (empty()) return path + ": cannot write an empty image";
    std::vector<unsigned char> png;
    auto append = [](void* ctx, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(ctx);
        out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    };
    if (!stbi_write_png_to_func(append, &png, width_, height_, 4, pixels_.data(), width_ * 4))
        return path + ": cannot encode the PNG image";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return path + ": cannot write the PNG file: " + std::strerror(errno);
    const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // The first errno is kept, since the flush and close below may set another.
    int error = written ? 0 : errno;
    if (std::fflush(f) != 0 && !error) error = errno;
    // fclose stands first in the condition, so the file is closed even after an earlier error.
    if (std::fclose(f) != 0 && !error) error = errno;
    if (!written || error) {
        std::error_code ec;
        // Only a regular file is removed, so a path that names a device stays.
        if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
        return path + ": cannot write the PNG file: " + std::strerror(error ? error : EIO);
    }
    return std::nullopt;
}

}  // namespace cw
