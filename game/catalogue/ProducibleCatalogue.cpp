/*
 * Turns catalogue JSON into ProducibleItem entries and stops at the first fault. Parse checks the
 * root and its "items" list, then hands each element to ReadItem, which reads the members through
 * the small typed readers. A JSON path such as $.items[2].CoinsToSell is built up along the way,
 * so that Fail can say exactly where the bad value sits. Embedded runs the same path over the
 * built-in text and keeps the result.
 */
#include "game/catalogue/ProducibleCatalogue.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>

namespace oatvale {

namespace detail {
// Defined in the source generated from catalogue.json at build time.
std::string_view EmbeddedCatalogueJson();
}  // namespace detail

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
    throw std::runtime_error(fmt::format("{0}: {1}", path, reason));
}

// Returns a reference into the given object, so that object must outlive the result.
const json& Member(const json& object, const std::string& path, const char* name) {
    const auto it = object.find(name);
    if (it == object.end()) Fail(path, fmt::format("missing member \"{0}\"", name));
    return *it;
}

// Reads as 64-bit first and checks the range before narrowing, so a value such as 3000000000 is
// refused instead of wrapping into a wrong int. A number written with a fraction, even 5.0, is not
// an integer here and fails as well.
int ReadInt(const json& object, const std::string& path, const char* name, int minimum) {
    const json& value = Member(object, path, name);
    const std::string at = path + "." + name;
    if (!value.is_number_integer()) Fail(at, "expected an integer");
    const auto n = value.get<int64_t>();
    if (n < minimum || n > std::numeric_limits<int>::max())
        Fail(at, fmt::format("{0} is out of range (at least {1})", n, minimum));
    return static_cast<int>(n);
}

std::string ReadString(const json& value, const std::string& at) {
    if (!value.is_string()) Fail(at, "expected a string");
    return value.get<std::string>();
}

// All members read below are required, since Member fails on an absent one. "note" and "_comment"
// are accepted by the name check but not read, which leaves room for remarks in the data. A new
// field has to be added both to kKnown and to the reads below.
ProducibleItem ReadItem(const json& object, const std::string& path) {
    if (!object.is_object()) Fail(path, "expected an object");
    static const std::set<std::string> kKnown = {"ProducibleType", "TimeToProduce", "CoinsToSell", "CoinsToBuy",
                                                 "IncreaseOnCollection", "XPForCollection", "ItemSprite", "Templates",
                                                 "note", "_comment"};
    // Unknown members are almost always misspelt ones, which would silently fall back to defaults.
    for (const auto& [key, value] : object.items())
        if (!kKnown.count(key)) Fail(path, fmt::format("unknown member \"{0}\"", key));

    ProducibleItem item;
    const std::string typeText = ReadString(Member(object, path, "ProducibleType"), path + ".ProducibleType");
    const auto type = ParseProducibleItemType(typeText);
    if (!type) Fail(path + ".ProducibleType", fmt::format("unknown item kind \"{0}\"", typeText));
    item.ProducibleType = *type;
    // A zero production time is rejected by the production timer, so it is refused here already.
    item.TimeToProduce = ReadInt(object, path, "TimeToProduce", 1);
    item.CoinsToSell = ReadInt(object, path, "CoinsToSell", 0);
    item.CoinsToBuy = ReadInt(object, path, "CoinsToBuy", 0);
    item.IncreaseOnCollection = ReadInt(object, path, "IncreaseOnCollection", 0);
    item.XPForCollection = ReadInt(object, path, "XPForCollection", 0);
    item.ItemSprite = ReadString(Member(object, path, "ItemSprite"), path + ".ItemSprite");
    const json& templates = Member(object, path, "Templates");
    if (!templates.is_array()) Fail(path + ".Templates", "expected a list of template names");
    for (size_t i = 0; i < templates.size(); ++i)
        item.Templates.push_back(ReadString(templates[i], fmt::format("{0}.Templates[{1}]", path, i)));
    return item;
}

}  // namespace

std::vector<ProducibleItem> ProducibleCatalogue::Parse(std::string_view jsonText) {
    json root;
    try {
        root = json::parse(jsonText);
    } catch (const json::parse_error& e) {
        // Converts the library's exception to the common "path: reason" form; "$" stands for the
        // document root.
        Fail("$", e.what());
    }
    if (!root.is_object()) Fail("$", "expected an object");
    // An empty list is accepted and gives an empty catalogue. Entries keep their order in the
    // text, and two entries of the same kind are both kept.
    const json& items = Member(root, "$", "items");
    if (!items.is_array()) Fail("$.items", "expected a list");
    std::vector<ProducibleItem> result;
    result.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) result.push_back(ReadItem(items[i], fmt::format("$.items[{0}]", i)));
    return result;
}

std::string_view ProducibleCatalogue::EmbeddedText() { return detail::EmbeddedCatalogueJson(); }

// The static is filled on the first call and shared by later ones. If Parse throws, the static
// stays uninitialised, so the next call parses again and throws again.
const std::vector<ProducibleItem>& ProducibleCatalogue::Embedded() {
    static const std::vector<ProducibleItem> catalogue = Parse(EmbeddedText());
    return catalogue;
}

}  // namespace oatvale
