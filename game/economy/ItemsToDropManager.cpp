/*
 * Turns a building kind into the template to be instantiated for it. One switch picks a pointer
 * field and a single check after it covers each case, so the caller gets either a set, valid
 * template or an exception naming the kind. The fields must be filled before the first lookup.
 */
#include "game/economy/ItemsToDropManager.h"

#include <fmt/format.h>

#include <stdexcept>

namespace oatvale {

const engine::Template& ItemsToDropManager::GetItemToDropTemplate(DraggableItemType draggableItemType) const {
    const engine::Template* found = nullptr;
    switch (draggableItemType) {
        case DraggableItemType::MainHouse: found = mainHouseTemplate; break;
        case DraggableItemType::Bed: found = bedTemplate; break;
        case DraggableItemType::AppleTree: found = appleTreeTemplate; break;
        case DraggableItemType::PearTree: found = pearTreeTemplate; break;
        case DraggableItemType::ChickenFarm: found = chickenFarmTemplate; break;
        case DraggableItemType::CowFarm: found = cowFarmTemplate; break;
        case DraggableItemType::PigFarm: found = pigFarmTemplate; break;
        case DraggableItemType::SheepFarm: found = sheepFarmTemplate; break;
        case DraggableItemType::DairyFactory: found = dairyFactoryTemplate; break;
        case DraggableItemType::FeedGenerator: found = feedsGeneratorTemplate; break;
        case DraggableItemType::Kitchen: found = kitchenTemplate; break;
        case DraggableItemType::Mill: found = millTemplate; break;
        case DraggableItemType::DrinksFactory: found = drinksGeneratorTemplate; break;
        case DraggableItemType::Turret: found = turretTemplate; break;
        // Catches a kind that has no field in this class; giving it a template takes both a new
        // field and a case here.
        default:
            throw std::runtime_error(
                fmt::format("No template found for draggable type {0}", ToString(draggableItemType)));
    }
    // A template the scene never set would only fail later, at instantiation; say which one now.
    if (!found || !found->IsValid())
        throw std::runtime_error(fmt::format("The template for {0} is not set", ToString(draggableItemType)));
    // The class does not own the template, so the reference lasts only as long as the object
    // behind it.
    return *found;
}

}  // namespace oatvale
