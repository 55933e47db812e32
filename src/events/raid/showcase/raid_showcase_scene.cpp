#include "events/raid/showcase/raid_showcase_scene.h"

#include <utility>

#include "framework/util/engine_util.h"

namespace Taviolo {

REGISTER_TYPE(RaidShowcaseScene);

void RaidShowcaseScene::SetRaidStatus(const Message<Serverproto::RaidStatus>& raidStatus) {
    // The encounter is compared whole, so one far past the last phase shows none rather than an early one.
    const uint64_t phase = raidStatus && raidStatus->current_state() != Serverproto::UNSTARTED
                               ? raidStatus->current_encounter_index()
                               : 0;
    for (const PerTierObjects& group : _tierObjects) {
        const bool visible = raidStatus && std::cmp_equal(group.PhaseIndex, phase);
        for (const auto& object : group.Objects) {
            EngineUtil::SetActive(object, visible);
        }
    }
}

}  // namespace Taviolo
