#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

// Every named picture of the game (item icons, shadows, interface art), so code and data refer to
// them by name ("Icon_Corn").
class SpriteLibrary {
public:
    // Replaces a picture of the same name; the sprite's own name is set to `name`.
    static void Add(const std::string& name, SpriteRef sprite);
    // A picture painted the first time anything asks for it, then kept like an added one: a run
    // that never shows it never pays for it.
    static void AddPainter(const std::string& name, std::function<SpriteRef()> paint);
    // Paints every waiting picture on a worker, now: a run that will draw (a window) calls it at
    // start, so nothing is painted in the frame that first shows a picture. Asking for one still
    // being painted waits for it.
    static void PaintInBackground();
    // Added, or waiting to be painted.
    static bool Has(const std::string& name);
    static SpriteRef Find(const std::string& name);  // none when missing
    static SpriteRef Get(const std::string& name);   // throws when missing
    // Every picture, the waiting ones painted first.
    static const std::map<std::string, SpriteRef>& All();
    static void Clear();
};

}  // namespace engine
