#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/templates/load_context.h"
#include "engine/assets/templates/template_node.h"
#include "engine/core/reflection.h"

namespace Engine {

class SceneObject;

/// Fills values from the text and the elements of a template. What is wrong with the value itself is thrown;
/// what is wrong further down becomes a problem of the load.
class ValueReader {
public:
    /// `place` is where "#Name" is looked for; null in a data asset.
    ValueReader(LoadContext& context, const SceneObject* place) : _context(context), _place(place) {}

    void ReadText(const Value& value, std::string_view text);
    /// An element that is named after the field. Each one for a list adds to it.
    void ReadElement(const Value& value, const TemplateNode& node);
    /// An element that is named after a class or a kind of art.
    Ref<Object> MakeObject(const TemplateNode& node);
    /// What "#Name", an asset id or a description of art stands for, where a `type` is wanted.
    Ref<Object> FindReferent(Type type, std::string_view text);

    /// Points the reference at `target`, or at the component of it that the reference asks for.
    static void Assign(const Value& reference, const Ref<Object>& target);

private:
    void ReadFields(const std::vector<Field>& fields, const TemplateNode& node, bool mayBeNamed);
    void ReadItem(const Value& value, const TemplateNode& node);
    void ReadList(const Value& list, std::string_view text);
    Value ListFor(const std::vector<Field>& fields, const TemplateNode& item);
    Ref<Object> FindNamed(std::string_view name) const;

    LoadContext& _context;
    const SceneObject* _place;
};

}  // namespace Engine
