#pragma once

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/views/widget_dependency_container.h"

namespace Taviolo {

/// The tab of one stone collection: its icon, and how many of its stones the player holds.
class ThaumarStoneCollectionTab final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, int index);
    void Shutdown();
    void SetSelected(bool selected);
    /// Null, for an icon that could not be had, leaves the mark in its place.
    void SetIcon(const Ref<Texture>& texture);
    void SetOwnedCount(int64_t count);

private:
    Ref<DispatchSystem> _dispatchSystem;
    int _index = 0;

    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<RawImage>, _icon);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _selectedIndicator);
    SERIALIZED_OPTIONAL(Ref<Transform>, _selectionContainer);
    SERIALIZED(float, _selectedScale, 1.5f);
    SERIALIZED(Vector3, _selectedOffset);
    SERIALIZED_OPTIONAL(Ref<Label>, _countLabel);
};

}  // namespace Taviolo
