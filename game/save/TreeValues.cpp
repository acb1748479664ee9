/*
 * Checks and converts single values of a JSON tree, turning each mismatch into a SaveFormatError
 * that carries the context's path. ExpectMembers settles which names a record holds, Member
 * fetches one of them, and the Read functions test its type and range before converting it. The
 * context's form matters only to ReadFloat and WriteFloat, which have to agree on it. No state is
 * kept between calls.
 */
#include "game/save/TreeValues.h"

#include <fmt/format.h>

#include <cstdlib>
#include <cmath>
#include <limits>

#include "game/save/SaveFormatError.h"

namespace oatvale {

namespace {

bool IsValidUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t extra;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra, so that index must exist. In a 3-byte
        // string, a lead byte at 1 with extra 2 would need index 3 and is rejected as cut short.
        if (i + extra >= s.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 starts as 0x03 and becomes (0x03 << 6) |
            // 0x29 = 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

const char* TypeText(const TreeValues::Tree& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "a boolean";
    // Integers must be tested before is_number(), which is true for them as well.
    if (v.is_number_integer()) return "an integer";
    if (v.is_number()) return "a float";
    if (v.is_string()) return "a string";
    if (v.is_array()) return "a list";
    if (v.is_object()) return "a record";
    return "a byte string";
}

// Being noreturn, this lets callers go on after a failed test as if the value were good, with no
// return of their own.
[[noreturn]] void Fail(const SerialisationContext& context, const std::string& reason) {
    throw SaveFormatError(context.Path(), reason);
}

}  // namespace

const TreeValues::Tree& TreeValues::Member(const Tree& record, const SerialisationContext& context, const char* name) {
    // On a value that is not an object find() gives end(), so it is reported as a missing member.
    // The returned reference points into record and lives no longer than it.
    const auto it = record.find(name);
    if (it == record.end()) Fail(context, fmt::format("missing member \"{0}\"", name));
    return *it;
}

void TreeValues::ExpectMembers(const Tree& record, const SerialisationContext& context,
                               std::initializer_list<const char*> names) {
    ExpectMembers(record, context, names, {});
}

void TreeValues::ExpectMembers(const Tree& record, const SerialisationContext& context,
                               std::initializer_list<const char*> names, std::initializer_list<const char*> optional) {
    if (!record.is_object()) Fail(context, fmt::format("expected a record, found {0}", TypeText(record)));
    // Called only for its throw when a required name is absent.
    for (const char* name : names) Member(record, context, name);
    // Counting avoids comparing names in the normal case. With two required names and one optional
    // present the count is 3, so a record of 4 has a stranger, which the loop then names. This
    // holds only if no name is listed twice.
    size_t present = names.size();
    for (const char* name : optional) present += record.contains(name) ? 1 : 0;
    if (record.size() != present) {
        for (const auto& [key, value] : record.items()) {
            bool known = false;
            for (const char* name : names) known = known || key == name;
            for (const char* name : optional) known = known || key == name;
            if (!known) Fail(context, fmt::format("unknown member \"{0}\"", key));
        }
    }
}

int TreeValues::ReadInt(const Tree& value, const SerialisationContext& context) {
    if (!value.is_number_integer()) Fail(context, fmt::format("expected an integer, found {0}", TypeText(value)));
    // Large unsigned values need their own branch: read as int64_t, 18446744073709551615 would
    // turn into -1 and pass the range test.
    if (value.is_number_unsigned()) {
        const auto n = value.get<uint64_t>();
        if (n > static_cast<uint64_t>(std::numeric_limits<int>::max()))
            Fail(context, fmt::format("{0} does not fit a 32-bit integer", n));
        return static_cast<int>(n);
    }
    const auto n = value.get<int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        Fail(context, fmt::format("{0} does not fit a 32-bit integer", n));
    return static_cast<int>(n);
}

float TreeValues::ReadFloat(const Tree& value, const SerialisationContext& context) {
    // The file stores floats as floats; the text form takes any JSON number (3 means 3.0).
    const bool accepted = context.form == SerialisationContext::Form::Binary ? value.is_number_float() : value.is_number();
    if (!accepted) Fail(context, fmt::format("expected a float, found {0}", TypeText(value)));
    // The finite test follows the narrowing because a finite double can be too large for a float:
    // with IEEE arithmetic 1e39 becomes infinity.
    const auto f = static_cast<float>(value.get<double>());
    // Nothing in the game is infinite or NaN, and JSON could not show it.
    if (!std::isfinite(f)) Fail(context, "not a finite float");
    return f;
}

bool TreeValues::ReadBool(const Tree& value, const SerialisationContext& context) {
    if (!value.is_boolean()) Fail(context, fmt::format("expected a boolean, found {0}", TypeText(value)));
    return value.get<bool>();
}

std::string TreeValues::ReadString(const Tree& value, const SerialisationContext& context) {
    if (!value.is_string()) Fail(context, fmt::format("expected a string, found {0}", TypeText(value)));
    const auto& s = value.get_ref<const std::string&>();
    // The JSON library's dump() throws on malformed UTF-8 by default, so such text is stopped
    // here, on reading.
    if (!IsValidUtf8(s)) Fail(context, "text is not valid UTF-8");
    return s;
}

TreeValues::Tree TreeValues::WriteFloat(float value, const SerialisationContext& context) {
    // Widening a float to double is exact, so ReadFloat's narrowing gives back the same value.
    if (context.form == SerialisationContext::Form::Binary) return static_cast<double>(value);
    // The shortest text for the float, read back as a double, prints as that same text. (fmt
    // rather than std::to_chars: not every standard library has the floating-point overloads.)
    const std::string text = fmt::format("{}", value);
    // Widened directly, 0.1f would print as 0.10000000149011612; going through the text "0.1"
    // gives the double that prints as 0.1.
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace oatvale
