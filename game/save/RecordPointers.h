#pragma once
#include <memory>
#include <optional>
#include <vector>

namespace oatvale {

// Saved records refer to each other by nullable pointers: any record may be absent in a file, and a
// loaded record object becomes the live record of the building or production that takes it over.
template <class T>
using RecordList = std::optional<std::vector<std::shared_ptr<T>>>;

// Equality of what two record pointers point at (both absent counts as equal).
template <class T>
bool SameRecord(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
    return a == b || (a && b && *a == *b);
}

template <class T>
bool SameRecords(const RecordList<T>& a, const RecordList<T>& b) {
    if (!a || !b) return !a && !b;
    if (a->size() != b->size()) return false;
    for (size_t i = 0; i < a->size(); ++i)
        if (!SameRecord((*a)[i], (*b)[i])) return false;
    return true;
}

}  // namespace oatvale
