#pragma once

#include <optional>

#include "engine/core/quaternion.h"
#include "engine/core/vector.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

/// One trophy of the profile's shelf: its name, and its model turning in a picture of its own while the
/// shelf has a render texture for it. The model stands under the shelf's common root, and is kept where the
/// row's camera sees it however the row is laid out or scrolled.
class PlayerProfileTrophyListItem final : public WrappedScrollRectListItem {
public:
    /// `renderTexture` may be null: the row then shows the name alone.
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Ref<RenderTexture> renderTexture,
                    const Ref<Transform>& layoutGroup);
    void SetData(const Gamedata::InventoryItem* trophy);
    void Shutdown() override;

    bool HasRenderTexture() const { return static_cast<bool>(_renderTexture); }

private:
    /// Where the model's root stands as seen from the row's camera.
    struct Pose {
        Vector3 Position;
        Quaternion Rotation;
        Vector3 Scale = Vector3::One();
    };

    void ShowModel(const Ref<SceneObject>& model);
    /// Before every picture, once the rows have been laid out: puts the model's root where the row's camera
    /// first saw it, since the camera moves with the row and the root does not.
    void KeepModelBeforeCamera();
    void StopFollowingCamera();

    std::optional<Pose> _rootSeenFromCamera;

    Ref<LocalizationManager> _lm;
    Ref<SingleAssetRegistry> _singleAssetRegistry;
    Ref<RenderTexture> _renderTexture;
    Ref<SceneObject> _model;
    Ref<Transform> _layoutGrp;

    SERIALIZED(Ref<RawImage>, _image);
    SERIALIZED(Ref<Label>, _nameLabel);
    SERIALIZED_OPTIONAL(Ref<Camera>, Camera);
    SERIALIZED_OPTIONAL(Ref<Transform>, _trophyRoot);
};

}  // namespace Taviolo
