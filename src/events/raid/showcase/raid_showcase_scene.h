#pragma once

#include <vector>

#include "framework/features/feature_scene.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The showcase of a raid whose encounters are fought in order: one group of objects per phase, of which
/// only the current phase's shows.
class RaidShowcaseScene final : public AFeatureScene {
public:
    struct PerTierObjects {
        SERIALIZED(int, PhaseIndex, 0);
        SERIALIZED(std::vector<Ref<SceneObject>>, Objects);
    };

    /// Without a status every group hides; a raid that has not begun shows its first phase.
    void SetRaidStatus(const Message<Serverproto::RaidStatus>& raidStatus);

private:
    SERIALIZED(std::vector<PerTierObjects>, _tierObjects);
};

}  // namespace Taviolo
