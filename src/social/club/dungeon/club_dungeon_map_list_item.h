#pragma once

#include "engine/render/camera.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/logging/log.h"
#include "framework/views/widget_dependency_container.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class ClubDungeonContext;
class ClubDungeonMapWidget;
struct DClubDungeonNodeVisuals;

/// One map of the dungeon screen's list. It loads its map's template, which is not its child but follows it
/// as the list scrolls, so that the map keeps its own canvases.
class ClubDungeonMapListItem final : public WrappedScrollRectListItem, public Loggable<LogCategory::Ui> {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    /// `finished` may be null; it runs once the template has arrived or failed to. The context outlives the
    /// item.
    void SetMap(const Ref<Camera>& worldCamera, const DClubDungeonNodeVisuals& nodeVisuals,
                const ClubDungeonContext* context, Action finished);
    void Shutdown() override;
    /// The map is no child of the item, so it is hidden with it.
    void SetVisible(bool visible) override;

    const Ref<ClubDungeonMapWidget>& MapWidget() const { return _mapWidget; }

private:
    void OnLateUpdate() override;
    void ShutdownMapWidget();
    void Place(const Ref<SceneObject>& map);

    Ref<WidgetDependencyContainer> _dependencies;
    Ref<SingleAssetRegistry> _mapAssetRegistry;
    Ref<ClubDungeonMapWidget> _mapWidget;
    Vector3 _followedPosition;
};

}  // namespace Taviolo
