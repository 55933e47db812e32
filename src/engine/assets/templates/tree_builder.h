#pragma once

#include <deque>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/templates/load_context.h"
#include "engine/assets/templates/template_node.h"
#include "engine/core/reflection.h"
#include "engine/scene/scene_object.h"

namespace Engine {

/// Builds the dormant tree of scene objects that one expanded template describes. It makes all objects and
/// binds their `field`s first, and reads the other attributes afterwards, so that those can name any object.
class TreeBuilder {
public:
    /// For `underway`, see `DefaultFields`; the root gets a component of its last class.
    explicit TreeBuilder(LoadContext& context, std::vector<Type> underway = {})
        : _context(context), _underway(std::move(underway)) {}

    /// False for the root of a data asset or of art.
    static bool MakesObject(const TemplateNode& node);

    /// The classes of each object that a build made, parents before children.
    using ChosenClasses = std::vector<std::vector<Type>>;

    /// What goes wrong becomes a problem of the load.
    Ref<SceneObject> Build(const TemplateNode& root);
    /// Also gives the classes that it chose, for a later build of the same root to take.
    Ref<SceneObject> Build(const TemplateNode& root, ChosenClasses& chosen);
    /// Takes the classes that an earlier build of this very root chose.
    Ref<SceneObject> Rebuild(const TemplateNode& root, const ChosenClasses& chosen);

private:
    struct Built {
        const TemplateNode& Node;
        const Built* Parent;
        Ref<SceneObject> Instance;
    };

    void Create(const TemplateNode& node, const Built* parent);
    std::vector<Type> ChooseClasses(const Built& built);
    Type RequireClass(std::string_view alternatives);
    std::optional<Value> FindBoundField(const Built& built, const TemplateAttribute& binding);
    void Bind(const Built& built, const TemplateAttribute& binding);

    void Configure(const Built& built);
    void ApplyAttribute(const Built& built, const TemplateAttribute& attribute);
    bool ApplyToObject(SceneObject& object, const TemplateAttribute& attribute);
    void WireClick(const Built& built, std::string_view call);
    Value RequireField(const Built& built, std::string_view path);
    /// The fields that a component offers, found once for the whole build: for every binding below its
    /// object, and for all of the object's attributes, its text and the children that fill its fields.
    const std::vector<Field>& FieldsOfComponent(const Ref<Component>& component);
    Ref<Component> TakeQualifier(const SceneObject& object, std::string_view& path);

    LoadContext& _context;
    std::vector<Type> _underway;
    // Parents before children.
    std::deque<Built> _built;
    // The fields of a component are where they are for as long as it lives, which the key sees to.
    std::unordered_map<const Component*, std::pair<Ref<Component>, std::vector<Field>>> _fieldsOfComponents;
    ChosenClasses* _choosing = nullptr;
    const ChosenClasses* _chosen = nullptr;
};

}  // namespace Engine
