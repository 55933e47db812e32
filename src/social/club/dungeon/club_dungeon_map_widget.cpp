/*
 * Hands a dungeon map's data to the node and door widgets of its template. Initialize wires them
 * all and leaves them inactive, so nothing shows until SetMapNodes or SetMapDoors turns on what it
 * needs. Both match widgets to data by position, and a door's position becomes the index that
 * HideOtherDoors compares.
 */
#include "social/club/dungeon/club_dungeon_map_widget.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "social/club/dungeon/club_dungeon_context.h"
#include "social/club/dungeon/club_dungeon_door_widget.h"

namespace Taviolo {

REGISTER_TYPE(ClubDungeonMapWidget);

void ClubDungeonMapWidget::Initialize(const Ref<Camera>& worldCamera,
                                      const DClubDungeonNodeVisuals& nodeVisuals,
                                      const Ref<WidgetDependencyContainer>& dependencies) {
    for (const Ref<ClubDungeonNodeWidget>& node : _nodes) {
        node->Initialize(nodeVisuals, dependencies);
        node->GetSceneObject()->SetActive(false);
    }
    for (const Ref<ClubDungeonDoorWidget>& door : _doors) {
        door->Initialize(dependencies);
        door->GetSceneObject()->SetActive(false);
    }
    // The nodes and doors have just been deactivated, so canvases beneath them are found only
    // because inactive objects are included.
    for (const Ref<Canvas>& canvas :
         GetSceneObject()->GetComponentsInChildren<Canvas>(Search::IncludeInactive)) {
        canvas->SetWorldCamera(worldCamera);
    }
}

void ClubDungeonMapWidget::SetMapNodes(int mapIndex, const ClubDungeonContext& context) {
    const auto& maps = context.DungeonData->maps();
    if (mapIndex < 0 || mapIndex >= maps.size()) {
        return;
    }
    const auto& map = maps.Get(mapIndex);
    const auto& status = *context.Status;
    for (size_t i = 0; i < _nodes.size(); ++i) {
        const Ref<ClubDungeonNodeWidget>& widget = _nodes[i];
        // A template may hold more widgets than the map has nodes: with five widgets and three
        // nodes, widgets 3 and 4 are hidden.
        if (i >= static_cast<size_t>(map.nodes_size())) {
            widget->Hide();
            continue;
        }
        const auto node = Share(map.nodes(static_cast<int>(i)));
        const uint64_t id = node->id();
        const auto* players = context.FindPlayers(id);
        // Ids below the current one count as completed. With current id 7, node 6 is completed,
        // node 7 is current and node 8 is neither. If the status does not allow participation,
        // node 7 is neither as well and shows as locked.
        widget->Show(node, id < context.CurrentNodeId(),
                     id == context.CurrentNodeId() && status.can_participate(),
                     players != nullptr ? static_cast<int>(players->size()) : 0,
                     context.IsFinalNode(id) && status.final_node_wins() != 0);
    }
}

void ClubDungeonMapWidget::SetMapDoors(const std::vector<uint64_t>& failedDoors) {
    for (size_t i = 0; i < _doors.size(); ++i) {
        // The failed doors are zero-based positions, so {0, 2} marks the first and third door.
        _doors[i]->SetData(static_cast<int32_t>(i), std::ranges::find(failedDoors, i) != failedDoors.end());
        _doors[i]->GetSceneObject()->SetActive(true);
    }
}

void ClubDungeonMapWidget::HideOtherDoors(int32_t doorIndex) {
    for (const Ref<ClubDungeonDoorWidget>& door : _doors) {
        // This compares the index stored by SetData, so SetMapDoors has to run first. An index
        // that matches no door hides them all.
        if (door->DoorIndex() != doorIndex) {
            door->Hide();
        }
    }
}

void ClubDungeonMapWidget::Shutdown() {
    for (const Ref<ClubDungeonNodeWidget>& node : _nodes) {
        node->Shutdown();
    }
    for (const Ref<ClubDungeonDoorWidget>& door : _doors) {
        door->Shutdown();
    }
}

}  // namespace Taviolo
