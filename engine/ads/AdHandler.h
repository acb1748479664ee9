#pragma once
#include <functional>
#include <memory>

namespace engine {

// A notification handler of an advertisement. Handlers are attached and detached by identity,
// so the same shared object must be kept to detach it later.
using AdHandler = std::shared_ptr<const std::function<void()>>;

inline AdHandler MakeAdHandler(std::function<void()> body) {
    return std::make_shared<const std::function<void()>>(std::move(body));
}

}  // namespace engine
