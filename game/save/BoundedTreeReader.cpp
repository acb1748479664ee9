#include "game/save/BoundedTreeReader.h"

#include <fmt/format.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/save/SaveFormatError.h"

namespace oatvale {

namespace {

using Tree = nlohmann::ordered_json;

class BoundedSax {
public:
    using number_integer_t = Tree::number_integer_t;
    using number_unsigned_t = Tree::number_unsigned_t;
    using number_float_t = Tree::number_float_t;
    using string_t = Tree::string_t;
    using binary_t = Tree::binary_t;

    explicit BoundedSax(Tree& root) : dom(root, false) {}

    bool null() { return Value() && dom.null(); }
    bool boolean(bool v) { return Value() && dom.boolean(v); }
    bool number_integer(number_integer_t v) { return Value() && dom.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return Value() && dom.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return Value() && dom.number_float(v, s); }
    bool string(string_t& v) { return Value() && dom.string(v); }
    bool binary(binary_t&) { return Fail("byte strings have no place in a save"); }

    bool start_object(size_t n) {
        if (!Open()) return false;
        frames.push_back(Frame{true, {}, 0, {}});
        return dom.start_object(n);
    }
    bool key(string_t& k) {
        Frame& f = frames.back();
        if (!f.keys.insert(k).second) return Fail(fmt::format("duplicate member \"{0}\"", k));
        f.key = k;
        return dom.key(k);
    }
    bool end_object() {
        frames.pop_back();
        return dom.end_object();
    }
    bool start_array(size_t n) {
        if (!Open()) return false;
        frames.push_back(Frame{false, {}, 0, {}});
        return dom.start_array(n);
    }
    bool end_array() {
        frames.pop_back();
        return dom.end_array();
    }
    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        if (!error) error = SaveFormatError(Path(), fmt::format("unreadable at byte {0}: {1}", position, ex.what()));
        return false;
    }

    std::optional<SaveFormatError> error;

private:
    struct Frame {
        bool isObject;
        std::string key;
        size_t index;  // arrays: index of the element being read, plus one
        std::set<std::string> keys;
    };

    // Every value of an array advances its index, so errors can name the element.
    bool Value() {
        if (!frames.empty() && !frames.back().isObject) ++frames.back().index;
        return true;
    }
    bool Open() {
        Value();
        if (frames.size() >= BoundedTreeReader::kMaxDepth) return Fail("nested too deeply");
        return true;
    }
    bool Fail(std::string reason) {
        if (!error) error = SaveFormatError(Path(), std::move(reason));
        return false;
    }
    std::string Path() const {
        std::string path = "$";
        for (const Frame& f : frames) {
            if (f.isObject) {
                if (!f.key.empty()) path += "." + f.key;
            } else if (f.index > 0) {
                path += fmt::format("[{0}]", f.index - 1);
            }
        }
        return path;
    }

    nlohmann::detail::json_sax_dom_parser<Tree> dom;
    std::vector<Frame> frames;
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
