/*
 * Turns touches, mouse and keys into events for scene objects. `Process` handles keys first, then
 * touches, and turns to the mouse only when there are no touches. One `PointerEvent` for each
 * finger or button stays in `_pointers` between frames and carries the press, the hover chain and
 * the drag. Its position and hit are refreshed before the steps that send events from them.
 * `CancelLostPointers` closes presses whose end did not pass through here.
 */
#include "engine/ui/pointer_module.h"

#include "engine/core/lists.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"

namespace Engine {
namespace {

constexpr std::pair<Key, Vector2> ARROW_KEYS[] = {{Key::LeftArrow, Vector2::Left()},
                                                  {Key::RightArrow, Vector2::Right()},
                                                  {Key::UpArrow, Vector2::Up()},
                                                  {Key::DownArrow, Vector2::Down()}};

int PointerIdOf(MouseButton button) {
    // A button of value 0 gets -1 and one of value 2 gets -3, so no button shares an id with a
    // finger, whose ids start at 0.
    return -1 - static_cast<int>(button);
}

bool IsTouch(const PointerEvent& event) {
    return event.PointerId >= 0;
}

// Whether the press that the data tells of ended in a frame that the module did not see.
bool IsLost(const PointerEvent& event) {
    if (!IsTouch(event)) {
        const bool isPressed = event.PointerPress || event.PointerDrag;
        // Mouse data outlives its press, so it counts as lost only if it still holds an object.
        // The frame of the release itself is left to `Process`.
        return isPressed && !Input::IsHeld(event.Button) && !Input::WasReleased(event.Button);
    }
    return !Lists::Any(Input::Touches(), [&](const Touch& touch) {
        // A touch that has just begun under the same id is a new one, so the data of the old one
        // is lost all the same.
        return touch.FingerId == event.PointerId && touch.Phase != TouchPhase::Began;
    });
}

}  // namespace

REGISTER_TYPE(PointerModule);

void PointerModule::Process() {
    ProcessKeys();
    if (!ProcessTouchEvents() && Input::IsMousePresent()) {
        ProcessMouseEvent();
    }
}

void PointerModule::CancelLostPointers() {
    const auto isLost = [](const Ref<PointerEvent>& event) { return IsLost(*event); };
    while (const Ref<PointerEvent> event = Lists::FindOrDefault(_pointers, isLost)) {
        // Removed first, since a lost touch would otherwise be found again without end. The local
        // `Ref` keeps the data alive for the events below.
        RemovePointerData(*event);
        // Leaving comes first, so that no one takes the release for the end of a tap.
        Hover(*event, nullptr);
        event->Hit = nullptr;
        // Goes by the cleared hit instead of the object last under the finger, while the release
        // and the end of a drag still reach the objects recorded at the press.
        EndPress(*event);
    }
}

bool PointerModule::ProcessTouchEvents() {
    for (const Touch& touch : Input::Touches()) {
        const PointerState pointer = GetTouchState(touch);
        ProcessTouchPress(pointer);
        if (pointer.Released) {
            RemovePointerData(*pointer.Data);
        } else {
            ProcessMove(*pointer.Data);
            ProcessDrag(*pointer.Data);
        }
    }
    return Input::TouchCount() > 0;
}

void PointerModule::ProcessMouseEvent() {
    const PointerState left = GetMouseState(MouseButton::Left);
    ProcessMousePress(left);
    ProcessMove(*left.Data);
    ProcessDrag(*left.Data);
    // These buttons send no hover events, as the left button's data already stands for the mouse.
    // Scrolling goes out once for the same reason.
    for (const MouseButton button : {MouseButton::Right, MouseButton::Middle}) {
        const PointerState pointer = GetMouseState(button);
        ProcessMousePress(pointer);
        ProcessDrag(*pointer.Data);
    }
    ProcessScroll(*left.Data);
}

void PointerModule::ProcessDrag(PointerEvent& event) {
    if (!event.IsMoving() || !event.PointerDrag) {
        return;
    }
    if (!event.Dragging && ShouldStartDrag(event)) {
        // `Ref` makes a copy, so the target stays the same even if the handler hands `PointerDrag`
        // to another object.
        UiEvents::Send(Ref(event.PointerDrag), &IDragHandler::OnBeginDrag, event);
        event.Dragging = true;
    }
    if (!event.Dragging) {
        return;
    }
    // When a scroll view takes the drag from a button inside it, the button gets its release now
    // and loses the click. An object that takes both press and drag keeps its click.
    if (event.PointerPress != event.PointerDrag) {
        UiEvents::Send(Ref(event.PointerPress), &IPointerUpHandler::OnPointerUp, event);
        event.EligibleForClick = false;
        event.PointerPress = nullptr;
    }
    UiEvents::Send(Ref(event.PointerDrag), &IDragHandler::OnDrag, event);
}

bool PointerModule::ShouldStartDrag(const PointerEvent& event) const {
    const auto threshold = static_cast<float>(GetEventSystem().PixelDragThreshold());
    // Compares squares: with a threshold of 10, a move of 6 across and 8 up gives 100 and starts
    // the drag.
    return !event.UseDragThreshold ||
           (event.Position - event.PressPosition).LengthSquared() >= threshold * threshold;
}

EventSystem& PointerModule::GetEventSystem() const {
    return *GetComponent<EventSystem>();
}

PointerModule::PointerState PointerModule::GetTouchState(const Touch& touch) {
    Ref<PointerEvent> event = FindPointer(touch.FingerId);
    const bool isNew = !event;
    if (isNew) {
        event = AddPointer(touch.FingerId, touch.Position);
    }
    // Stores the new position and subtracts the old one in a single step. A new finger was added
    // at this very position, so its first delta is zero.
    event->Delta = touch.Position - std::exchange(event->Position, touch.Position);
    event->Hit = touch.Phase == TouchPhase::Canceled ? nullptr : GraphicRaycaster::Raycast(touch.Position);
    // A finger seen for the first time counts as pressed even when its phase is no longer `Began`.
    return {event, isNew || touch.Phase == TouchPhase::Began, touch.IsOver()};
}

PointerModule::PointerState PointerModule::GetMouseState(MouseButton button) {
    const Vector2 position = Input::MousePosition();
    Ref<PointerEvent> event = FindPointer(PointerIdOf(button));
    const bool isNew = !event;
    if (isNew) {
        event = AddPointer(PointerIdOf(button), position);
        event->Button = button;
    }
    event->Delta = position - std::exchange(event->Position, position);
    event->ScrollDelta = Input::WheelDelta();

    // Only the left button's data follows the hovering mouse, and a resting mouse casts no ray.
    const PointerState state{event, Input::WasPressed(button), Input::WasReleased(button)};
    const bool follows = button == MouseButton::Left || Input::IsHeld(button);
    const bool isStirring = isNew || event->IsMoving() || event->ScrollDelta != Vector2{};
    // A press or release casts a ray even at rest, because the hit of an unheld right or middle
    // button dates from its last use.
    if (state.Pressed || state.Released || (follows && isStirring)) {
        event->Hit = GraphicRaycaster::Raycast(position);
    }
    return state;
}

void PointerModule::RemovePointerData(const PointerEvent& event) {
    std::erase(_pointers, &event);
}

void PointerModule::ProcessTouchPress(const PointerState& pointer) {
    PointerEvent& event = *pointer.Data;
    if (pointer.Pressed) {
        // A finger does not hover before it lands, so the enter events are sent here, ahead of the
        // press.
        ProcessMove(event);
    }
    ProcessMousePress(pointer);
    if (pointer.Released) {
        Hover(event, nullptr);
    }
}

void PointerModule::ProcessMousePress(const PointerState& pointer) {
    if (pointer.Pressed) {
        BeginPress(*pointer.Data);
    }
    if (pointer.Released) {
        EndPress(*pointer.Data);
    }
}

void PointerModule::ProcessMove(PointerEvent& event) {
    Hover(event, event.Hit);
}

void PointerModule::ProcessScroll(PointerEvent& event) {
    if (event.ScrollDelta.LengthSquared() > Math::EPSILON) {
        UiEvents::Bubble(event.Hit, &IScrollHandler::OnScroll, event);
    }
}

void PointerModule::ProcessKeys() {
    const Ref<SceneObject> selected = GetEventSystem().SelectedObject();
    // A selected object that takes `OnUpdateSelected` keeps the arrows and Enter from being sent
    // on.
    if (UiEvents::Send(selected, &ISelectionHandler::OnUpdateSelected) ||
        !GetEventSystem().SendsNavigationEvents()) {
        return;
    }
    for (const auto& [key, direction] : ARROW_KEYS) {
        // At most one move is taken per frame; an arrow that nobody takes lets the next key have
        // its turn.
        if (Input::WasPressed(key) && UiEvents::Send(selected, &ISelectionHandler::OnMove, direction)) {
            return;
        }
    }
    if (Input::WasPressed(Key::Enter)) {
        UiEvents::Send(selected, &ISelectionHandler::OnSubmit);
    }
}

Ref<PointerEvent> PointerModule::FindPointer(int pointerId) const {
    return Lists::FindOrDefault(_pointers, [&](const auto& event) { return event->PointerId == pointerId; });
}

Ref<PointerEvent> PointerModule::AddPointer(int pointerId, Vector2 position) {
    const Ref<PointerEvent> event = _pointers.emplace_back(New<PointerEvent>());
    event->PointerId = pointerId;
    event->Position = position;
    return event;
}

void PointerModule::BeginPress(PointerEvent& event) {
    event.EligibleForClick = true;
    event.Dragging = false;
    event.UseDragThreshold = true;
    // Stops `ProcessDrag` from starting a drag in the frame of the press.
    event.Delta = {};
    event.PressPosition = event.Position;
    event.PressHit = event.Hit;
    // Done before the press is sent, so that a handler that selects its object then is not undone.
    if (UiEvents::FindHandler<ISelectionHandler>(event.Hit) != GetEventSystem().SelectedObject()) {
        GetEventSystem().SetSelectedObject(nullptr);
    }

    const Ref<SceneObject> pressed = UiEvents::Bubble(event.Hit, &IPointerDownHandler::OnPointerDown, event);
    event.PointerClick = UiEvents::FindHandler<IPointerClickHandler>(event.Hit);
    // An object that takes only clicks still gets the release, and lets `IsLost` see that a press
    // is under way.
    event.PointerPress = pressed ? pressed : event.PointerClick;
    event.PointerDrag = UiEvents::FindHandler<IDragHandler>(event.Hit);
    UiEvents::Send(Ref(event.PointerDrag), &IDragHandler::OnPotentialDrag, event);
}

void PointerModule::EndPress(PointerEvent& event) {
    UiEvents::Send(Ref(event.PointerPress), &IPointerUpHandler::OnPointerUp, event);
    const Ref<SceneObject> clicked = UiEvents::FindHandler<IPointerClickHandler>(event.Hit);
    // Compares handlers, not hits: pressing a button's icon and releasing on its label is still a
    // click.
    if (event.EligibleForClick && clicked && clicked == event.PointerClick) {
        UiEvents::Send(clicked, &IPointerClickHandler::OnPointerClick, event);
    } else if (event.Dragging) {
        UiEvents::Bubble(event.Hit, &IDropHandler::OnDrop, event);
    }
    event.EligibleForClick = false;
    event.PointerPress = nullptr;
    event.PointerClick = nullptr;

    // Comes after the drop, so `PointerDrag` still names the dragged object when `OnDrop` runs.
    if (event.Dragging) {
        UiEvents::Send(Ref(event.PointerDrag), &IDragHandler::OnEndDrag, event);
    }
    event.Dragging = false;
    event.PointerDrag = nullptr;
}

void PointerModule::Hover(PointerEvent& event, const Ref<SceneObject>& object) {
    // Comparing the innermost object is enough to skip a pointer that stays where it was.
    if (event.Hovered.empty() ? !object : object && event.Hovered.front() == object) {
        return;
    }
    std::vector<Ref<SceneObject>> hovered;
    for (Ref<SceneObject> node = object; node; node = UiEvents::ParentOf(*node)) {
        hovered.push_back(node);
    }
    // Stored before any event goes out, while the loops run over local lists that a handler cannot
    // change through the event. Moving from an icon to a label of the same button sends one exit
    // and one enter, as the button is in both chains.
    const std::vector<Ref<SceneObject>> former = std::exchange(event.Hovered, hovered);
    for (const Ref<SceneObject>& node : former) {
        if (!Lists::Contains(hovered, node)) {
            UiEvents::Send(node, &IPointerExitHandler::OnPointerExit, event);
        }
    }
    for (const Ref<SceneObject>& node : hovered) {
        if (!Lists::Contains(former, node)) {
            UiEvents::Send(node, &IPointerEnterHandler::OnPointerEnter, event);
        }
    }
}

}  // namespace Engine
