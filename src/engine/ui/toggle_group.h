#pragma once

#include "engine/ui/toggle.h"

namespace Engine {

/// Keeps at most one of its enabled toggles on. Unless it allows switching off, a click on the one that is
/// on does nothing.
class ToggleGroup final : public UiComponent {
public:
    bool AllowsSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

    /// The toggle that is on, if any.
    Ref<Toggle> ActiveToggle() const;
    void SetAllTogglesOff();

private:
    friend class Toggle;

    void Join(Toggle& toggle);
    void Leave(const Toggle& toggle);
    void SwitchOffAllBut(const Toggle* kept, bool notify);

    SERIALIZED(bool, _allowSwitchOff);
    std::vector<Weak<Toggle>> _toggles;
};

}  // namespace Engine
