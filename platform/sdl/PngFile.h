#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// PNG files of RGBA8 pictures, rows from the top.
class PngFile {
public:
    static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                      std::string& error);
    // False with a reason when the file cannot be read as a picture.
    static bool Read(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba, std::string& error);
};

}  // namespace platform
