#pragma once
#include <map>
#include <string>

#include "engine/Template.h"

namespace engine {

// Every template of the game by name, so data files can refer to models and panels by name.
class TemplateLibrary {
public:
    static void Add(const Template& t);
    // nullptr when no template has that name.
    static const Template* Find(const std::string& name);
    static const Template& Get(const std::string& name);  // throws when missing
    static const std::map<std::string, Template>& All();
    static void Clear();
};

}  // namespace engine
