/*
 * Builds a tree of scene objects from an expanded template in passes over the whole tree. Create
 * makes the objects depth first, choosing and attaching components and binding objects to fields
 * of those above; Configure then applies placement, attributes, text and field elements. After
 * that the defaults are completed, and only then do the components hear that their fields are
 * loaded. The passes share _built, the list of objects in creation order, in which a parent
 * precedes its children. That order also numbers the recorded class choices, which Rebuild uses in
 * place of choosing anew.
 */
#include "engine/assets/templates/tree_builder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/assets/templates/click_action.h"
#include "engine/assets/templates/default_fields.h"
#include "engine/assets/templates/field_path.h"
#include "engine/assets/templates/placement.h"
#include "engine/assets/templates/value_reader.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/overlap_allowance.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

// Those that decide what is made, and have been used by the time the rest is read.
constexpr std::string_view STRUCTURAL_ATTRIBUTES[] = {"name", "as", "with", "view", "field", "unused"};

template <class T>
T Parse(std::string_view text) {
    T value{};
    if (!ParseValue(text, value)) {
        throw ContentError(fmt::format("\"{}\" is no {}", text, TypeOf<T>().Name()));
    }
    return value;
}

// Without a name attribute, the last step of the last binding that is not a number is used:
// "rows[2]?" gives "rows". Without a binding it is the tag as written, so an expanded piece keeps
// the name of the piece.
std::string NameOf(const TemplateNode& node) {
    if (const TemplateAttribute* name = node.Find("name")) {
        return name->Value;
    }
    const std::vector<TemplateAttribute> bindings = node.WordsOf("field");
    const std::vector<std::string> steps = Strings::SplitAtAny(bindings.empty() ? "" : bindings.back().Value,
                                                               ".[]?", Strings::EmptyPieces::Drop);
    const auto named = std::find_if(steps.rbegin(), steps.rend(),
                                    [](const std::string& step) { return !Strings::Parse<int>(step); });
    return named != steps.rend() ? *named : node.WrittenTag;
}

/// "CanvasGroup" of "CanvasGroup.alpha"; empty when the path starts with no capital or has one step.
std::string_view QualifierOf(std::string_view path) {
    const std::size_t dot = path.find('.');
    return dot != std::string_view::npos && std::isupper(static_cast<unsigned char>(path[0])) != 0
               ? path.substr(0, dot)
               : "";
}

/// Adds the class, unless one of the list is such already; it takes the place of a base of its own.
void Include(std::vector<Type>& classes, Type wanted) {
    const auto isWanted = [&](Type type) { return type.DerivesFrom(wanted); };
    // A null type is let through to here by callers whose class is optional or unknown, so it is
    // tested first. The plain Transform is left out because the object is created with its own.
    if (!wanted || !wanted.CanCreate() || !wanted.DerivesFrom(TypeOf<Component>()) ||
        wanted == TypeOf<Transform>() || std::ranges::any_of(classes, isWanted)) {
        return;
    }
    // Taking over the base's slot keeps the order of the list, which matters when a field is
    // looked up without a qualifier.
    const auto base = std::ranges::find_if(classes, [&](Type type) { return wanted.DerivesFrom(type); });
    if (base != classes.end()) {
        *base = wanted;
    } else {
        classes.push_back(wanted);
    }
}

// Include has already merged a base with its derived class, so two names left here are rivals,
// such as two different layout groups.
void RequireAtMostOne(const std::vector<Type>& classes, Type kind) {
    std::vector<std::string> names;
    for (const Type type : classes) {
        if (type.DerivesFrom(kind)) {
            names.push_back(type.Name());
        }
    }
    if (names.size() > 1) {
        throw ContentError(fmt::format("one object cannot be both {}", Strings::Join(names, " and ")));
    }
}

/// A control must be there to be hit, whatever it was made from.
void MakeHittable(SceneObject& object) {
    // A button with nothing drawn gets a clear image, which gives it an area to hit without being
    // seen.
    if (!object.GetComponent<Graphic>() && object.GetComponent<Button>()) {
        object.AddComponent<Image>()->SetColor(Color::Clear());
    }
    const Ref<Graphic> graphic = object.GetComponent<Graphic>();
    if (graphic && (object.GetComponent<IPointerClickHandler>() ||
                    object.GetComponent<IPointerDownHandler>() || object.GetComponent<IDragHandler>())) {
        // This comes last in Configure and so overrules an attribute that switched the target off.
        graphic->SetRaycastTarget(true);
    }
}

}  // namespace

bool TreeBuilder::MakesObject(const TemplateNode& node) {
    const Type type = FindContentClass(node.Tag);
    return node.Tag == TemplateNode::PLAIN_OBJECT || (type && type.DerivesFrom(TypeOf<Component>()));
}

Ref<SceneObject> TreeBuilder::Build(const TemplateNode& root, ChosenClasses& chosen) {
    _choosing = &chosen;
    return Build(root);
}

// Class lists are matched to objects by creation order alone, so the template must make the same
// objects in the same order as the one for which they were recorded.
Ref<SceneObject> TreeBuilder::Rebuild(const TemplateNode& root, const ChosenClasses& chosen) {
    _chosen = &chosen;
    return Build(root);
}

Ref<SceneObject> TreeBuilder::Build(const TemplateNode& root) {
    Create(root, nullptr);
    // The first entry is the root only if _built was empty before, so one builder serves for one
    // tree.
    const Ref<SceneObject> tree = _built.front().Instance;
    for (const Built& built : _built) {
        Configure(built);
    }

    DefaultFields defaults(_context, tree.Get(), _underway);
    for (const Built& built : _built) {
        const std::vector<Ref<Component>>& components = built.Instance->Components();
        defaults.Complete({components.begin(), components.end()}, built.Node);
    }
    for (const Built& built : _built) {
        // The list is copied because OnFieldsLoaded may add components to the object, which would
        // upset a loop over the list itself.
        for (const Ref<Component>& component : std::vector(built.Instance->Components())) {
            _context.Attempt(built.Node.Where, [&] { component->OnFieldsLoaded(); });
        }
    }
    return tree;
}

// Components are attached before the object is bound, and both happen before its children are
// made, because the children look for free fields in the components above them.
void TreeBuilder::Create(const TemplateNode& node, const Built* parent) {
    const Ref<SceneObject> object = parent != nullptr
                                        ? SceneObject::Create(NameOf(node), parent->Instance->GetTransform())
                                        : Scene::Dormant()->CreateObject(NameOf(node));
    // This reference and the parent pointers are held while the recursion adds more entries, so
    // _built must not move its elements when it grows.
    const Built& built = _built.emplace_back(Built{node, parent, object});
    _context.Attempt(node.Where, [&] {
        // The object's own entry is already in _built, hence the minus one: the root reads list 0.
        const std::vector<Type> classes =
            _chosen != nullptr ? At(*_chosen, _built.size() - 1) : ChooseClasses(built);
        if (_choosing != nullptr) {
            _choosing->push_back(classes);
        }
        for (const Type type : classes) {
            _context.NoteClass(type);
            // An earlier component may have brought this one along.
            if (std::ranges::none_of(object->Components(),
                                     [&](const auto& had) { return had->GetType() == type; })) {
                object->Attach(Cast<Component>(type.Create()));
            }
        }
    });
    if (const TemplateAttribute* layer = node.Find("layer")) {
        // Now, for the children to inherit.
        object->SetLayer(Layers::FromName(layer->Value));
    }
    for (const TemplateAttribute& binding : node.WordsOf("field")) {
        _context.Attempt(binding.Where, [&] { Bind(built, binding); });
    }
    // Children that fill fields make no object; Configure reads them.
    for (const TemplateNode& child : node.Children) {
        if (!child.FillsField()) {
            Create(child, &built);
        }
    }
}

// The order of the steps sets the order of the components. The class of the tag comes first, so it
// is the one that an unqualified "enabled" addresses and the first to be asked for a field.
std::vector<Type> TreeBuilder::ChooseClasses(const Built& built) {
    const TemplateNode& node = built.Node;
    std::vector<Type> classes;
    // "as" replaces the class of the tag instead of adding to it. A plain Object without "as" adds
    // nothing here.
    if (node.Find("as") != nullptr || node.Tag != TemplateNode::PLAIN_OBJECT) {
        Include(classes, RequireClass(node.Find("as") != nullptr ? node.ValueOf("as") : node.Tag));
    }
    if (built.Parent == nullptr && !_underway.empty()) {
        Include(classes, _underway.back());
    }
    if (node.Find("view") != nullptr) {
        Include(classes, RequireClass(fmt::format("{}Component", node.ValueOf("view"))));
    }
    for (const TemplateAttribute& name : node.WordsOf("with")) {
        _context.Attempt(name.Where, [&] { Include(classes, RequireClass(name.Value)); });
    }
    for (const TemplateAttribute& binding : node.WordsOf("field")) {
        // An object bound to a field gets the component that the field holds, without having to
        // name it. A miss is no error yet: the object's own components are still to be attached,
        // and Bind repeats the search afterwards.
        if (const std::optional<Value> field = FindBoundField(built, binding)) {
            Include(classes, FieldPath::ItemTypeOf(*field));
        }
    }
    for (const TemplateAttribute& attribute : node.Attributes) {
        // An attribute such as "CanvasGroup.alpha" is enough to bring in the CanvasGroup.
        Include(classes, _context.FindClass(QualifierOf(attribute.Name)));
    }
    for (const TemplateNode& child : node.Children) {
        Include(classes, _context.FindClass(QualifierOf(child.Tag)));
    }
    if (node.Find("click") != nullptr) {
        Include(classes, TypeOf<Button>());
    }
    // Checked only now, because a later step may have replaced a base with a class derived from
    // it.
    for (const Type kind : {TypeOf<Graphic>(), TypeOf<Selectable>(), TypeOf<LayoutGroup>()}) {
        RequireAtMostOne(classes, kind);
    }

    const auto isUi = [](Type type) {
        return type.DerivesFrom(TypeOf<UiComponent>()) || type == TypeOf<RectTransform>();
    };
    // Under a parent with a RectTransform even a plain Object gets one, so the chain of rectangles
    // is not broken.
    if (std::ranges::any_of(classes, isUi) ||
        (built.Parent != nullptr && Is<RectTransform>(built.Parent->Instance->GetTransform()))) {
        // It goes first, so that it is there when the other components are attached. Should the
        // list hold one already, Create skips the second.
        classes.insert(classes.begin(), TypeOf<RectTransform>());
    }
    return classes;
}

// "A|B" is the first of them that exists, and "A?" may be none.
Type TreeBuilder::RequireClass(std::string_view alternatives) {
    for (const std::string& name : Strings::SplitAtAny(alternatives, "|?", Strings::EmptyPieces::Drop)) {
        if (const Type type = _context.FindClass(name); type && type.DerivesFrom(TypeOf<Component>())) {
            return type;
        }
    }
    if (!alternatives.ends_with('?')) {
        throw ContentError(fmt::format("\"{}\" is no piece and no registered component class", alternatives));
    }
    // Include ignores this null type, so "A|B?" adds nothing when neither class exists.
    return {};
}

// The nearest object above with a free field of that very name wins; then one whose name only resembles it.
// ".Name" means a field of the piece's own root, or outside a piece, of this object.
std::optional<Value> TreeBuilder::FindBoundField(const Built& built, const TemplateAttribute& binding) {
    const bool isOwn = binding.Value.starts_with('.');
    const std::string path = Strings::Trim(binding.Value, ".?");
    std::vector<const Built*> owners;
    for (const Built* above = built.Parent; above != nullptr; above = above->Parent) {
        owners.push_back(above);
    }
    // The object itself comes last, so an unqualified binding prefers any match above it of the
    // same closeness.
    owners.push_back(&built);
    // A binding ".title" written in the body of piece use 3 keeps only owners whose PieceUses
    // contain 3. With use 0 it keeps only this object.
    if (isOwn) {
        std::erase_if(owners, [&](const Built* owner) {
            return binding.PieceUse == 0 ? owner != &built
                                         : !Lists::Contains(owner->Node.PieceUses, binding.PieceUse);
        });
    }

    // The kind of match is the outer loop, so an exact name far above beats a similar one on the
    // parent.
    for (const FieldPath::Match match : {FieldPath::Match::Exact, FieldPath::Match::Loose}) {
        for (const Built* owner : owners) {
            for (const Ref<Component>& component : owner->Instance->Components()) {
                const std::optional<Value> field =
                    FieldPath::Resolve(component->GetType(), FieldsOfComponent(component), path, match);
                // A list always has room; a reference is free only while it is null. If two
                // children both bind "icon", the first takes the parent's field and the second
                // goes on to look further up.
                if (field && (field->Kind() == ValueKind::List ||
                              (field->Kind() == ValueKind::Reference && !field->GetReference()))) {
                    return field;
                }
            }
        }
    }
    return std::nullopt;
}

void TreeBuilder::Bind(const Built& built, const TemplateAttribute& binding) {
    const std::optional<Value> field = FindBoundField(built, binding);
    if (!field) {
        // The search has trimmed the question mark from its own copy of the path, so it can still
        // be read here.
        if (binding.Value.ends_with('?')) {
            return;
        }
        throw ContentError(fmt::format("nothing above has a field \"{}\" that is still free", binding.Value));
    }
    ValueReader::Assign(field->Kind() == ValueKind::List ? field->Append() : *field, built.Instance);
    if (DefaultFields::IsArchetype(NameOf(built.Node))) {
        // The attributes are applied later, so an "active" on the element can still overrule this.
        built.Instance->SetActive(false);
    }
}

// Attributes are applied in their written order, then the text, then the child elements, so a
// child element that sets the same field as an attribute has the last word. Every step is
// attempted under its own place in the source.
void TreeBuilder::Configure(const Built& built) {
    const TemplateNode& node = built.Node;
    ValueReader reader(_context, built.Instance.Get());
    // The cast gives null for a plain Transform, which has no placement to apply.
    if (const Ref<RectTransform> rect = Cast<RectTransform>(built.Instance->GetTransform())) {
        _context.Attempt(node.Where, [&] { Placement::Apply(node, *rect); });
    }
    for (const TemplateAttribute& attribute : node.Attributes) {
        _context.Attempt(attribute.Where, [&] { ApplyAttribute(built, attribute); });
    }
    if (!node.Text.empty()) {
        _context.Attempt(node.Where, [&] { reader.ReadText(RequireField(built, "text"), node.Text); });
    }
    for (const TemplateNode& child : node.Children) {
        if (child.FillsField()) {
            _context.Attempt(child.Where, [&] { reader.ReadElement(RequireField(built, child.Tag), child); });
        }
    }
    MakeHittable(*built.Instance);
}

void TreeBuilder::ApplyAttribute(const Built& built, const TemplateAttribute& attribute) {
    SceneObject& object = *built.Instance;
    // Configure has applied placement attributes already. On an object without a RectTransform the
    // same names get no special treatment and are looked up like others.
    const bool isPlacement =
        Is<RectTransform>(object.GetTransform()) && Placement::IsAttribute(attribute.Name);
    if (isPlacement || std::ranges::count(STRUCTURAL_ATTRIBUTES, attribute.Name) > 0 ||
        ApplyToObject(object, attribute)) {
        return;
    }
    if (attribute.Name == "click") {
        // The click is wired here, when all objects and components of the template exist.
        WireClick(built, attribute.Value);
    } else if (attribute.Name == "style" &&
               !FieldPath::Resolve(FieldsOf(*object.Components().back()), "style")) {
        throw ContentError(
            fmt::format("the theme has no style \"{}\" for <{}>", attribute.Value, built.Node.WrittenTag));
    } else {
        ValueReader(_context, &object).ReadText(RequireField(built, attribute.Name), attribute.Value);
    }
}

// Returns whether the attribute has been dealt with; on false the caller looks for a field of that
// name.
bool TreeBuilder::ApplyToObject(SceneObject& object, const TemplateAttribute& attribute) {
    std::string_view name = attribute.Name;
    const std::string& text = attribute.Value;
    // "Button.enabled" addresses that component. Without a qualifier it is the one at index 1, the
    // first after the transform.
    if (const Ref<Component> component = TakeQualifier(object, name); name == "enabled") {
        (component ? component : At(object.Components(), 1))->SetEnabled(Parse<bool>(text));
        return true;
    }

    // TakeQualifier may have cut the name. The full one is needed again, or "Image.position" would
    // move the object instead of reaching a field of the Image.
    name = attribute.Name;
    if (name == "active") {
        object.SetActive(Parse<bool>(text));
    } else if (name == "tag") {
        object.SetTag(text);
    } else if (name == "position") {
        object.GetTransform()->SetLocalPosition(Parse<Vector3>(text));
    } else if (name == "rotation") {
        object.GetTransform()->SetLocalRotation(Parse<Quaternion>(text));
    } else if (name == "scale") {
        object.GetTransform()->SetLocalScale(Parse<Vector3>(text));
    } else if (name == "look-at") {
        object.GetTransform()->LookAt(Parse<Vector3>(text));
    } else if (name == "overlaps") {
        const std::vector<std::string> names = Strings::Split(text, ' ', Strings::EmptyPieces::Drop);
        if (names.empty()) {
            throw ContentError("overlaps names nothing: give the names of what it may cover, or *");
        }
        object.GetOrAddComponent<OverlapAllowance>()->SetNames(names);
    } else {
        // Create has set the layer, so it only has to be reported as done.
        return name == "layer";
    }
    return true;
}

// "Open settings" calls the method "Open" with the argument "settings"; without a space the whole
// text is the name. The first component found with such a method becomes the target, while the
// ClickAction goes on this object.
void TreeBuilder::WireClick(const Built& built, std::string_view call) {
    const std::string name(call.substr(0, call.find(' ')));
    // Inactive objects are included because Bind may have switched off one above.
    for (const Ref<Component>& target :
         built.Instance->GetComponentsInParent<Component>(Search::IncludeInactive)) {
        const std::optional<Method> method = FindMethod(*target, name);
        if (!method) {
            continue;
        }
        MethodArgument argument{.Text = Strings::Trim(call.substr(name.size()))};
        // A parameter that is an Object needs the text resolved to a referent; others keep just
        // the text.
        if (method->HasArgument() && method->ArgumentType().DerivesFrom(TypeOf<Object>())) {
            argument.Asset = ValueReader(_context, built.Instance.Get())
                                 .FindReferent(method->ArgumentType(), argument.Text);
        }
        built.Instance->AddComponent<ClickAction>()->Bind(target, name, argument);
        return;
    }
    throw ContentError(
        fmt::format("nothing here or above has a method \"{}\" that is callable by name", name));
}

// The first component that has the field wins, and the transform comes last.
Value TreeBuilder::RequireField(const Built& built, std::string_view path) {
    std::vector<Ref<Component>> components = built.Instance->Components();
    // The transform is at index 0, so {Transform, A, B} becomes {A, B, Transform}. This relies on
    // the object having at least one component.
    std::rotate(components.begin(), components.begin() + 1, components.end());
    // For "CanvasGroup.alpha" only the CanvasGroup is asked, for "alpha". If the object has no
    // such component, the path stays whole and all components are tried with it.
    if (const Ref<Component> only = TakeQualifier(*built.Instance, path)) {
        components = {only};
    }
    for (const Ref<Component>& component : components) {
        if (const std::optional<Value> field =
                FieldPath::Resolve(component->GetType(), FieldsOfComponent(component), path)) {
            return *field;
        }
    }
    throw ContentError(fmt::format("<{}> has no field \"{}\"", built.Node.WrittenTag, path));
}

const std::vector<Field>& TreeBuilder::FieldsOfComponent(const Ref<Component>& component) {
    // The reachable fields of a component are gathered once, since binding and configuring ask for
    // them again and again.
    auto [known, isNew] = _fieldsOfComponents.try_emplace(component.Get());
    if (isNew) {
        known->second = {component, FieldPath::Reachable(*component)};
    }
    return known->second.second;
}

// The path is shortened only when a component is found; on null it is untouched and the caller can
// go on with it. A base class works as a qualifier too, and then the first component derived from
// it is taken.
Ref<Component> TreeBuilder::TakeQualifier(const SceneObject& object, std::string_view& path) {
    const std::string_view qualifier = QualifierOf(path);
    if (const Type type = _context.FindClass(qualifier)) {
        for (const Ref<Component>& component : object.Components()) {
            if (component->GetType().DerivesFrom(type)) {
                // The extra character is the dot.
                path.remove_prefix(qualifier.size() + 1);
                return component;
            }
        }
    }
    return nullptr;
}

}  // namespace Engine
