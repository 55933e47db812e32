/*
 * Brings an encounter's ground markings in and out with two optional timelines, stopping the
 * opposite one first so that they do not play over each other.
 */
#include "battle/stage/battle_grid_component.h"

#include "engine/scene/scene_object.h"

namespace Taviolo {

REGISTER_TYPE(BattleGridComponent);
REGISTER_TYPE(BattleAreaProxyPlayerCombo);

namespace {

void StopIfPlaying(const Ref<TimelineDirector>& director) {
    if (director && director->IsPlaying()) {
        director->Stop();
    }
}

}  // namespace

void BattleGridComponent::PlayEncounterStart() {
    StopIfPlaying(_encounterEnd);
    // An earlier end without a timeline leaves the object inactive.
    GetSceneObject()->SetActive(true);
    if (_encounterStart) {
        _encounterStart->Play();
    }
}

void BattleGridComponent::PlayEncounterEnd() {
    StopIfPlaying(_encounterStart);
    if (_encounterEnd) {
        _encounterEnd->Play();
    } else {
        // Without an end timeline the markings vanish at once.
        GetSceneObject()->SetActive(false);
    }
}

}  // namespace Taviolo
