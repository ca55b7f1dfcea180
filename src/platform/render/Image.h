// An RGBA8 image in memory, row 0 at the top: what an offscreen render reads back, and how a
// screenshot reaches a PNG file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cw {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

class Image {
public:
    Image() = default;
    Image(int width, int height);  // transparent black

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    std::vector<std::uint8_t>& pixels() { return pixels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // (0, 0) is the top-left pixel; outside the image gives transparent black.
    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 c);

    // Reorders rows so that row 0 becomes the last one (GL reads bottom-up).
    void FlipVertically();

    // Writes a PNG; the error names the file when it cannot be written.
    std::optional<std::string> WritePng(const std::string& path) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace cw
