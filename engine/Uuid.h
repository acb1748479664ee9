#pragma once
#include <string>

namespace engine {

// Random (version 4) UUIDs in their 36-character lower-case text form. They never repeat across
// runs, whatever the gameplay seed.
class Uuid {
public:
    static std::string NewV4();
    static bool IsValidText(const std::string& text);
};

}  // namespace engine
