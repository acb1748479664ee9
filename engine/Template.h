#pragma once
#include <functional>
#include <string>

namespace engine {

class SceneObject;

// A named recipe for a scene-object tree, the way an editor keeps a prefab. The builder fills in
// the root it is given (children, components, field values); the scene runs the creation hooks
// after the whole tree is built.
class Template {
public:
    using Builder = std::function<void(SceneObject& root)>;

    Template() = default;
    Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& Name() const { return name_; }
    bool IsValid() const { return static_cast<bool>(builder_); }
    void Build(SceneObject& root) const { builder_(root); }

private:
    std::string name_;
    Builder builder_;
};

}  // namespace engine
