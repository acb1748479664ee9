#pragma once
#include <stdexcept>
#include <string>

namespace oatvale {

// Content that does not fit the save record tree: where (a JSON path such as
// "$.ObjectOnGridSaveData[0].Draggable.Type") and why.
class SaveFormatError : public std::runtime_error {
public:
    SaveFormatError(std::string path, std::string reason)
        : std::runtime_error(path + ": " + reason), path_(std::move(path)), reason_(std::move(reason)) {}

    const std::string& Path() const { return path_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

}  // namespace oatvale
