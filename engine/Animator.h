#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/Component.h"

namespace engine {

// Animation parameters of an object: named bools and triggers, addressed by name or by the
// identifier computed from the name. Whatever plays the animation reads them.
class Animator : public Component {
public:
    static int StringToHash(const std::string& name);

    void SetBool(int id, bool value) { bools_[id] = value; }
    void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }
    void SetTrigger(int id) { triggers_.insert(id); }
    void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id) { triggers_.erase(id); }
    bool IsTriggerSet(int id) const { return triggers_.count(id) != 0; }
    // The player of the animation takes a trigger when it starts the clip.
    bool ConsumeTrigger(int id) { return triggers_.erase(id) != 0; }

private:
    std::unordered_map<int, bool> bools_;
    std::unordered_set<int> triggers_;
};

}  // namespace engine
