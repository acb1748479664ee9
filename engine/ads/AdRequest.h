#pragma once

namespace engine {

// What an advertisement load asks for. The game never targets anything, so only the default
// (empty) request exists.
struct AdRequest {
    static AdRequest Default() { return {}; }
};

}  // namespace engine
