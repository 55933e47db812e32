#pragma once

#include "engine/core/message.h"
#include "proto/campaign.pb.h"

namespace Serverproto {

using namespace serverproto;

/// An enemy as a unit row shows it: the server's record, and the health that it carries between the battles
/// of a tower run or an expedition. The health is the screen's own and never travels with the record.
struct EnemyPreview {
    Engine::Message<EnemyUnitPreview> Record;
    bool ShowHealth = false;
    bool IsAlive = false;
    /// From 0 to 1.
    float HealthPercent = 0.0f;

    void EnableHealthPreview(bool isAlive, float healthPercent) {
        ShowHealth = true;
        IsAlive = isAlive;
        HealthPercent = healthPercent;
    }
};

}  // namespace Serverproto
