#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace Tessark {
class Badge;
class UiInputSquish;
}  // namespace Tessark

namespace Tessark::UI {

class LockableFeature;

/// One tab of a `TabGroup`. Its button, lock and squish default to those on its own object.
class Tab : public Component {
public:
    const Ref<Button>& GetButton() const { return _button; }
    const Ref<Badge>& GetBadge() const { return _badge; }
    const Ref<LockableFeature>& GetLockableFeature() const { return _lockableFeature; }
    const Ref<UiInputSquish>& InputSquish() const { return _inputSquish; }

    void SetSelected(bool selected, bool immediate);

    void OnFieldsLoaded() override;

private:
    SERIALIZED_OPTIONAL(Ref<Button>, _button);
    SERIALIZED_OPTIONAL(Ref<Badge>, _badge);
    SERIALIZED_OPTIONAL(Ref<LockableFeature>, _lockableFeature);
    SERIALIZED_OPTIONAL(Ref<UiInputSquish>, _inputSquish);
    /// Takes the two colours; by default the button's own graphic does.
    SERIALIZED_OPTIONAL(Ref<Image>, _image);
    SERIALIZED(Color, _selectedColor, Color::White());
    SERIALIZED(Color, _unselectedColor, Color::White());
    /// Shown while the tab is selected.
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _glow);
};

}  // namespace Tessark::UI
