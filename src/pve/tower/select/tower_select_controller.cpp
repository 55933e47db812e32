/*
 * Runs the tower selection from request to tap. Entering the state creates the controller, which
 * queues three jobs: load the view, fetch the towers and fetch the statuses. Once they have
 * reported, the collected maps and statuses go to the view, which is shown and scrolled to a
 * starting row. A tapped row comes back as a dispatched action, and the same statuses decide
 * whether its tower is entered or an alert is raised.
 */
#include "pve/tower/select/tower_select_controller.h"

#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "home/model/alert_text_actions.h"
#include "home/model/hud_config.h"
#include "home/services/contextual_message_controller.h"
#include "net/services/tower_service.h"
#include "pve/tower/model/tower_identifiers.h"
#include "pve/tower/model/tower_rules.h"
#include "pve/tower/screen/tower_game_state.h"
#include "pve/tower/select/tower_select_game_state.h"
#include "pve/tower/select/tower_select_view.h"

namespace Taviolo {

REGISTER_TYPE(TowerSelectGameState);

void TowerSelectGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<TowerSelectController>(context);
}

void TowerSelectController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    const auto jobs = New<AsyncJobExecutor>();
    // The view is stored before finished is called, so the completion step can count on _view once
    // this job has reported.
    jobs->Add({Weak{this}, [this](Action finished) {
                   LoadAndRegisterView<TowerSelectView>({this,
                                                         [this, finished](const Ref<TowerSelectView>& view) {
                                                             _view = view;
                                                             finished();
                                                         }},
                                                        false);
               }});
    jobs->Add({Weak{this}, &TowerSelectController::RequestTowers});
    jobs->Add({Weak{this}, &TowerSelectController::RequestStatuses});
    jobs->Execute({this, [this, context] { FinishInitialization(context); }});
}

void TowerSelectController::RequestTowers(Action finished) {
    const auto received = [this, finished](const Message<Serverproto::TowerResponse>& response) {
        _towerMaps.clear();
        for (const Serverproto::Tower& tower : response->towers()) {
            // Maps are flattened across towers in the order of the answer: two towers of 3 and 2
            // maps give rows 0 to 4, where row 3 is the second tower's first map.
            for (const Serverproto::TowerMap& map : tower.maps()) {
                _towerMaps.push_back(Share(map));
            }
        }
        finished();
    };
    // A failure reports finished as well, because the job would otherwise stay open and hold back
    // the completion step. The maps stay as they were, so a first request that fails leaves the
    // list empty.
    const auto failed = [this, finished](int64_t code) {
        LogError("request tower failed, code: {0}", code);
        finished();
    };
    _towerService->Tower(NewMessage<Serverproto::TowerRequest>(),
                         {.success = {this, received},
                          .failure = {this, failed},
                          .silence = {this, &TowerSelectController::IsShutdown}});
}

void TowerSelectController::RequestStatuses(Action finished) {
    const auto received = [this, finished](const Message<Serverproto::TowerStatusResponse>& response) {
        _statuses = response;
        finished();
    };
    // After a failure _statuses stays null, and the list then shows each map as locked.
    const auto failed = [this, finished](int64_t code) {
        LogError("request tower status failed, code: {0}", code);
        finished();
    };
    _towerService->TowerStatus(NewMessage<Serverproto::TowerStatusRequest>(),
                               {.success = {this, received},
                                .failure = {this, failed},
                                .silence = {this, &TowerSelectController::IsShutdown}});
}

void TowerSelectController::FinishInitialization(const Ref<GameStateTransitionContext>& context) {
    if (!_view) {
        return;
    }
    _view->SetData(_towerMaps, _statuses);
    _view->Show(true);
    // The view also scrolls this list when it is asked for the object a message points at, so a
    // jump to the starting row could carry the list away from that target.
    if (!_contextualMessageController->IsCurrentMessageShowing()) {
        _view->GoToIndex(InitialIndex());
    }
    DHudConfig hud = DHudConfig::NoCurrencyAndEnergy();
    hud.TowerCurrency = true;
    ShowHud(hud);
    FeatureInitializeFinish(context);
}

int TowerSelectController::InitialIndex() const {
    std::vector<const Serverproto::TowerMap*> maps;
    maps.reserve(_towerMaps.size());
    // The raw pointers are borrowed from _towerMaps and serve only for the call below. Their order
    // is the row order, so the index that comes back can be used on the list directly.
    for (const auto& map : _towerMaps) {
        maps.push_back(map.Get());
    }
    return TowerRules::InitialListIndex(maps, _statuses ? _statuses.Get() : nullptr);
}

void TowerSelectController::HandleDispatchAction(DTowerSelectListItemAction action) {
    // A map is open when the statuses hold an entry with its identifier. Locked rows can be tapped
    // too, and they fall through to the alert, as does every tap when no statuses were received.
    if (_statuses && action.TowerId) {
        for (const Serverproto::TowerStatus& status : _statuses->statuses()) {
            if (TowerIdentifiers::Equal(status.id(), *action.TowerId)) {
                EnterState<TowerGameState>(New<TowerGameState::TowerContext>(action.TowerId));
                return;
            }
        }
    }
    _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("TOWER_SELECT_TOWER_LOCKED")});
}

}  // namespace Taviolo
