#include "game/save/BoundedTreeReader.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

#include "game/save/SaveFormatError.h"

namespace oatvale {

namespace {

using Tree = nlohmann::ordered_json;

// Builds the tree itself (rather than through nlohmann's DOM builder) so that it can see each
// object as it fills and refuse duplicate members and deep nesting on the spot.
class BoundedSax {
public:
    using number_integer_t = Tree::number_integer_t;
    using number_unsigned_t = Tree::number_unsigned_t;
    using number_float_t = Tree::number_float_t;
    using string_t = Tree::string_t;
    using binary_t = Tree::binary_t;

    explicit BoundedSax(Tree& root) : root(root) {}

    bool null() { return Put(nullptr) != nullptr; }
    bool boolean(bool v) { return Put(v) != nullptr; }
    bool number_integer(number_integer_t v) { return Put(v) != nullptr; }
    bool number_unsigned(number_unsigned_t v) { return Put(v) != nullptr; }
    bool number_float(number_float_t v, const string_t&) { return Put(v) != nullptr; }
    bool string(string_t& v) { return Put(std::move(v)) != nullptr; }
    bool binary(binary_t&) { return Fail("byte strings have no place in a save"); }

    bool start_object(size_t) { return Open(Tree::value_t::object); }
    bool key(string_t& k) {
        Tree& object = *stack.back();
        if (object.contains(k)) {
            if (!error) error = SaveFormatError(Path(false), fmt::format("duplicate member \"{0}\"", k));
            return false;
        }
        member = &object[std::move(k)];
        return true;
    }
    bool end_object() {
        stack.pop_back();
        return true;
    }
    bool start_array(size_t) { return Open(Tree::value_t::array); }
    bool end_array() {
        stack.pop_back();
        return true;
    }
    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        if (!error) error = SaveFormatError(Path(), fmt::format("unreadable at byte {0}: {1}", position, ex.what()));
        return false;
    }

    std::optional<SaveFormatError> error;

private:
    template <class Value>
    Tree* Put(Value&& value) {
        if (stack.empty()) {
            root = Tree(std::forward<Value>(value));
            return &root;
        }
        Tree& top = *stack.back();
        if (top.is_array()) {
            top.get_ref<Tree::array_t&>().emplace_back(std::forward<Value>(value));
            return &top.get_ref<Tree::array_t&>().back();
        }
        *member = Tree(std::forward<Value>(value));
        return member;
    }
    bool Open(Tree::value_t type) {
        if (stack.size() >= BoundedTreeReader::kMaxDepth) return Fail("nested too deeply");
        stack.push_back(Put(type));
        return true;
    }
    bool Fail(std::string reason) {
        if (!error) error = SaveFormatError(Path(), std::move(reason));
        return false;
    }
    // Where the reader is: the last member or element of every open record and list (but the
    // innermost one's only if withLast).
    std::string Path(bool withLast = true) const {
        std::string path = "$";
        for (const Tree* container : stack) {
            if (container->empty() || (!withLast && container == stack.back())) continue;
            if (container->is_object())
                path += "." + container->get_ref<const Tree::object_t&>().back().first;
            else
                path += fmt::format("[{0}]", container->size() - 1);
        }
        return path;
    }

    Tree& root;
    std::vector<Tree*> stack;
    Tree* member = nullptr;
};

template <class Input>
Tree Read(Input first, Input last, nlohmann::detail::input_format_t format) {
    Tree root;
    BoundedSax sax(root);
    bool ok = false;
    try {
        ok = Tree::sax_parse(first, last, &sax, format, true);
    } catch (const SaveFormatError&) {
        throw;
    } catch (const std::exception& e) {
        // The DOM builder throws on absurd declared sizes.
        throw SaveFormatError("$", fmt::format("unreadable: {0}", e.what()));
    }
    if (sax.error) throw *sax.error;
    if (!ok) throw SaveFormatError("$", "unreadable");
    return root;
}

// Walks the CBOR item structure with a stack of its own before the parser sees it. The parser
// recurses once per nested container and once per chunk of an indefinite-length string, so a
// few kilobytes of nested string chunks would overflow the stack long before the member depth
// cap is reached. Chunks must be definite strings of their string's own kind, and containers,
// tags and strings together may nest only so deep.
void CheckCborStructure(std::span<const uint8_t> bytes) {
    constexpr size_t kMaxNesting = 4 * BoundedTreeReader::kMaxDepth;
    enum class Open { Items, Pairs, Chunks, Tagged };
    struct Frame {
        Open open;
        uint64_t left;    // items still to come; unused when indefinite
        bool indefinite;
        uint8_t chunkMajor;
    };
    std::vector<Frame> stack;
    size_t at = 0;
    auto fail = [&](const std::string& reason) -> void {
        throw SaveFormatError("$", fmt::format("unreadable at byte {0}: {1}", at, reason));
    };
    auto push = [&](Frame frame) {
        if (stack.size() >= kMaxNesting) fail("nested too deeply");
        stack.push_back(frame);
    };
    // One item done: count it off its container, closing every container it completes.
    auto complete = [&] {
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.indefinite) return;
            if (top.left > 0 && --top.left > 0) return;
            stack.pop_back();
        }
    };
    do {
        if (at >= bytes.size()) fail("the data ends inside an item");
        const uint8_t initial = bytes[at++];
        const uint8_t major = initial >> 5;
        const uint8_t info = initial & 0x1F;
        if (initial == 0xFF) {
            if (stack.empty() || !stack.back().indefinite) fail("a break outside an indefinite-length item");
            if (stack.back().open == Open::Pairs && stack.back().left % 2 != 0) fail("a map ends between a key and its value");
            stack.pop_back();
            complete();
            continue;
        }
        if (!stack.empty() && stack.back().open == Open::Chunks && (major != stack.back().chunkMajor || info == 31))
            fail("a chunk of an indefinite-length string is not a definite string of the same kind");
        uint64_t argument = info;
        if (info >= 24 && info <= 27) {
            const size_t size = size_t{1} << (info - 24);
            if (bytes.size() - at < size) fail("the data ends inside an item");
            argument = 0;
            for (size_t i = 0; i < size; ++i) argument = (argument << 8) | bytes[at++];
        } else if (info >= 28 && info <= 30) {
            fail("a reserved item header");
        }
        const bool indefinite = info == 31;
        if (indefinite && (major == 0 || major == 1 || major == 6)) fail("an indefinite length where none is allowed");
        // Indefinite containers count their items up so a map can be checked for whole pairs.
        if (!stack.empty() && stack.back().indefinite) ++stack.back().left;
        switch (major) {
            case 0:
            case 1:
            case 7:
                complete();
                break;
            case 2:
            case 3:
                if (indefinite) {
                    push({Open::Chunks, 0, true, major});
                } else {
                    if (argument > bytes.size() - at) fail("a string runs past the end of the data");
                    at += static_cast<size_t>(argument);
                    complete();
                }
                break;
            case 4:
            case 5: {
                const uint64_t items = major == 5 ? argument * 2 : argument;
                if (major == 5 && argument > (uint64_t{1} << 62)) fail("a map too large for the data");
                if (!indefinite && items == 0) {
                    complete();
                } else {
                    // Each item takes at least one byte.
                    if (!indefinite && items > bytes.size() - at) fail("a container larger than the data");
                    push({major == 5 ? Open::Pairs : Open::Items, indefinite ? 0 : items, indefinite, 0});
                }
                break;
            }
            case 6:
                push({Open::Tagged, 1, false, 0});
                break;
        }
    } while (!stack.empty());
}

}  // namespace

Tree BoundedTreeReader::ReadCbor(std::span<const uint8_t> bytes) {
    CheckCborStructure(bytes);
    return Read(bytes.begin(), bytes.end(), nlohmann::detail::input_format_t::cbor);
}

Tree BoundedTreeReader::ReadJson(std::string_view text) {
    return Read(text.begin(), text.end(), nlohmann::detail::input_format_t::json);
}

}  // namespace oatvale
