/*
 * Loads the map template for one list row and keeps the map centred on that row without making it
 * a child. SetMap picks the map by the row's data index, and its load callback places, initializes
 * and fills the map widget. From then on OnLateUpdate moves the map with the row and SetVisible
 * passes visibility on. Initialize must run before SetMap, since it creates the registry that does
 * the loading.
 */
#include "social/club/dungeon/club_dungeon_map_list_item.h"

#include "engine/ui/rect_transform.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/util/engine_util.h"
#include "social/club/dungeon/club_dungeon_context.h"
#include "social/club/dungeon/club_dungeon_map_widget.h"

namespace Taviolo {

REGISTER_TYPE(ClubDungeonMapListItem);

namespace {

// Averages two opposite corners, so the result does not depend on the rect's pivot: corners at (0,
// 0) and (4, 2) give (2, 1).
Vector3 CenterOf(const Ref<RectTransform>& rect) {
    const auto corners = EngineUtil::GetWorldCornersNonAlloc(rect);
    return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace

void ClubDungeonMapListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dependencies = dependencies;
    _mapAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
}

void ClubDungeonMapListItem::SetMap(const Ref<Camera>& worldCamera,
                                    const DClubDungeonNodeVisuals& nodeVisuals,
                                    const ClubDungeonContext* context, Action finished) {
    // The old widget goes before the index is checked, so an item with an index out of range ends
    // up with no map widget rather than the previous one.
    ShutdownMapWidget();
    const int mapIndex = ListItemDataIndex();
    const auto& maps = context->DungeonData->maps();
    if (mapIndex < 0 || mapIndex >= maps.size()) {
        // The callback runs on this path too, so a caller waiting for it is still released.
        if (finished) {
            finished();
        }
        return;
    }
    const std::string mapTemplate = maps.Get(mapIndex).map_template();
    // The load may complete after SetMap has returned, so the callback holds copies of the visuals
    // and the template name. The context is captured as a bare pointer and must still be alive by
    // then.
    const DClubDungeonNodeVisuals visuals = nodeVisuals;
    _mapAssetRegistry->GetAsset(
        mapTemplate, false,
        {this, [this, worldCamera, visuals, context, mapIndex, mapTemplate,
                finished](const Ref<AssetHandle>& handle) {
             if (ListItemDataIndex() != mapIndex) {
                 // Bound to another map meanwhile: that map's own load takes the registry's place.
                 _mapAssetRegistry->Unload();
             } else if (const auto map = handle ? handle->GetAsset<SceneObject>() : nullptr) {
                 _mapWidget = map->GetComponent<ClubDungeonMapWidget>();
                 if (_mapWidget) {
                     Place(map);
                     // Initialize deactivates every node and door, so SetMapNodes has to follow it
                     // to turn the used nodes back on.
                     _mapWidget->Initialize(worldCamera, visuals, _dependencies);
                     _mapWidget->SetMapNodes(mapIndex, *context);
                 } else {
                     LogError("Expected ClubDungeonMapWidget from " + mapTemplate);
                 }
             }
             if (finished) {
                 finished();
             }
         }});
}

void ClubDungeonMapListItem::Place(const Ref<SceneObject>& map) {
    // Beside the list's content, so that the list's mask clips the map while the map keeps out of the rows.
    const auto list = GetComponentInParent<WrappedScrollRect>(Search::IncludeInactive);
    const Ref<Transform> parent = list ? Ref<Transform>(list->Viewport()) : GetTransform()->Parent();
    map->GetTransform()->SetParent(parent, Keep::Local);
    _followedPosition = CenterOf(GetRectTransform());
    map->GetTransform()->SetPosition(_followedPosition);
    // SetVisible cannot reach a map that has not loaded yet, so the row's current visibility is
    // applied here.
    map->SetActive(IsVisible());
}

void ClubDungeonMapListItem::SetVisible(bool visible) {
    WrappedScrollRectListItem::SetVisible(visible);
    if (_mapWidget) {
        _mapWidget->GetSceneObject()->SetActive(visible);
    }
}

void ClubDungeonMapListItem::OnLateUpdate() {
    if (!_mapWidget) {
        return;
    }
    const Vector3 center = CenterOf(GetRectTransform());
    // The map's transform is written only when the row's centre has moved since the last
    // placement.
    if (center != _followedPosition) {
        _mapWidget->GetTransform()->SetPosition(center);
        _followedPosition = center;
    }
}

void ClubDungeonMapListItem::ShutdownMapWidget() {
    if (_mapWidget) {
        _mapWidget->Shutdown();
    }
    _mapWidget = nullptr;
}

void ClubDungeonMapListItem::Shutdown() {
    // The widget shuts down while its asset is still loaded; the registry unloads it afterwards.
    ShutdownMapWidget();
    if (_mapAssetRegistry) {
        _mapAssetRegistry->Unload();
    }
    _mapAssetRegistry = nullptr;
    _dependencies = nullptr;
    WrappedScrollRectListItem::Shutdown();
}

}  // namespace Taviolo
