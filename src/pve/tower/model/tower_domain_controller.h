#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "framework/dispatch/dispatch_handler.h"
#include "pve/tower/model/tower_actions.h"

namespace Tessark {
class DispatchSystem;
}

namespace Taviolo {

struct DPlayerChangeAction;

/// The player's progress on the tower maps, as far as replies have told it.
class TowerDomainController final : public Object,
                                    public Handles<DTowerStatusUpdatedAction, DTowerMapRefreshedAction,
                                                   DTowerEventMapRefreshedAction, DPlayerChangeAction> {
public:
    void Initialize();
    void Shutdown();

    // Null for a map without progress.
    Message<Serverproto::TowerStatus> GetTowerStatus(const Serverproto::TowerIdentifier& id) const;
    Message<Serverproto::TowerStatus> GetTowerStatus(uint64_t towerId, uint64_t towerMapId) const;

private:
    void HandleDispatchAction(DTowerStatusUpdatedAction action) override;
    void HandleDispatchAction(DTowerMapRefreshedAction action) override;
    void HandleDispatchAction(DTowerEventMapRefreshedAction action) override;
    void HandleDispatchAction(DPlayerChangeAction action) override;

    Inject<DispatchSystem> _dispatch{this};
    /// By tower and map.
    std::map<std::pair<uint64_t, uint64_t>, Message<Serverproto::TowerStatus>> _towerStatuses;
    std::string _lastPlayerId;
};

}  // namespace Taviolo
