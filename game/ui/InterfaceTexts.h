#pragma once
#include "game/services/IStringCollection.h"

namespace oatvale {

// The texts the panels show: the game manager's collection once it has chosen one, else the
// language manager's.
class InterfaceTexts {
public:
    static const IStringCollection& Strings();
};

}  // namespace oatvale
