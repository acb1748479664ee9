#pragma once
#include <string_view>
#include <vector>

#include "game/catalogue/ProducibleItem.h"

namespace oatvale {

// The designer's catalogue data (game/content/catalogue.json), compiled into the binary so the game
// finds it from any working directory.
class ProducibleCatalogue {
public:
    // Reads catalogue text. Bad data throws std::runtime_error "<json path>: <reason>".
    static std::vector<ProducibleItem> Parse(std::string_view jsonText);
    // The text of catalogue.json as it was at build time.
    static std::string_view EmbeddedText();
    // The embedded catalogue, parsed once.
    static const std::vector<ProducibleItem>& Embedded();
};

}  // namespace oatvale
