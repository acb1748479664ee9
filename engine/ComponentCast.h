#pragma once
#include <atomic>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/Component.h"

namespace engine {

// dynamic_cast<T*> of a component, with whether each concrete class is a T remembered: a failed
// dynamic_cast walks the class's whole hierarchy, and looking a component up tries every component
// of an object in turn. The answer is dynamic_cast's: both go by the class the object has at that
// moment. The table is shared by every thread (each slot a class's type_info with the answer in its
// low bit, written once) and is plain data, so it is still there for destructors run at exit.
template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    // The same type_info object: certainly a T. (Comparing type_infos by value would compare their
    // names on every miss; a class whose type_info is not that one is answered by the table.)
    if constexpr (std::is_base_of_v<Component, T>)
        if (type == &typeid(T)) return static_cast<T*>(c);
    auto isT = [c] {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
        else return dynamic_cast<T*>(c);
    };
    constexpr unsigned kSlots = 64;
    static std::atomic<std::uintptr_t> known[kSlots];
    static_assert(alignof(std::type_info) >= 2, "the answer goes in the low bit");
    const auto key = reinterpret_cast<std::uintptr_t>(type);
    unsigned slot = unsigned(key >> 4) % kSlots;
    for (unsigned probe = 0; probe < kSlots; ++probe, slot = (slot + 1) % kSlots) {
        std::uintptr_t entry = known[slot].load(std::memory_order_relaxed);
        if (entry == 0) {
            T* t = dynamic_cast<T*>(c);
            const std::uintptr_t mine = key | (t ? 1 : 0);
            // Another thread may have taken the slot meanwhile: then it is looked at as found.
            if (known[slot].compare_exchange_strong(entry, mine, std::memory_order_relaxed)) return t;
        }
        if ((entry & ~std::uintptr_t(1)) == key) return (entry & 1) ? isT() : nullptr;
    }
    return dynamic_cast<T*>(c);  // more classes than slots: no shortcut
}

}  // namespace engine
