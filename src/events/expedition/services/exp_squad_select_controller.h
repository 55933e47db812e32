#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "battle/squad/squad_select_controller.h"

namespace Serverproto {
class ExpeditionService;
}

namespace Taviolo {

class ExpSquadSelectView;
struct DExpSquadSelectViewAction;

/// The squad screen of an expedition's battle room or boss. Units that have fought or been deployed rest
/// until their refresh time and cannot join; the room is asked again whether its battle is free, and while
/// another club mate fights it a busy button leads back to the board. The battle starts on the club's run.
class ExpSquadSelectController final : public SquadSelectController,
                                       public Handles<DExpSquadSelectViewAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context, Action completed) override;

    /// The screen is being left because another member already fights the room.
    bool LeavingSquadSelectForBusyBattle() const { return _leavingSquadSelectForBusyBattle; }
    bool IsLeavingForBusyBattle() const { return _leavingSquadSelectForBusyBattle; }

protected:
    void AddInitializeAsyncJobs(AJobExecutor& executor) override;
    void OnInitializeAsyncJobsFinished(Action completed) override;
    void LoadAndRegisterView(Action finished) override;
    void HandleUnitSlotClicked(int unitIndex) override;
    void InitializeAvailableUnits() override;
    void StartBattleImpl() override;
    bool CanAssignToSquad(const OwnedUnit& unit, const OwnedUnit& unitBeingReplaced,
                          bool alertOnFail) override;
    using SquadSelectController::CanAssignToSquad;
    void ShowSavedSquads() override;

private:
    void HandleDispatchAction(DExpSquadSelectViewAction action) override;
    using SquadSelectController::HandleDispatchAction;

    void LoadRoomInfo(Action finished);
    void ShowBusyAlert();
    void StartClubExpeditionBattle();

    Inject<Serverproto::ExpeditionService> _expService{this};
    Ref<SquadSelectGameState::ExpBattleContext> _expContext;
    std::set<uint64_t> _consumedUnits;
    /// Server seconds at which each consumed unit may fight again.
    std::map<uint64_t, uint64_t> _unitCooldowns;
    Ref<ExpSquadSelectView> _expView;
    bool _leavingSquadSelectForBusyBattle = false;
};

}  // namespace Taviolo
