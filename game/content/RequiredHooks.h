#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace oatvale {

// The hooks the engine calls into the game through, each with a way to see it is set. A hook left
// unset would do nothing without a word (no panel initialised, no feed taken, a dump missing its
// section), so the start checks them all once they are installed and fails naming what is missing.
class RequiredHooks {
public:
    struct Hook {
        std::string name;
        std::function<bool(const engine::Scene& scene)> isSet;
    };

    static const std::vector<Hook>& All();
    // The names of the hooks not set, in the table's order.
    static std::vector<std::string> Missing(const engine::Scene& scene);
    // Throws std::runtime_error naming every hook not set.
    static void Check(const engine::Scene& scene);
};

}  // namespace oatvale
