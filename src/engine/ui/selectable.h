#pragma once

#include "engine/core/event.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"

namespace Engine {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

/// The tint of a control in each of its states.
struct ColorBlock {
    SERIALIZED(Color, NormalColor, Color::White());
    SERIALIZED(Color, HighlightedColor, 0.95f, 0.95f, 0.95f);
    SERIALIZED(Color, PressedColor, 0.8f, 0.8f, 0.8f);
    SERIALIZED(Color, SelectedColor, Color::White());
    SERIALIZED(Color, DisabledColor, 0.5f, 0.5f, 0.5f, 0.8f);
    SERIALIZED(float, FadeDurationS, 0.1f);

    Color For(SelectionState state) const;
};

/// The base of the controls: follows the pointer and tints a graphic by its state.
class Selectable : public UiComponent,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectionHandler {
public:
    enum class Transition { None, ColorTint };

    /// The control's own switch.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);

    /// The switch, and those of all canvas groups above.
    bool IsInteractable() const;

    /// The graphic that is tinted: the object's own unless another is set.
    Ref<Graphic> TargetGraphic() const;
    void SetTargetGraphic(const Ref<Graphic>& graphic);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition);

    SelectionState CurrentState() const;

    /// Makes this the event system's selected object.
    void Select();

    /// Shows the present state, if it is not the one shown.
    void RefreshState();

    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnParentChanged() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// Shows a state: on enabling, and whenever it changes.
    virtual void DoStateTransition(SelectionState state, bool instant);

    /// Whether the control acts on the event: the primary button, while running and interactable.
    bool Accepts(const PointerEvent& event) const;

private:
    void ShowStateAtOnce();

    SERIALIZED(bool, _interactable, true);
    SERIALIZED(Transition, _transition, Transition::ColorTint);
    SERIALIZED(ColorBlock, _colors);
    SERIALIZED_OPTIONAL(Ref<Graphic>, _targetGraphic);
    SelectionState _shownState = SelectionState::Normal;
    int _pointersInside = 0;
    bool _isPressed = false;
    bool _isSelected = false;
};

}  // namespace Engine
