#pragma once
#include <functional>
#include <vector>

namespace oatvale {

// An event carrying zero, one or two values. Listeners run synchronously, in the order they were
// added; one added while the event is being raised waits for the next raise.
template <class... Args>
class GameEvent {
public:
    static_assert(sizeof...(Args) <= 2, "events carry at most two values");
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        const std::vector<Listener> snapshot = listeners_;
        for (const auto& l : snapshot) l(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace oatvale
