#pragma once
#include <functional>
#include <vector>

namespace engine {

// Listeners of a widget (click, value change), called in the order they were added. A listener
// added while the event runs waits for the next one.
template <class... Args>
class WidgetEvent {
public:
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

}  // namespace engine
