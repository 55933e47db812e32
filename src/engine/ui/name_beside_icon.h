#pragma once

#include "engine/ui/ui_component.h"

namespace Engine {

class SceneObject;

/// Sits on the name of a button that shows an icon at one end of its face. The template writes the name's
/// box clear of the icon, so that it stands in the middle of the room that the icon leaves it; while the icon
/// is hidden, the name takes the icon's room as well, and its box keeps from that end as far as from the
/// other, so that it stands in the middle of the face, as the name of a button without an icon does.
class NameBesideIcon final : public UiComponent {
private:
    void OnLateUpdate() override;

    SERIALIZED(Ref<SceneObject>, _icon);
    /// The box's offsets as its template wrote them, taken on the first update.
    bool _measured = false;
    Vector2 _writtenMin;
    Vector2 _writtenMax;
};

}  // namespace Engine
