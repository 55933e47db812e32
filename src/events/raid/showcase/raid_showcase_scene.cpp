#include "events/raid/showcase/raid_showcase_scene.h"

#include "framework/util/engine_util.h"

namespace Taviolo {

REGISTER_TYPE(RaidShowcaseScene);

void RaidShowcaseScene::SetRaidStatus(const Message<Serverproto::RaidStatus>& raidStatus) {
    const int phase = raidStatus && raidStatus->current_state() != Serverproto::UNSTARTED
                          ? static_cast<int>(raidStatus->current_encounter_index())
                          : 0;
    for (const PerTierObjects& group : _tierObjects) {
        const bool visible = raidStatus && group.PhaseIndex == phase;
        for (const auto& object : group.Objects) {
            EngineUtil::SetActive(object, visible);
        }
    }
}

}  // namespace Taviolo
