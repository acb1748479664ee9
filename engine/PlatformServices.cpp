/*
 * Keeps the data folder and language the game is given, and derives desktop defaults for both from
 * environment variables.
 */
#include "engine/PlatformServices.h"

#include <cctype>
#include <cstdlib>

namespace engine {

void PlatformServices::Configure(std::string dataFolder, std::string language) {
    dataFolder_ = std::move(dataFolder);
    language_ = std::move(language);
}

std::string PlatformServices::DefaultDataFolder() {
    // An empty variable counts as unset; otherwise the folder would become /oatvale at the
    // filesystem root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/oatvale";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/oatvale";
    return "./oatvale-data";
}

std::string PlatformServices::SystemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v || std::string(v) == "C" || std::string(v) == "POSIX") continue;
        std::string code;
        // Stops at the first non-letter or after three letters: "pt_BR.UTF-8" gives "pt".
        for (const char* p = v; *p && std::isalpha(static_cast<unsigned char>(*p)) && code.size() < 3; ++p)
            code += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        if (!code.empty()) return code;
    }
    return "en";
}

}  // namespace engine
