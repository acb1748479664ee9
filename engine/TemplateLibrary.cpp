/*
 * Keeps templates in one process-wide map under their own names, created on first use so it is
 * ready however early a caller registers.
 */
#include "engine/TemplateLibrary.h"

#include <stdexcept>

namespace engine {
namespace {
std::map<std::string, Template>& Library() {
    static std::map<std::string, Template> library;
    return library;
}
}  // namespace

// A repeated name overwrites the stored template in place, so pointers from Find then see the new
// one.
void TemplateLibrary::Add(const Template& t) { Library()[t.Name()] = t; }

const Template* TemplateLibrary::Find(const std::string& name) {
    auto it = Library().find(name);
    return it == Library().end() ? nullptr : &it->second;
}

const Template& TemplateLibrary::Get(const std::string& name) {
    if (const Template* t = Find(name)) return *t;
    throw std::runtime_error("No template named " + name);
}

const std::map<std::string, Template>& TemplateLibrary::All() { return Library(); }
void TemplateLibrary::Clear() { Library().clear(); }

}  // namespace engine
