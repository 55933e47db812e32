/*
 * Looks through the fields of newly made objects for null references, and either builds a default
 * for each or reports it. `Complete` gathers the fields and the `unused` names, `Visit` descends
 * through lists and records to the references, and `Fill` decides what becomes of each one.
 * `BuildDefault` runs the usual expander and tree builder on a small node made up for the purpose,
 * so defaults can nest.
 */
#include "engine/assets/templates/default_fields.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/templates/field_path.h"
#include "engine/assets/templates/template_expander.h"
#include "engine/assets/templates/tree_builder.h"
#include "engine/assets/templates/value_reader.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

/// "Tabs[2].Button" is covered by "Tabs", "Button" and itself.
bool Covers(std::string_view unusedName, std::string_view path) {
    return unusedName == path ||
           std::ranges::any_of(Strings::SplitAtAny(path, ".["), [&](const std::string& step) {
               return FieldPath::NamesMatch(step, unusedName);
           });
}

}  // namespace

void DefaultFields::Complete(const std::vector<Ref<Object>>& owners, const TemplateNode& node) {
    std::vector<Field> fields;
    for (const Ref<Object>& owner : owners) {
        std::ranges::copy(FieldPath::Reachable(*owner), std::back_inserter(fields));
    }
    // One instance may complete several nodes, and the names that one node excuses must not carry
    // over to the next.
    _unused.clear();
    for (const TemplateAttribute& name : node.WordsOf("unused")) {
        _unused.push_back(name.Value);
    }
    for (const Field& field : fields) {
        if (!field.isOptional) {
            Visit(field.value, std::string(field.name), node);
        }
    }
}

bool DefaultFields::IsArchetype(std::string_view fieldName) {
    return Strings::ContainsIgnoreCase(fieldName, "archetype");
}

void DefaultFields::Visit(const Value& value, const std::string& path, const TemplateNode& node) {
    const ValueKind kind = value.Kind();
    // A reference that is already set matches no branch and is left alone.
    if (kind == ValueKind::Reference && value.GetReference() == nullptr) {
        _context.Attempt(node.Where, [&] { Fill(value, path, node); });
    } else if (kind == ValueKind::List) {
        // A list of scalars holds no references, so the loop stops at its first element. Otherwise
        // the path grows with each level: the `Button` of the third record in `Tabs` is reached as
        // "Tabs[2].Button".
        for (std::size_t index = 0; index < value.Size() && value.Element(index).Kind() != ValueKind::Scalar;
             ++index) {
            Visit(value.Element(index), fmt::format("{}[{}]", path, index), node);
        }
    } else if (kind == ValueKind::Record) {
        for (const Field& field : value.Fields()) {
            if (!field.isOptional) {
                Visit(field.value, fmt::format("{}.{}", path, field.name), node);
            }
        }
    }
}

void DefaultFields::Fill(const Value& reference, const std::string& path, const TemplateNode& node) {
    const Type type = reference.GetType();
    const bool isWidget =
        type == TypeOf<SceneObject>() || (type.DerivesFrom(TypeOf<Component>()) &&
                                          (type.CanCreate() || _context.FindPiece(type.Name()) != nullptr));
    // `BuildDefault` needs a root to build under. The check of `_underway` ends recursion: a class
    // whose default contains a reference to itself would otherwise be built without end.
    const bool isBuildable =
        _root != nullptr && isWidget && !IsArchetype(path) && !Lists::Contains(_underway, type);
    const bool isExcused = !_underway.empty() || std::ranges::any_of(_unused, [&](const std::string& name) {
        return Covers(name, path);
    });
    // A plain widget that was left out is built without complaint, but a button must be excused
    // even though it could be built. Being excused does not stop the building: a button listed as
    // `unused` still gets a hidden default, whereas an archetype so listed stays null.
    if (!isExcused && (!isBuildable || type.DerivesFrom(TypeOf<Button>()))) {
        throw ContentError(fmt::format("<{}> needs its {} \"{}\", or unused=\"{}\"", node.WrittenTag,
                                       type.Name(), path, path));
    }
    if (isBuildable) {
        ValueReader::Assign(reference, BuildDefault(type, path, node.Where));
    }
}

Ref<SceneObject> DefaultFields::BuildDefault(Type type, const std::string& name, const std::string& where) {
    const bool isInUi = Is<RectTransform>(_root->GetTransform());
    // One inactive holder, made at first need, takes all the defaults of this instance.
    if (!_holder) {
        _holder = SceneObject::Create("Unplaced", _root->GetTransform());
        _holder->SetActive(false);
        if (isInUi) {
            _holder->AddComponent<RectTransform>()->Stretch();
        }
    }

    TemplateNode node{
        .Tag = std::string(TemplateNode::PLAIN_OBJECT), .Where = where, .WrittenTag = type.Name()};
    if (_context.FindPiece(type.Name()) != nullptr) {
        node.Tag = type.Name();
    }
    if (isInUi) {
        node.Set({"with", "RectTransform", where});
    }
    // A copy, so that a type blocks only the defaults nested inside its own. If a default A holds
    // a B, that B is built with A and B underway, while a later sibling of A starts again from the
    // shorter list.
    std::vector<Type> underway = _underway;
    underway.push_back(type);
    Ref<SceneObject> object =
        TreeBuilder(_context, std::move(underway)).Build(TemplateExpander(_context).Expand(std::move(node)));
    object->SetName(name);
    object->GetTransform()->SetParent(_holder->GetTransform(), Keep::Local);
    return object;
}

}  // namespace Engine
