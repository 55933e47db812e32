#pragma once

#include "engine/ui/event_handlers.h"

namespace Engine {

class EventSystem;

/// Turns `Input` into the events of event_handlers.h. It lies on the event system's object. A subclass
/// overrides the virtual steps and builds them from the others.
class PointerModule : public Component {
public:
    /// One pointer in this frame.
    struct PointerState {
        Ref<PointerEvent> Data;
        bool Pressed = false;
        bool Released = false;
    };

    /// One frame: the keys to the selected object, then the touches or, when there are none, the mouse.
    virtual void Process();

    /// Ends, without a click, the presses whose release came while input was off. Runs before `Process`.
    void CancelLostPointers();

protected:
    /// Tells whether there were any touches.
    virtual bool ProcessTouchEvents();
    virtual void ProcessMouseEvent();
    virtual void ProcessDrag(PointerEvent& event);

    /// Whether a pointer that has moved starts its drag now: by default, once it is past the threshold.
    virtual bool ShouldStartDrag(const PointerEvent& event) const;

    EventSystem& GetEventSystem() const;

    /// Brings a pointer's data up to date; once a frame. A touch that is new here counts as pressed.
    PointerState GetTouchState(const Touch& touch);
    PointerState GetMouseState(MouseButton button);
    void RemovePointerData(const PointerEvent& event);

    /// The press step: pointer down, or pointer up, click, drop and the end of the drag. A lifted finger
    /// also leaves what it was over.
    void ProcessTouchPress(const PointerState& pointer);
    void ProcessMousePress(const PointerState& pointer);

    /// The move step: pointer exit and enter.
    void ProcessMove(PointerEvent& event);

    /// Sends this frame's turn of the wheel, if any.
    void ProcessScroll(PointerEvent& event);

private:
    void ProcessKeys();
    Ref<PointerEvent> FindPointer(int pointerId) const;
    Ref<PointerEvent> AddPointer(int pointerId, Vector2 position);
    void BeginPress(PointerEvent& event);
    void EndPress(PointerEvent& event);
    void Hover(PointerEvent& event, const Ref<SceneObject>& object);

    std::vector<Ref<PointerEvent>> _pointers;
};

}  // namespace Engine
