#include "pve/tower/model/tower_domain_controller.h"

#include "engine/core/lists.h"
#include "framework/dispatch/dispatch_system.h"
#include "player/model/player_actions.h"

namespace Taviolo {

void TowerDomainController::Initialize() {
    _dispatch->Register(this);
}

void TowerDomainController::Shutdown() {
    _dispatch->Unregister(this);
}

Message<Serverproto::TowerStatus> TowerDomainController::GetTowerStatus(
    const Serverproto::TowerIdentifier& id) const {
    return GetTowerStatus(id.tower_id(), id.map_id());
}

Message<Serverproto::TowerStatus> TowerDomainController::GetTowerStatus(uint64_t towerId,
                                                                        uint64_t towerMapId) const {
    return Lists::ValueOr(_towerStatuses, {towerId, towerMapId});
}

void TowerDomainController::HandleDispatchAction(DTowerStatusUpdatedAction action) {
    if (action.Status) {
        _towerStatuses[{action.Status->id().tower_id(), action.Status->id().map_id()}] = action.Status;
    }
}

void TowerDomainController::HandleDispatchAction(DTowerMapRefreshedAction action) {
    _towerStatuses.erase({action.TowerId->tower_id(), action.TowerId->map_id()});
}

void TowerDomainController::HandleDispatchAction(DTowerEventMapRefreshedAction action) {
    std::erase_if(_towerStatuses, [&](const auto& entry) {
        return entry.second->id().tower_id() == action.TowerId->tower_id();
    });
}

// Records stay for the app's lifetime, but they are one player's progress: signing in as someone else
// must not show (or act on) the previous player's maps. Refetches of the same player keep them.
void TowerDomainController::HandleDispatchAction(DPlayerChangeAction action) {
    if (!action.Player) {
        return;
    }
    if (!_lastPlayerId.empty() && _lastPlayerId != action.Player->id()) {
        _towerStatuses.clear();
    }
    _lastPlayerId = action.Player->id();
}

}  // namespace Taviolo
