#include "game/economy/ItemsToDropManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace oatvale {

namespace {

using Slot = const engine::Template* ItemsToDropManager::*;

// The scene sets one named field per kind; these are they, in DraggableItemType order.
constexpr std::array<Slot, kDraggableItemTypeNames.size()> kSlots = {
    &ItemsToDropManager::mainHouseTemplate,   &ItemsToDropManager::bedTemplate,
    &ItemsToDropManager::appleTreeTemplate,   &ItemsToDropManager::pearTreeTemplate,
    &ItemsToDropManager::chickenFarmTemplate, &ItemsToDropManager::cowFarmTemplate,
    &ItemsToDropManager::pigFarmTemplate,     &ItemsToDropManager::sheepFarmTemplate,
    &ItemsToDropManager::dairyFactoryTemplate, &ItemsToDropManager::feedsGeneratorTemplate,
    &ItemsToDropManager::kitchenTemplate,     &ItemsToDropManager::millTemplate,
    &ItemsToDropManager::drinksGeneratorTemplate, &ItemsToDropManager::turretTemplate};
// A new kind wants its field here too.
static_assert(std::none_of(kSlots.begin(), kSlots.end(), [](Slot slot) { return slot == nullptr; }));

Slot SlotOf(DraggableItemType type) {
    if (!IsDefined(type))
        throw std::runtime_error(fmt::format("No template found for draggable type {0}", ToString(type)));
    return kSlots[static_cast<size_t>(type)];
}

}  // namespace

void ItemsToDropManager::SetItemToDropTemplate(DraggableItemType draggableItemType, const engine::Template* t) {
    this->*SlotOf(draggableItemType) = t;
}

const engine::Template& ItemsToDropManager::GetItemToDropTemplate(DraggableItemType draggableItemType) const {
    const engine::Template* found = this->*SlotOf(draggableItemType);
    // A template the scene never set would only fail later, at instantiation; say which one now.
    if (!found || !found->IsValid())
        throw std::runtime_error(fmt::format("The template for {0} is not set", ToString(draggableItemType)));
    return *found;
}

}  // namespace oatvale
