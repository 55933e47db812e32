/*
 * Turns the textual name of an animated value into a getter and setter on a live scene object.
 * ParseValue splits the text into a kind, an owner, a member and perhaps a single part, and
 * FindAnimated walks the hierarchy to the object. Bind then picks the component that suits the
 * kind and narrows the binding to the part. Whatever is missing on the way comes back as null or
 * an empty optional, so that a caller can pass over it.
 */
#include "engine/animation/animated_property.h"

#include <algorithm>
#include <array>

#include "engine/core/reflection.h"
#include "engine/core/strings.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

namespace {

using Kind = AnimatedProperty::Kind;
using Binding = std::optional<TweenProperty>;

// Paired with PART_LETTERS by index modulo four: "g" stands at 5, and 5 % 4 = 1 gives y. Both runs
// of four letters must keep the order of this array.
constexpr std::array PARTS{&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w};
constexpr std::string_view PART_LETTERS = "xyzwrgba";
constexpr std::string_view PARENT = "..";

// Empty when the object lacks the component, which is what lets BindColor and BindAlpha fall back
// to another one.
template <class T, class Getter, class Setter>
Binding BindComponent(const SceneObject& object, Getter get, Setter set) {
    const Ref<T> component = object.GetComponent<T>();
    return component ? Binding(TweenProperty::Of(component, get, set)) : std::nullopt;
}

// Measuring each angle from 0 takes the short way round, so 350 reads as -10 and keys around zero
// do not jump by a whole turn.
Vector3 SignedAngles(const Transform& transform) {
    const Vector3 angles = transform.LocalEulerAngles();
    return {Math::DeltaAngle(0, angles.x), Math::DeltaAngle(0, angles.y), Math::DeltaAngle(0, angles.z)};
}

Binding BindMaterial(const SceneObject& object, PropertyKey key) {
    return BindComponent<Renderer>(
        object, [=](Renderer& renderer) { return renderer.OwnMaterial()->GetVector(key); },
        [=](Renderer& renderer, Vector4 value) {
            // The getter reads a single material, but the value is written to each of the
            // renderer's own, so they all end up with the same one.
            for (const Ref<Material>& material : renderer.OwnMaterials()) {
                material->SetVector(key, value);
            }
        });
}

// A Graphic wins over a Renderer; only without one is the colour taken from the material.
Binding BindColor(const SceneObject& object) {
    const Binding graphic = BindComponent<Graphic>(object, &Graphic::GetColor, &Graphic::SetColor);
    return graphic ? graphic : BindMaterial(object, Material::COLOR);
}

Binding BindAlpha(const SceneObject& object) {
    // A CanvasGroup comes first, so that where there is one the colour of the object's graphic
    // stays untouched. Otherwise alpha is the w part of whatever BindColor finds.
    if (Binding group = BindComponent<CanvasGroup>(object, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha)) {
        return group;
    }
    const Binding color = BindColor(object);
    return color ? Binding(color->Part(&Vector4::w)) : std::nullopt;
}

// Folds over the types in order. A type for which As gives null leaves the binding as it was, so a
// field of none of the listed types stays unbound.
template <class... Types>
Binding BindValue(const Ref<Component>& component, const Value& value) {
    Binding binding;
    ((value.As<Types>() != nullptr ? binding = TweenProperty::OfField(component, *value.As<Types>())
                                   : binding),
     ...);
    return binding;
}

Binding BindField(const SceneObject& object, std::string_view owner, std::string_view name) {
    for (const Ref<Component>& component : object.Components()) {
        if (component->GetType().Name() != owner) {
            continue;
        }
        // Tested before the fields, because enabling goes through the component's accessors; a
        // field of the same name is not reached.
        if (Strings::EqualsIgnoreCase(name, "enabled")) {
            return TweenProperty::Of(component, &Component::IsEnabled, &Component::SetEnabled);
        }
        for (const Field& field : FieldsOf(*component)) {
            // Case and outer underscores are ignored on both sides, so "_Length" in a track
            // matches a field named "length". The component's class name above has to match
            // exactly.
            if (Strings::EqualsIgnoreCase(Strings::Trim(field.name, "_"), Strings::Trim(name, "_"))) {
                return BindValue<float, bool, Vector2, Vector3, Vector4, Color>(component, field.value);
            }
        }
    }
    return std::nullopt;
}

Binding BindWhole(SceneObject& object, const AnimatedProperty& property) {
    switch (property.kind) {
        case Kind::Position:
            return BindComponent<Transform>(object, &Transform::LocalPosition, &Transform::SetLocalPosition);
        case Kind::Rotation:
            return BindComponent<Transform>(object, &SignedAngles, &Transform::SetLocalEulerAngles);
        case Kind::Scale:
            return BindComponent<Transform>(object, &Transform::LocalScale, &Transform::SetLocalScale);
        case Kind::Active:
            // The flag belongs to the object itself, so this binding needs no component.
            return TweenProperty::Of(Ref(&object), &SceneObject::IsActiveSelf, &SceneObject::SetActive);
        case Kind::AnchoredPosition:
            return BindComponent<RectTransform>(object, &RectTransform::AnchoredPosition,
                                                &RectTransform::SetAnchoredPosition);
        case Kind::Size:
            return BindComponent<RectTransform>(object, &RectTransform::SizeDelta,
                                                &RectTransform::SetSizeDelta);
        case Kind::Alpha:
            return BindAlpha(object);
        case Kind::Color:
            return BindColor(object);
        case Kind::Fill:
            return BindComponent<Image>(object, &Image::FillAmount, &Image::SetFillAmount);
        case Kind::Material:
            return BindMaterial(object, property.member);
        case Kind::Field:
            return BindField(object, property.owner, property.member);
    }
    return std::nullopt;
}

}  // namespace

std::optional<TweenProperty> AnimatedProperty::Bind(SceneObject& object) const {
    const Binding whole = BindWhole(object, *this);
    // The part is cut from the finished binding, so BindWhole need not know about parts.
    return whole && part != nullptr ? whole->Part(part) : whole;
}

// Resets `property` first, and a failure may leave it partly filled, so use it only after true.
// "material._Color.g" gives up its last word as part y, then leaves "material" and "_Color" as
// owner and member.
bool ParseValue(std::string_view text, AnimatedProperty& property) {
    property = {};
    std::vector<std::string> words = Strings::Split(text, '.');
    // A last word of one character is taken as a part whenever another word precedes it, and an
    // unknown letter fails the whole text.
    if (words.size() > 1 && words.back().size() == 1) {
        const size_t letter = PART_LETTERS.find(words.back());
        if (letter == std::string_view::npos) {
            return false;
        }
        property.part = PARTS[letter % PARTS.size()];
        words.pop_back();
    }
    if (words.size() == 1) {
        // Depends on the order of Kind: Material and Field come last and need a member, so a
        // single word may not name them.
        return ParseValue(words[0], property.kind) && property.kind >= Kind::Position &&
               property.kind < Kind::Material;
    }
    if (words.size() != 2) {
        return false;
    }
    property.kind = words[0] == "material" ? Kind::Material : Kind::Field;
    // Filled for a material too, where binding does not read it, though the comparison of two
    // properties does.
    property.owner = words[0];
    property.member = words[1];
    return true;
}

Ref<SceneObject> FindAnimated(SceneObject& root, std::string_view path) {
    Ref<Transform> from = root.GetTransform();
    while (from && path.starts_with(PARENT)) {
        from = from->Parent();
        // The extra one drops the slash after the dots, and the minimum covers a path that ends in
        // them. "../../Arm" becomes "../Arm", then "Arm". Climbing past the topmost parent ends
        // the loop with null, which is also the result.
        path.remove_prefix(std::min(path.size(), PARENT.size() + 1));
    }
    if (from && !path.empty()) {
        const Ref<Transform> atPath = from->Find(path);
        // An exact path wins; only when it leads nowhere is the text searched for as a name at any
        // depth.
        from = atPath ? atPath : from->FindDescendant(path);
    }
    return from ? from->GetSceneObject() : nullptr;
}

}  // namespace Engine
