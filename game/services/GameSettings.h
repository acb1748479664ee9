#pragma once
#include <string>

namespace oatvale {

// The player's own choices, kept apart from the save file in <data folder>/settings.json so the
// save's format never changes for them. A missing or unreadable file gives the defaults.
class GameSettings {
public:
    bool muted = false;
    // The first-time guide: once shown it comes back on every start until it is finished or
    // skipped, and never after.
    bool guideStarted = false;
    bool guideDone = false;

    static GameSettings Load();
    // Written like the save: a temporary file renamed over the old one. Errors propagate.
    void Save() const;
    static std::string FilePath();
};

}  // namespace oatvale
