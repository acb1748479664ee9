#pragma once
#include "game/services/IStringCollection.h"

namespace oatvale {

// The English column of TextTable.
class EnglishStringCollection : public IStringCollection {
public:
    std::string Text(TextKey key) const override;
    std::string Counted(TextKey one, TextKey many, int count) const override;
};

}  // namespace oatvale
