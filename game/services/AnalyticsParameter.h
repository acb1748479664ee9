/*
 * Pairs a name with either text or a 64-bit integer, the constructor chosen deciding which one the
 * variant holds.
 */
#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace oatvale {

// One named value of an analytics event.
struct AnalyticsParameter {
    AnalyticsParameter(std::string name, std::string value) : Name(std::move(name)), Value(std::move(value)) {}
    AnalyticsParameter(std::string name, const char* value) : Name(std::move(name)), Value(std::string(value)) {}
    AnalyticsParameter(std::string name, int64_t value) : Name(std::move(name)), Value(value) {}
    // Without this overload a literal 0 would be ambiguous, since it converts equally well to
    // int64_t and to a null const char*.
    AnalyticsParameter(std::string name, int value) : Name(std::move(name)), Value(int64_t{value}) {}

    std::string Name;
    std::variant<std::string, int64_t> Value;

    bool operator==(const AnalyticsParameter&) const = default;
};

}  // namespace oatvale
