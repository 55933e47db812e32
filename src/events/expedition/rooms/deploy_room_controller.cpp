/*
 * Runs the deploy room popup between the server, the player's inventory and the view. Opening goes
 * from the context to a fetch, if the room's data is missing, then to the view, which receives the
 * sorted units along with the resting and refused ones. Unit taps are passed to the view, which
 * keeps the selection; its deploy action comes back here, is sent to the server, and on success
 * updates the view, the analytics and the rest of the game in that order. Without a valid context
 * no view is loaded, so the handlers check for the context or the view first.
 */
#include "events/expedition/rooms/deploy_room_controller.h"

#include <algorithm>

#include "app/kit/resync/refusal_alert.h"
#include "battle/model/battle_restriction_evaluator.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/saturating.h"
#include "events/expedition/board/expedition_board_actions.h"
#include "events/expedition/model/expedition_actions.h"
#include "events/expedition/model/expedition_domain_controller.h"
#include "events/expedition/model/expedition_extensions.h"
#include "events/expedition/rooms/deploy_room_view.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/logging/log.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/owned_records.h"
#include "net/services/expedition_service.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Taviolo {

REGISTER_TYPE(DeployRoomController);

namespace {

// Puts every unit on one scale: usable units by power, resting ones at 0, refused ones at -1. The
// resting test comes first, so a unit that is both resting and refused sorts with the resting.
int64_t SortKey(const Serverproto::Unit& unit, const std::set<uint64_t>& consumed,
                const std::set<uint64_t>& prohibited) {
    if (consumed.contains(unit.definition_id())) {
        return 0;
    }
    if (prohibited.contains(unit.definition_id())) {
        return -1;
    }
    // Capped before the cast, since a larger unsigned rating would turn negative and sink below
    // the refused units.
    return static_cast<int64_t>(std::min<uint64_t>(unit.power_rating(), INT64_MAX));
}

}  // namespace

int32_t DeployRoomController::SortUnits(const Serverproto::Unit& a, const Serverproto::Unit& b,
                                        const std::set<uint64_t>& consumed,
                                        const std::set<uint64_t>& prohibited) {
    const int64_t left = SortKey(a, consumed, prohibited);
    const int64_t right = SortKey(b, consumed, prohibited);
    // Negative means that `a` comes first. A usable unit of power 900 against a resting one of
    // 2000 compares 900 with 0 and gives -1. Comparing instead of subtracting also avoids overflow
    // and the narrowing to 32 bits.
    return left == right ? 0 : (left > right ? -1 : 1);
}

void DeployRoomController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    // A missing context, or one of another type, still completes the opening, or the caller would
    // wait forever.
    if (!_context) {
        completed();
        return;
    }
    _data = _context->RoomData;
    // The jobs depend on each other: LoadRoomView reads the `_data` that FetchRoom fills, so the
    // fetch has to end first.
    const auto jobs = New<SyncJobExecutor>();
    if (!_data) {
        jobs->Add({Weak{this}, &DeployRoomController::FetchRoom});
    }
    jobs->Add({Weak{this}, &DeployRoomController::LoadRoomView});
    jobs->Execute(completed);
}

// The service runs `done` after a success or a failure alike, so the next job always gets its turn
// and decides by whether `_data` is set.
void DeployRoomController::FetchRoom(Action done) {
    const auto request = NewMessage<Serverproto::ExpeditionGetRoomInfoRequest>();
    request->set_x(_context->X);
    request->set_y(_context->Y);
    // The request's level is unsigned; a negative floor would wrap to a huge number, so it is
    // raised to 0.
    request->set_level(static_cast<uint32_t>(std::max(0, _context->Floor)));
    const auto received = [this](const Message<Serverproto::ExpeditionGetRoomInfoResponse>& response) {
        // A reply without a deploy room leaves `_data` null and `_roomFailure` empty, and
        // LoadRoomView then falls back to the general error code.
        if (response->has_deploy_room()) {
            _data = Share(response->deploy_room());
        }
    };
    const auto failed = [this](int64_t code) {
        Engine::LogError(Format("Error loading updated deploy room info: {0}", code));
        _roomFailure = code;
    };
    _expService->GetRoomInfo(request, {.success = {this, received},
                                       .failure = {this, failed},
                                       .done = done,
                                       .silence = {this, &DeployRoomController::IsShutdown}});
}

void DeployRoomController::LoadRoomView(Action done) {
    if (!_data) {
        // Without its room there is nothing to show: the popup closes, and says why, so that the tap on the
        // room does not seem to have done nothing.
        AlertFailure(*_dispatchSystem, *_lm, _roomFailure.value_or(Serverproto::Error),
                     "EXPEDITION_DEPLOY_ROOM_LOAD_ERROR");
        // Reported on this path too, so that the job chain and the popup's opening finish before
        // the popup closes.
        done();
        Close();
        return;
    }
    // A requirement of 0 means that the room takes any unit; the null restriction then also hides
    // the restriction text in the view.
    _restriction =
        _data->requirement() != 0 ? _gamedataDC->GetBattleRestriction(_data->requirement()) : nullptr;
    // The deploy request later uses these: the position comes from the room itself, the floor from
    // the context.
    _x = _data->x();
    _y = _data->y();
    _floor = _context->Floor;
    LoadView<DeployRoomView>(
        {this, [this, done](const Ref<DeployRoomView>& view) { ViewLoaded(view, done); }});
}

void DeployRoomController::ViewLoaded(const Ref<DeployRoomView>& view, Action done) {
    _roomView = view;
    std::vector<Message<Serverproto::Unit>> units = _playerDC->GetUnitInventory();
    BattleRestrictionEvaluator::Units ineligible;
    // Only the list of ineligible units is wanted here. The allowed ones that it returns are
    // dropped, because the popup lists the whole inventory and marks the units that cannot go.
    BattleRestrictionEvaluator::GetAllowedUnits(units, _restriction, &ineligible);
    const std::vector<uint64_t> consumed = _expDC->GetConsumedUnits();
    // Both sets must be filled before the sort, which reads them for every comparison.
    ConsumeUnits(consumed);
    ProhibitUnits(ineligible);
    // A stable sort keeps the inventory's order among equal keys, as with the resting units, which
    // all share the key 0.
    std::stable_sort(units.begin(), units.end(), [this](const auto& left, const auto& right) {
        return SortUnits(*left, *right, _consumedUnits, _prohibitedUnits) < 0;
    });
    // Without a status this stays null, and the view shows resting units without a refresh time.
    const auto unitStatus = _context->Status ? Share(_context->Status->unitstatus())
                                             : Message<Serverproto::ExpeditionUnitStatus>();
    // The order of `units` is final from here on: the view uses a unit's position in it as its row
    // index.
    _roomView->SetData(unitStatus, units, consumed, ineligible, _data->description_key(), _restriction,
                       _data);
    done();
}

void DeployRoomController::ProhibitUnits(const std::vector<Message<Serverproto::Unit>>& units) {
    for (const auto& unit : units) {
        _prohibitedUnits.insert(unit->definition_id());
    }
}

void DeployRoomController::ConsumeUnits(const std::vector<uint64_t>& units) {
    _consumedUnits.insert(units.begin(), units.end());
}

void DeployRoomController::TickUpdate() {
    // Ticks can come before the view has loaded or after Shutdown has dropped it.
    if (_roomView) {
        _roomView->TickUpdate();
    }
}

void DeployRoomController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    // Sent on every shutdown, also when the room failed to load and no view was ever shown.
    _dispatchSystem->Dispatch(DExpeditionBoardRoomInfoPopupClosedAction{});
    _roomView = nullptr;
    APopupController::Shutdown();
}

Ref<ITransitionContext> DeployRoomController::GetCurrentContext() {
    if (!_context) {
        return nullptr;
    }
    // The room's data is left out on purpose, so that opening the popup again from this context
    // fetches the room anew instead of showing an old score.
    return New<Context>(nullptr, _context->Definition, _context->Status, _context->X, _context->Y,
                        _context->Floor);
}

void DeployRoomController::HandleDispatchAction(DUnitListItemAction action) {
    // Other kinds of list action are ignored, as are clicks that arrive while there is no view.
    if (action.Type == DUnitListItemAction::ActionType::Clicked && _roomView) {
        _roomView->ToggleUnit(action.UnitDefinitionId, action.ListItemDataIndex);
    }
}

void DeployRoomController::HandleDispatchAction(DDeployRoomDeployUnitsAction action) {
    // An empty deployment would be a request for nothing, so it is dropped before the scrim is
    // taken.
    if (!_context || action.Units.empty()) {
        return;
    }
    const auto request = NewMessage<Serverproto::ExpeditionDeployUnitsRequest>();
    for (const auto& unit : action.Units) {
        request->add_units(unit->definition_id());
    }
    request->set_floor(_floor);
    request->set_x(_x);
    request->set_y(_y);
    // Held from before the request until `done`, so that the same units cannot be sent twice while
    // the answer is on its way.
    _requestScrim.Take(_dispatchSystem.Get());
    // A copy for the callback, which runs after this handler and its `action` are gone.
    const std::vector<Message<Serverproto::Unit>> units = action.Units;
    const auto deployed = [this, units](const Message<Serverproto::ExpeditionDeployUnitsResponse>& response) {
        if (_roomView) {
            // The score is an unsigned 64-bit number on the wire and a signed 32-bit one in the
            // view, so it is capped before the cast. A null delta means that there are no items to
            // show.
            _roomView->DeploySuccess(
                response->has_inventory_delta() ? Share(response->inventory_delta()) : nullptr,
                static_cast<int32_t>(std::min<uint64_t>(response->updated_score(), INT32_MAX)), units);
        }
        SendAnalytics(units, *response);
        // ExpeditionDomainController handles this action too, which is how units sent from this
        // room become known as consumed outside it.
        _dispatchSystem->Dispatch(DExpeditionUnitsConsumed::Of(units));
    };
    // The view is left as it was, so the player's selection survives a failed request and can be
    // sent again.
    const auto failed = [this](int64_t code) {
        Log::Error(LogCategory::Popup, "Error deploying units, errCode {0}", code);
        _dispatchSystem->Dispatch(DExpeditionDeployFailedAction{code});
    };
    _expService->DeployUnits(request, {.success = {this, deployed},
                                       .failure = {this, failed},
                                       .done = {this, [this] { _requestScrim.Release(); }},
                                       .silence = {this, &DeployRoomController::IsShutdown}});
}

void DeployRoomController::SendAnalytics(const std::vector<Message<Serverproto::Unit>>& units,
                                         const Serverproto::ExpeditionDeployUnitsResponse&) {
    // The event name needs the definition and the room's index; without either, nothing is logged,
    // though the deployment itself stands.
    if (!_context->Definition || !_data) {
        return;
    }
    // A missing status is replaced by an empty one, so the events still go out, with default
    // difficulty and no progress.
    const Serverproto::ExpeditionStatus status =
        _context->Status ? *_context->Status : Serverproto::ExpeditionStatus{};
    const auto& player = *_playerDC->Player();
    const auto& currencies = _gamedataDC->CurrencyIds();
    // One id for the whole deployment ties the events of its units to the closing event: three
    // units give three "CHOOSE_CHAR" events and one "DEPLOY", all with the same id.
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    const std::string name = ExpeditionExtensions::expedition_room_id(*_context->Definition, status,
                                                                      _context->Floor, _data->index());
    const AnalyticsData common{{"CLUB_ID", Any(player.club_id())},
                               {"HC_BAL", Any(_playerDC->GetItemCount(currencies.Premium()))},
                               {"SC_BAL", Any(_playerDC->GetItemCount(currencies.Grind()))},
                               {"PLAYER_LEVEL", Any(player.level())},
                               {"SPENDER_FLAG", Any(player.is_spender() ? 1 : 0)}};
    uint64_t teamPower = 0;
    for (const auto& unit : units) {
        // Each unit starts from a fresh copy, so one unit's fields cannot leak into the next
        // event. Where a key is in both, the unit's value replaces the common one.
        AnalyticsData data = common;
        for (const auto& [key, value] : Serverproto::ToTelemetryData(*unit)) {
            data.insert_or_assign(key, value);
        }
        // Summed while the units are logged, for the closing event: powers of 500 and 300 give
        // 800.
        teamPower = Saturating::Add<uint64_t>(teamPower, unit->power_rating());
        _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                          .Name = name,
                                                          .St1 = "PROG",
                                                          .St2 = "CHOOSE_CHAR",
                                                          .St3 = "EXPEDITION",
                                                          .Data = data});
    }
    // The closing event starts from the common fields again and describes the room and the run
    // instead of a single unit.
    AnalyticsData data = common;
    data.insert_or_assign("ITEM", Any(std::string("ExpDeployRoomData")));
    data.insert_or_assign("ITEM_CATEGORY", Any(std::string("ExpRoom")));
    data.insert_or_assign("FLOOR_PROGRESS", Any(std::vector<float>(status.floor_progress().begin(),
                                                                   status.floor_progress().end())));
    data.insert_or_assign("EXPEDITION_PROGRESS", Any(ExpeditionExtensions::ExpeditionProgress(status)));
    data.insert_or_assign("TEAM_PWR", Any(teamPower));
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{
        .ReferenceId = referenceId,
        .Name = name,
        .St1 = "PROG",
        .St2 = "DEPLOY",
        .St3 = "EXPEDITION",
        .Val = static_cast<int64_t>(std::min<uint64_t>(_data->power_target(), INT64_MAX)),
        .Data = data});
}

}  // namespace Taviolo
