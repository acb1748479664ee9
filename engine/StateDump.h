#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Scene;

// The JSON picture of a running game that the test harness reads. The engine writes the keys it
// owns (frame, time, now, screen, objects, errors); each game subsystem adds its own section.
class StateDump {
public:
    using Section = std::function<nlohmann::json()>;

    // A section whose provider answers null is left out (its owner does not exist yet).
    static void AddSection(const std::string& key, Section provider);
    static void ClearSections();
    static bool HasSection(const std::string& key);
    static nlohmann::json Build(const Scene& scene);
    static void Write(const Scene& scene, const std::string& path);  // throws on failure

    // Screen points in the dump have their origin at the top-left, y down, like a screenshot.
    static nlohmann::json ToDumpScreen(float x, float y);

private:
    static inline std::vector<std::pair<std::string, Section>> sections_;
};

}  // namespace engine
