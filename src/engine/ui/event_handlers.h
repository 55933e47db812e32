#pragma once

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/pointer_event.h"

namespace Engine {

// A component receives an event by implementing its interface, while it is active and enabled. Presses,
// clicks, drags and the wheel go to the first object with a handler, from the one hit upwards.

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEvent& event) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEvent& event) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& event) = 0;
};

/// Sent to the object that took the press, wherever the pointer is by then.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& event) = 0;
};

/// A press and a release on the same object, with no other object dragged between them.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& event) = 0;
};

/// Makes its object the target of drags. The click of an object that drags itself comes before `OnEndDrag`.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;

    /// At the press, which may never become a drag.
    virtual void OnPotentialDrag(PointerEvent& event) {}
    virtual void OnBeginDrag(PointerEvent& event) {}
    virtual void OnDrag(PointerEvent& event) {}
    virtual void OnEndDrag(PointerEvent& event) {}
};

/// Sent to what lies under the pointer when a drag ends without a click.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEvent& event) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEvent& event) = 0;
};

/// For the selected object, which has the keyboard. The last three tell whether they used the event.
class ISelectionHandler {
public:
    virtual ~ISelectionHandler() = default;
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual bool OnUpdateSelected() { return false; }
    virtual bool OnMove(Vector2 direction) { return false; }
    virtual bool OnSubmit() { return false; }
};

namespace UiEvents {

/// The parent's object, or null.
Ref<SceneObject> ParentOf(const SceneObject& object);

/// Whether the object itself has a running `Handler`.
template <class Handler>
bool Handles(const Ref<SceneObject>& object) {
    return object && std::ranges::any_of(object->Components(), [](const Ref<Component>& component) {
               return component && component->IsActiveAndEnabled() && Is<Handler>(component);
           });
}

/// The first object with a running `Handler`, from this one upwards; null when there is none.
template <class Handler>
Ref<SceneObject> FindHandler(Ref<SceneObject> object) {
    while (object && !Handles<Handler>(object)) {
        object = ParentOf(*object);
    }
    return object;
}

/// Calls each running `Handler` of the object, and logs what one throws. Tells whether any used the event;
/// a method without a result always does.
template <class Handler, class Result, class... Parameters, class... Args>
bool Send(const Ref<SceneObject>& object, Result (Handler::*method)(Parameters...), Args&&... args) {
    bool isUsed = false;
    // By index, since a handler may add components or destroy the object.
    for (size_t index = 0; object && index < object->Components().size(); ++index) {
        Component* component = object->Components()[index].Get();
        auto* handler = dynamic_cast<Handler*>(component);
        if (handler == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        Guarded([&] {
            if constexpr (std::is_void_v<Result>) {
                isUsed = true;
                (handler->*method)(args...);
            } else {
                isUsed |= (handler->*method)(args...);
            }
        });
    }
    return isUsed;
}

/// Sends to the first object with a `Handler`, from this one upwards, and gives that object.
template <class Handler>
Ref<SceneObject> Bubble(const Ref<SceneObject>& object, void (Handler::*method)(PointerEvent&),
                        PointerEvent& event) {
    Ref<SceneObject> target = FindHandler<Handler>(object);
    Send(target, method, event);
    return target;
}

}  // namespace UiEvents

}  // namespace Engine
