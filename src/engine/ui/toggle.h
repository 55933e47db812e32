#pragma once

#include "engine/ui/selectable.h"

namespace Engine {

class ToggleGroup;

/// A control that a click switches on and off. Its check mark shows while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition { None, Fade };

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool isOn) { Switch(isOn, true); }
    void SetIsOnWithoutNotify(bool isOn) { Switch(isOn, false); }

    const Ref<Graphic>& CheckMark() const { return _checkMark; }
    void SetCheckMark(const Ref<Graphic>& checkMark);
    ToggleTransition GetToggleTransition() const { return _toggleTransition; }
    const Ref<ToggleGroup>& Group() const { return _group; }
    void SetGroup(const Ref<ToggleGroup>& group);

    void OnPointerClick(PointerEvent& event) override;

    /// Raised by clicks and by `SetIsOn`, when the state changes.
    Event<bool> ValueChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;

    void Switch(bool isOn, bool notify);
    void ShowCheckMark(bool instant);

    SERIALIZED(bool, _isOn);
    SERIALIZED(ToggleTransition, _toggleTransition, ToggleTransition::Fade);
    SERIALIZED_OPTIONAL(Ref<Graphic>, _checkMark);
    SERIALIZED_OPTIONAL(Ref<ToggleGroup>, _group);
};

}  // namespace Engine
