#pragma once

#include <limits>

#include "engine/core/serialized.h"
#include "engine/scene/scene_object.h"

namespace Engine {

/// Runs the `PointerModule` on its object once a frame, and knows the selected object. Disabling it
/// switches all UI input off; `Input` goes on.
class EventSystem final : public Component {
public:
    static constexpr int ANY_POINTER = std::numeric_limits<int>::min();

    /// The one that was enabled last, also while it is switched off.
    static Ref<EventSystem> Current();

    /// How far a pointer moves before its press becomes a drag.
    int PixelDragThreshold() const { return _pixelDragThreshold; }
    void SetPixelDragThreshold(int pixels) { _pixelDragThreshold = pixels; }

    /// Whether the arrow keys and Enter go to the selected object.
    bool SendsNavigationEvents() const { return _sendNavigationEvents; }

    Ref<SceneObject> SelectedObject() const { return _selected; }
    void SetSelectedObject(const Ref<SceneObject>& object);

    /// Whether a raycast target lies under that finger, or under the mouse.
    bool IsPointerOverUi(int fingerId = ANY_POINTER) const;

protected:
    void OnEnable() override;

private:
    SERIALIZED(int, _pixelDragThreshold, 10);
    SERIALIZED(bool, _sendNavigationEvents, true);
    Weak<SceneObject> _selected;
};

}  // namespace Engine
