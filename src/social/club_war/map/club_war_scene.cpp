/*
 * Gathers the map's active node objects for the view and switches the battle-only objects on or
 * off.
 */
#include "social/club_war/map/club_war_scene.h"

#include "engine/scene/scene_object.h"
#include "social/club_war/map/club_war_scene_node.h"

namespace Taviolo {

REGISTER_TYPE(ClubWarScene);

std::vector<Ref<ClubWarSceneNode>> ClubWarScene::GetNodes() const {
    std::vector<Ref<ClubWarSceneNode>> nodes;
    for (const Ref<ClubWarSceneNode>& node : _nodesRoot->GetComponentsInChildren<ClubWarSceneNode>()) {
        // The view deactivates the nodes it collects, so a later call leaves out those not shown
        // again since.
        if (node->GetSceneObject()->IsActiveSelf()) {
            nodes.push_back(node);
        }
    }
    return nodes;
}

void ClubWarScene::EnableBattle(bool enable) {
    if (_battleRoot) {
        _battleRoot->SetActive(enable);
    }
}

}  // namespace Taviolo
