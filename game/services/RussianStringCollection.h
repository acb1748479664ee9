#pragma once
#include "game/services/IStringCollection.h"

namespace oatvale {

// The Russian column of TextTable.
class RussianStringCollection : public IStringCollection {
public:
    std::string Text(TextKey key) const override;
    std::string Counted(TextKey one, TextKey many, int count) const override;
};

}  // namespace oatvale
