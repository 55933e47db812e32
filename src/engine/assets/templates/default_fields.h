#pragma once

#include <string>
#include <vector>

#include "engine/assets/templates/load_context.h"
#include "engine/assets/templates/template_node.h"
#include "engine/core/reflection.h"

namespace Engine {

class SceneObject;

/// Deals with the references that a template leaves out, so that none is null by accident. Widgets are built
/// by default under a hidden object. A missing asset, archetype or button is a problem, unless the element
/// lists it as `unused`.
class DefaultFields {
public:
    /// `underway` holds the classes whose defaults this tree is a part of. Nothing is asked of such a tree.
    DefaultFields(LoadContext& context, SceneObject* root, std::vector<Type> underway = {})
        : _context(context), _root(root), _underway(std::move(underway)) {}

    /// `owners` are what `node` made: an object's components, or a data asset.
    void Complete(const std::vector<Ref<Object>>& owners, const TemplateNode& node);

    static bool IsArchetype(std::string_view fieldName);

private:
    void Visit(const Value& value, const std::string& path, const TemplateNode& node);
    void Fill(const Value& reference, const std::string& path, const TemplateNode& node);
    Ref<SceneObject> BuildDefault(Type type, const std::string& name, const std::string& where);

    LoadContext& _context;
    SceneObject* _root;
    std::vector<Type> _underway;
    Ref<SceneObject> _holder;
    std::vector<std::string> _unused;
};

}  // namespace Engine
