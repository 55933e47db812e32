#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "framework/views/widget_dependency_container.h"
#include "social/club/dungeon/club_dungeon_node_widget.h"

namespace Taviolo {

class ClubDungeonContext;
class ClubDungeonDoorWidget;

/// The root of a dungeon map's template: its nodes along a path and its doors. The dungeon screen shows the
/// nodes; the door choice shows only the doors.
class ClubDungeonMapWidget final : public Component {
public:
    /// Hides every node and door.
    void Initialize(const Ref<Camera>& worldCamera, const DClubDungeonNodeVisuals& nodeVisuals,
                    const Ref<WidgetDependencyContainer>& dependencies);
    /// The context outlives the widget.
    void SetMapNodes(int mapIndex, const ClubDungeonContext& context);
    void SetMapDoors(const std::vector<uint64_t>& failedDoors);
    /// Dissolves every door but that one.
    void HideOtherDoors(int32_t doorIndex);
    void Shutdown();

    const std::vector<Ref<ClubDungeonNodeWidget>>& Nodes() const { return _nodes; }
    const std::vector<Ref<ClubDungeonDoorWidget>>& Doors() const { return _doors; }

private:
    SERIALIZED(std::vector<Ref<ClubDungeonNodeWidget>>, _nodes);
    SERIALIZED(std::vector<Ref<ClubDungeonDoorWidget>>, _doors);
};

}  // namespace Taviolo
