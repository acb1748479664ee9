#pragma once
#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ref.h"

namespace oatvale {

// Lazily finds the one component of type T in the scene and remembers it; looks again only after
// the remembered one has been destroyed.
template <class T>
class CachedComponents {
public:
    T* Instance() {
        if (T* cached = instance.Get()) return cached;
        const auto found = engine::Engine::Current().GetScene().template FindComponentsOfType<T>();
        const std::string typeName = TypeName();
        if (found.empty()) {
            engine::Log::Error(fmt::format("No object of type {0} found", typeName));
            throw std::runtime_error(fmt::format("Sequence contains no elements ({0})", typeName));
        }
        if (found.size() > 1) engine::Log::Error(fmt::format("{0} objects of type {1} found", found.size(), typeName));
        instance = found.front();
        return found.front();
    }

    // The same without the error: nullptr while the scene has none.
    T* InstanceIfAny() {
        if (T* cached = instance.Get()) return cached;
        T* found = engine::Engine::Current().GetScene().template FindComponentOfType<T>();
        instance = found;
        return found;
    }

    // A manager cached through the base it shows the folders below it (GameSession) logs under
    // its own name.
    static std::string TypeName() {
        if constexpr (requires { T::kManagerName; }) return T::kManagerName;
        else return engine::ShortTypeName(typeid(T));
    }

private:
    engine::Ref<T> instance;
};

}  // namespace oatvale
