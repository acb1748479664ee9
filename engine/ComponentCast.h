#pragma once
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/Component.h"

namespace engine {

// dynamic_cast<T*> of a component, with whether each concrete class is a T remembered per thread:
// a failed dynamic_cast walks the class's whole hierarchy, and looking a component up tries every
// component of an object in turn. The answer is dynamic_cast's: both go by the class the object
// has at that moment. The table is plain data, so it is still there for destructors run at exit.
template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    if constexpr (std::is_base_of_v<Component, T>)
        if (*type == typeid(T)) return static_cast<T*>(c);
    constexpr unsigned kSlots = 64;
    static thread_local struct {
        const std::type_info* type[kSlots];
        bool isT[kSlots];
    } known{};
    unsigned slot = unsigned(reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots;
    for (unsigned probe = 0; probe < kSlots; ++probe, slot = (slot + 1) % kSlots) {
        if (known.type[slot] == type) {
            if (!known.isT[slot]) return nullptr;
            if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
            else return dynamic_cast<T*>(c);
        }
        if (!known.type[slot]) {
            T* t = dynamic_cast<T*>(c);
            known.type[slot] = type;
            known.isT[slot] = t != nullptr;
            return t;
        }
    }
    return dynamic_cast<T*>(c);  // more classes than slots: no shortcut
}

}  // namespace engine
