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

}  // namespace

Tree BoundedTreeReader::ReadCbor(std::span<const uint8_t> bytes) {
    return Read(bytes.begin(), bytes.end(), nlohmann::detail::input_format_t::cbor);
}

Tree BoundedTreeReader::ReadJson(std::string_view text) {
    return Read(text.begin(), text.end(), nlohmann::detail::input_format_t::json);
}

}  // namespace oatvale
