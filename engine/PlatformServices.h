#pragma once
#include <string>

namespace engine {

// What the device tells the game: its private data folder and its language. The backends fill it
// from the command line or the system.
class PlatformServices {
public:
    static void Configure(std::string dataFolder, std::string language);
    static const std::string& DataFolder() { return dataFolder_; }
    // Two-letter code, "en", "ru", ...
    static const std::string& DeviceLanguage() { return language_; }
    // The user's data folder and preferred language as the desktop reports them.
    static std::string DefaultDataFolder();
    static std::string SystemLanguage();

private:
    static inline std::string dataFolder_ = ".";
    static inline std::string language_ = "en";
};

}  // namespace engine
