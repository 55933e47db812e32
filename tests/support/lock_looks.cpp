#include "support/lock_looks.h"

#include <optional>
#include <set>
#include <string_view>

#include "engine/core/reflection.h"
#include "engine/core/strings.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_graphic.h"
#include "framework/badges/badge.h"
#include "framework/controls/lockable_feature.h"
#include "framework/views/view_component.h"

namespace Taviolo {
namespace {

/// Below this a graphic is not seen.
constexpr float SEEN_ALPHA = 0.05f;

bool IsSeen(const Ref<Graphic>& graphic) {
    return graphic && graphic->IsActiveAndEnabled() &&
           graphic->GetColor().a * graphic->TintAlpha() *
                   CanvasGroup::EffectOn(*graphic->GetTransform()).alpha >
               SEEN_ALPHA;
}

template <class T>
Ref<T> FieldOf(Object& owner, std::string_view name) {
    const std::optional<Field> field = FindField(owner, name);
    return field ? Ref<T>(Cast<T>(field->value.GetReference())) : Ref<T>();
}

/// What of the look is the lock itself: its veil with what that holds, its lock icon, and the look's own
/// object.
bool IsPartOfTheLock(const Ref<Component>& element, const Ref<Component>& look) {
    const Ref<Transform> at = element->GetTransform();
    if (at->IsChildOf(*look->GetTransform())) {
        return true;
    }
    for (const std::string_view part : {"_lockedContainer", "_lockIcon"}) {
        const std::optional<Field> field = FindField(*look, part);
        Object* held = field ? field->value.GetReference() : nullptr;
        const Ref<Component> asComponent = Cast<Component>(held);
        const Ref<SceneObject> asObject = Cast<SceneObject>(held);
        const Ref<Transform> partAt = asComponent ? asComponent->GetTransform()
                                      : asObject  ? asObject->GetTransform()
                                                  : Ref<Transform>();
        if (partAt && at->IsChildOf(*partAt)) {
            return true;
        }
    }
    return false;
}

/// The objects that the view's fields hold, which the view sets as the player's state changes: those that a
/// field holds alone, and those of its lists, as its rows or its entries' badges.
struct Held {
    std::set<const Transform*> Alone;
    std::set<const Transform*> InLists;
};

Held HeldByTheFields(const Ref<SceneObject>& root) {
    Held held;
    const Ref<AViewComponent> component = root->GetComponent<AViewComponent>();
    if (!component) {
        return held;
    }
    for (const Field& field : FieldsOf(*component)) {
        std::set<const Transform*>& into = field.value.Kind() == ValueKind::List ? held.InLists : held.Alone;
        field.value.ForEachReference([&](const Value& reference) {
            Object* target = reference.GetReference();
            if (const Ref<Component> asComponent = Cast<Component>(target)) {
                into.insert(asComponent->GetTransform().Get());
            } else if (const Ref<SceneObject> asObject = Cast<SceneObject>(target)) {
                into.insert(asObject->GetTransform().Get());
            }
        });
    }
    return held;
}

/// Whether one of `objects` holds the graphic, below the entry.
bool IsIn(const Ref<Graphic>& graphic, const Transform& entry, const std::set<const Transform*>& objects) {
    for (Ref<Transform> at = graphic->GetTransform(); at && at.Get() != &entry; at = at->Parent()) {
        if (objects.contains(at.Get())) {
            return true;
        }
    }
    return false;
}

/// Whether the graphic tells the entry's state: a red dot; a text that the view sets on the entry, as a
/// count, a countdown or a notice; a badge or a plate that the view shows or hides, which a field of its
/// own holds; or anything of the rows or slots that a list of the view fills on the entry, as the rewards
/// that it shows off: they come with the feature's data, which a locked entry does not show, even darkened.
/// The entry's own pictures are its face.
bool TellsAState(const Ref<Graphic>& graphic, const Transform& entry, const Held& held) {
    if (graphic->GetComponentInParent<Badge>()) {
        return true;
    }
    const Ref<TextGraphic> text = Cast<TextGraphic>(graphic);
    if (text && Strings::Trim(text->Text()).empty()) {
        return false;
    }
    if (IsIn(graphic, entry, held.InLists)) {
        return true;
    }
    return (text || Is<Image>(graphic)) && IsIn(graphic, entry, held.Alone);
}

}  // namespace

bool LockLooks::ShowsLocked(const Ref<Component>& look) {
    if (!look || !look->IsActiveAndEnabled()) {
        return false;
    }
    const Ref<SceneObject> veil = FieldOf<SceneObject>(*look, "_lockedContainer");
    if (veil && veil->IsActiveInHierarchy()) {
        return true;
    }
    const Ref<Graphic> icon = FieldOf<Graphic>(*look, "_lockIcon");
    return icon && IsSeen(icon);
}

std::vector<LockLooks::StateUnderALock> LockLooks::StatesUnderLocks(const Ref<SceneObject>& root) {
    std::vector<StateUnderALock> found;
    if (!root) {
        return found;
    }
    const Held held = HeldByTheFields(root);
    for (const Ref<UI::LockableFeature>& look : root->GetComponentsInChildren<UI::LockableFeature>()) {
        if (!ShowsLocked(look)) {
            continue;
        }
        // The entry is the control that holds the look, or else the one that it stands beside, as a lock on a
        // button's corner; a look with neither covers what holds it.
        const Ref<Transform> parent = look->GetTransform()->Parent();
        Ref<Selectable> entry = look->GetComponentInParent<Selectable>();
        if (!entry && parent) {
            entry = parent->GetComponentInChildren<Selectable>();
        }
        const Ref<Transform> entryAt = entry ? entry->GetTransform() : parent;
        if (!entryAt) {
            continue;
        }
        for (const Ref<Graphic>& graphic : entryAt->GetComponentsInChildren<Graphic>()) {
            if (IsSeen(graphic) && !IsPartOfTheLock(graphic, look) && TellsAState(graphic, *entryAt, held)) {
                found.push_back({graphic, look});
            }
        }
    }
    return found;
}

}  // namespace Taviolo
