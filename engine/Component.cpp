/*
 * Passes a component's requests on to its object and scene, and derives readable type names. The
 * transform, name and routine calls need an attached object, while IsActiveAndEnabled and
 * SetEnabled also work without one.
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace engine {

Transform& Component::GetTransform() const { return object_->GetTransform(); }
const std::string& Component::Name() const { return object_->Name(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && object_ && object_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Marked before the checks below, so the scene learns of the change even when the object is
    // inactive and no notification follows.
    if (object_) object_->GetScene().MarkStructureChanged();
    if (!object_ || !object_->ActiveInHierarchy() || !awoken_ || IsDestroyRequested()) return;
    if (enabled) object_->GetScene().NotifyEnabled(*this);
    else object_->GetScene().NotifyDisabled(*this);
}

void Component::StartRoutine(Routine routine) { object_->GetScene().StartRoutine(*this, std::move(routine)); }
void Component::StopAllRoutines() { object_->GetScene().StopRoutines(*this); }

std::string Component::TypeName() const { return ShortTypeName(typeid(*this)); }

std::string ShortTypeName(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // If demangling fails, the raw name is used; free accepts the null pointer.
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    // Drop namespaces: the dump lists "BedController", not "oatvale::BedController".
    const size_t angle = name.find('<');
    // Searching back from the first '<' leaves template arguments alone: a::Box<b::C> becomes
    // Box<b::C>, not C>.
    const size_t colon = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
