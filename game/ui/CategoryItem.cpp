#include "game/ui/CategoryItem.h"

#include "game/ui/InterfaceTexts.h"

namespace oatvale {

struct CategoryItem::Catalogue {
    CategoryItem bed, appleTree, pearTree, chickenFarm, cowFarm, dairyFactory, feedGenerator, kitchen, drinksFactory, turret;
    std::vector<const CategoryItem*> all;
};

const CategoryItem::Catalogue& CategoryItem::Instances() {
    static Catalogue catalogue = Named(InterfaceTexts::Strings());
    // Named again when the language in use changes (a test process plays both); the items stay
    // where they are, so references to them hold.
    const IStringCollection& s = InterfaceTexts::Strings();
    if (catalogue.bed.name != s.Bed()) catalogue = Named(s);
    return catalogue;
}

CategoryItem::Catalogue CategoryItem::Named(const IStringCollection& s) {
    return Catalogue{CategoryItem(s.Bed(), DraggableItemType::Bed),
                     CategoryItem(s.AppleTree(), DraggableItemType::AppleTree),
                     CategoryItem(s.PearTree(), DraggableItemType::PearTree),
                     CategoryItem(s.ChickenFarm(), DraggableItemType::ChickenFarm),
                     CategoryItem(s.CowFarm(), DraggableItemType::CowFarm),
                     CategoryItem(s.DairyFactory(), DraggableItemType::DairyFactory),
                     CategoryItem(s.FeedGenerator(), DraggableItemType::FeedGenerator),
                     CategoryItem(s.Kitchen(), DraggableItemType::Kitchen),
                     CategoryItem(s.DrinksFactory(), DraggableItemType::DrinksFactory),
                     CategoryItem(s.Turret(), DraggableItemType::Turret),
                     {}};
}

const CategoryItem& CategoryItem::Bed() { return Instances().bed; }
const CategoryItem& CategoryItem::AppleTree() { return Instances().appleTree; }
const CategoryItem& CategoryItem::PearTree() { return Instances().pearTree; }
const CategoryItem& CategoryItem::ChickenFarm() { return Instances().chickenFarm; }
const CategoryItem& CategoryItem::CowFarm() { return Instances().cowFarm; }
const CategoryItem& CategoryItem::DairyFactory() { return Instances().dairyFactory; }
const CategoryItem& CategoryItem::FeedGenerator() { return Instances().feedGenerator; }
const CategoryItem& CategoryItem::Kitchen() { return Instances().kitchen; }
const CategoryItem& CategoryItem::DrinksFactory() { return Instances().drinksFactory; }
const CategoryItem& CategoryItem::Turret() { return Instances().turret; }

const std::vector<const CategoryItem*>& CategoryItem::All() {
    static const std::vector<const CategoryItem*> all = {&Bed(),          &AppleTree(),     &PearTree(), &ChickenFarm(),
                                                         &CowFarm(),      &DairyFactory(),  &FeedGenerator(),
                                                         &Kitchen(),      &DrinksFactory(), &Turret()};
    return all;
}

}  // namespace oatvale
