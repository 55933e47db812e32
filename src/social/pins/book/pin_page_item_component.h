/*
 * Declares the list row for one pin, which keeps the entry it shows so that a tap can pass it on.
 */
#pragma once

#include "engine/ui/button.h"
#include "framework/badges/badge.h"
#include "framework/badges/row_badge.h"
#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/tessark.h"

namespace Engine {
class Image;
class RawImage;
}  // namespace Engine

namespace Tessark {
class ABadgingController;
class SingleAssetRegistry;
namespace UI {
class WidgetDependencyContainer;
}
}  // namespace Tessark

namespace Taviolo {

class PinPageItemData;

/// A pin of the book: its picture, in colour once owned, a lock while not, and the progress of the activity
/// that awards it.
class PinPageItemComponent final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void SetData(const Ref<PinPageItemData>& entry);
    void Shutdown() override;
    void SetVisible(bool visible) override;

    // The entry last given to SetData, or null before the first call and after a null one.
    const Ref<PinPageItemData>& Data() const { return _data; }
    const Ref<SceneObject>& ProgressContainer() const { return _progressContainer; }
    const Ref<Label>& ProgressLabel() const { return _progressLabel; }
    const Ref<SceneObject>& LockObject() const { return _lockObject; }

private:
    void ButtonClicked();

    // Created for this row in Initialize and unloaded in Shutdown; the pin textures are loaded
    // through it.
    Ref<SingleAssetRegistry> _assetRegistry;
    Ref<DispatchSystem> _dispatch;
    Ref<ABadgingController> _badgingController;
    // Ties _badge to the badging controller from Initialize until Shutdown, and is told when the
    // row is shown or hidden.
    RowBadge _rowBadge;
    Ref<PinPageItemData> _data;

    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<RawImage>, _image);
    SERIALIZED(Ref<SceneObject>, _lockObject);
    SERIALIZED(Ref<SceneObject>, _progressContainer);
    SERIALIZED(Ref<Image>, _progressFill);
    SERIALIZED(Ref<Label>, _progressLabel);
    // Active exactly when _image is not, for a pin whose icon is obscured.
    SERIALIZED(Ref<SceneObject>, _obscuredIconObject);
    // Tints the picture of a pin that isn't owned. Its own alpha has no effect, because SetData
    // puts the image's alpha in its place.
    SERIALIZED(Color, _mysteryColor, Color::Black());
    SERIALIZED(Ref<Badge>, _badge);
};

}  // namespace Taviolo
