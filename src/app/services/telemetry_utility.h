#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/model/telemetry_info.h"
#include "engine/di/inject.h"
#include "proto/serverproto.h"

namespace Tessark {
class DispatchSystem;
}

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;

/// Reports the squad that goes into a battle of any mode, and knows whom to ask about the running battle.
class TelemetryUtility final : public Object {
public:
    /// Sends the preparation, its cost unless `inventoryDelta` is null, and a record for each member of the
    /// squad that the player owns. The result belongs in the battle's transition context.
    Ref<TelemetryInfo> SendBattlePrepareTelemetry(const std::string& battleId, const std::string& battleMode,
                                                  const std::vector<uint64_t>& unitIds, uint64_t leaderUnitId,
                                                  const std::vector<uint64_t>& spellIds,
                                                  const Message<Serverproto::InventoryDelta>& inventoryDelta,
                                                  std::optional<int64_t> prepareVal = {},
                                                  const std::string& prepareStr = "BATTLE_PREPARE",
                                                  OrderedMap<std::string, Any> baseData = {});

    void SetTelemetrySource(const Ref<ITelemetryInfoSource>& source) { _source = source; }
    /// Leaves a source alone that has already taken the old one's place.
    void ClearTelemetrySource(const Ref<ITelemetryInfoSource>& oldSource);
    void ClearTelemetrySource() { _source = nullptr; }
    /// Null outside a battle.
    Ref<TelemetryInfo> GetTelemetryInfo() const;

private:
    void SendProgress(const TelemetryInfo& battle, const std::string& kind, OrderedMap<std::string, Any> data,
                      std::optional<int64_t> value = {});

    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Ref<ITelemetryInfoSource> _source;
};

}  // namespace Taviolo
