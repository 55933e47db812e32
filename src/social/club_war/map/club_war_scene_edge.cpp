/*
 * Draws one map edge with two line objects, of which SetConnected keeps exactly one active; that
 * active flag is itself the state that IsConnected reads back.
 */
#include "social/club_war/map/club_war_scene_edge.h"

#include "engine/scene/scene_object.h"

namespace Taviolo {

REGISTER_TYPE(ClubWarSceneEdge);

bool ClubWarSceneEdge::IsConnected() const {
    return _connectedLine->GetSceneObject()->IsActiveSelf();
}

void ClubWarSceneEdge::SetNodeData(const std::string& nodeAId, Vector3 nodeAPos, const std::string& nodeBId,
                                   Vector3 nodeBPos) {
    _nodeAId = nodeAId;
    _nodeBId = nodeBId;
    for (const Ref<LineRenderer>& line : {_connectedLine, _disconnectedLine}) {
        // World space lets the nodes' world positions be used as they are, wherever the clone's
        // parent stands.
        line->UsesWorldSpace = true;
        line->Positions = {nodeAPos, nodeBPos};
    }
    SetConnected(false);
}

void ClubWarSceneEdge::SetConnected(bool connected) {
    _connectedLine->GetSceneObject()->SetActive(connected);
    _disconnectedLine->GetSceneObject()->SetActive(!connected);
}

}  // namespace Taviolo
