#include "game/services/LanguageManager.h"

#include "game/services/EnglishStringCollection.h"

namespace oatvale {

std::shared_ptr<IStringCollection>& LanguageManager::Active() {
    static std::shared_ptr<IStringCollection> active = std::make_shared<EnglishStringCollection>();
    return active;
}

const IStringCollection& LanguageManager::StringCollection() {
    if (Active()) return *Active();
    static const EnglishStringCollection english;
    return english;
}

void LanguageManager::SetStringCollection(std::unique_ptr<IStringCollection> collection) {
    Active() = std::move(collection);
}

std::string LanguageManager::GetProducibleName(const std::string& itemType) {
    return GetProducibleName(itemType, StringCollection());
}

std::string LanguageManager::GetProducibleName(const std::string& itemType, const IStringCollection& collection) {
    return SplitWords(collection.TextForKey(itemType).value_or("Undefined :O"));
}

std::string LanguageManager::SplitWords(const std::string& text) {
    // Every word followed by a space, and never two spaces in a row: upper-case runs before a capitalised word, a digit or the
    // end; capitalised or lower-case words; digit runs. The classes are ASCII, so Cyrillic text
    // passes through unchanged. Written out rather than as a regular expression, whose compiling
    // cost the first panel opened after a start a quarter of a millisecond.
    const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const size_t n = text.size();
    // The length of the word starting at i, 0 for none; the first rule that fits wins.
    const auto wordAt = [&](size_t i) -> size_t {
        size_t end = i;
        while (end < n && upper(text[end])) ++end;
        // An upper-case run gives back letters until what follows ends it.
        for (size_t k = end; k > i; --k)
            if (k == n || digit(text[k]) || (k + 1 < n && upper(text[k]) && lower(text[k + 1]))) return k - i;
        size_t p = i + (i < n && upper(text[i]) ? 1 : 0);
        if (p < n && lower(text[p])) {
            while (p < n && lower(text[p])) ++p;
            return p - i;
        }
        for (end = i; end < n && digit(text[end]);) ++end;
        return end - i;
    };
    std::string out;
    out.reserve(n + n / 2);
    for (size_t i = 0; i < n;) {
        if (const size_t length = wordAt(i)) {
            out.append(text, i, length).push_back(' ');
            i += length;
        } else if (text[i] == ' ' && !out.empty() && out.back() == ' ') {
            // The space a word already brought: names written with spaces keep one between words.
            ++i;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

}  // namespace oatvale
