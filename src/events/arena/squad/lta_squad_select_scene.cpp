/*
 * Passes the arena's slot markers to the shared squad scene and switches layout roots and cameras,
 * each on its own.
 */
#include "events/arena/squad/lta_squad_select_scene.h"

#include "engine/scene/scene_object.h"

namespace Taviolo {

REGISTER_TYPE(LtaSquadSelectScene);

void LtaSquadSelectScene::Initialize() {
    SquadSelectScene::Initialize();
    // Goes in as a range because a vector of the derived marker does not convert to a vector of
    // its base.
    SetWorldSlotMarkers({_ltaWorldSlotMarkers.begin(), _ltaWorldSlotMarkers.end()});
}

void LtaSquadSelectScene::SetSquadSelectWorldRootActive(bool active) {
    _squadSelectLayoutWorldRoot->SetActive(active);
}

void LtaSquadSelectScene::SetRankingWorldRootActive(bool active) {
    _rankingLayoutWorldRoot->SetActive(active);
}

void LtaSquadSelectScene::SetSquadSelectDefaultCameraActive(bool active) {
    _squadSelectDefaultCameraNode->SetActive(active);
}

void LtaSquadSelectScene::SetSquadSelectPvpChestCameraActive(bool active) {
    _squadSelectPvpChestsCameraNode->SetActive(active);
}

}  // namespace Taviolo
