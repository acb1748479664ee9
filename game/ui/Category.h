/*
 * Pairs a tab's name with the items it offers; the items are plain pointers that are not owned, so
 * each one must outlive the categories listing it.
 */
#pragma once
#include <string>
#include <vector>

#include "game/ui/CategoryItem.h"

namespace oatvale {

// One tab of the builder panel.
class Category {
public:
    Category(std::string categoryName, std::vector<const CategoryItem*> categoryItems)
        : name(std::move(categoryName)), items(std::move(categoryItems)) {}
    const std::string& CategoryName() const { return name; }
    const std::vector<const CategoryItem*>& CategoryItems() const { return items; }

private:
    std::string name;
    std::vector<const CategoryItem*> items;
};

}  // namespace oatvale
