/*
 * Reports a battle's preparation as a group of analytics records that share one generated
 * reference id: first the squad's total power, then the inventory change if there is one, then one
 * event per chosen unit and spell. The returned TelemetryInfo carries that id with the battle's
 * name, mode and shared data, so its holder can tie further events to the same battle. Apart from
 * that, one source is held here and asked anew on each GetTelemetryInfo call, so the info itself
 * is not kept.
 */
#include "app/services/telemetry_utility.h"

#include "engine/core/saturating.h"
#include "framework/dispatch/dispatch_system.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/owned_records.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Taviolo {

Ref<TelemetryInfo> TelemetryUtility::SendBattlePrepareTelemetry(
    const std::string& battleId, const std::string& battleMode, const std::vector<uint64_t>& unitIds,
    uint64_t leaderUnitId, const std::vector<uint64_t>& spellIds,
    const Message<Serverproto::InventoryDelta>& inventoryDelta, std::optional<int64_t> prepareVal,
    const std::string& prepareStr, OrderedMap<std::string, Any> baseData) {
    // Set before baseData goes to the TelemetryInfo and the inventory action, so both carry the
    // club. A CLUB_ID passed in by the caller is overwritten.
    baseData["CLUB_ID"] = _playerDC->Player() ? Any(_playerDC->Player()->club_id()) : Any();
    const auto battle =
        New<TelemetryInfo>(DKelvoSdkLogEventAction::GenerateReferenceId(), battleMode, battleId, baseData);

    // The power event goes out first and needs the finished sum, so the choices wait in a list.
    // Saturating addition holds a huge sum at the limit instead of letting it wrap to a small one.
    uint64_t squadPower = 0;
    std::vector<std::pair<std::string, OrderedMap<std::string, Any>>> choices;
    for (const uint64_t unitId : unitIds) {
        if (const auto unit = _playerDC->GetUnit(unitId)) {
            squadPower = Saturating::Add<uint64_t>(squadPower, unit->power_rating());
            auto data = Serverproto::ToTelemetryData(*unit);
            data["LEADER_CHAR"] = unitId == leaderUnitId ? 1 : 0;
            data["COLOR"] = _gamedataDC->GetUnitAffinityCategoryId(unitId);
            choices.emplace_back("CHOOSE_CHAR", std::move(data));
        }
    }
    for (const uint64_t spellId : spellIds) {
        if (const auto spell = _playerDC->GetSpell(spellId)) {
            squadPower = Saturating::Add<uint64_t>(squadPower, spell->power_rating());
            choices.emplace_back("CHOOSE_SPELL", Serverproto::ToTelemetryData(*spell));
        }
    }

    SendProgress(*battle, prepareStr, {{"TEAM_PWR", squadPower}}, prepareVal);
    if (inventoryDelta) {
        _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{.ReferenceId = battle->RefId,
                                                                   .Name = battleId,
                                                                   .St3 = battleMode,
                                                                   .Delta = inventoryDelta,
                                                                   .Data = baseData});
    }
    for (auto& [kind, data] : choices) {
        SendProgress(*battle, kind, std::move(data));
    }
    return battle;
}

void TelemetryUtility::SendProgress(const TelemetryInfo& battle, const std::string& kind,
                                    OrderedMap<std::string, Any> data, std::optional<int64_t> value) {
    // The battle's data wins over the event's own: with COLOR in both, the shared value is sent.
    for (const auto& [key, shared] : battle.BaseData) {
        data[key] = shared;
    }
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = battle.RefId,
                                                      .Name = battle.Name,
                                                      .St1 = "PROG",
                                                      .St2 = kind,
                                                      .St3 = battle.St3,
                                                      .Val = value,
                                                      .Data = std::move(data)});
}

void TelemetryUtility::ClearTelemetrySource(const Ref<ITelemetryInfoSource>& oldSource) {
    // With A set and then B, a late clear for A leaves B in place.
    if (_source == oldSource) {
        ClearTelemetrySource();
    }
}

Ref<TelemetryInfo> TelemetryUtility::GetTelemetryInfo() const {
    return _source ? _source->GetTelemetryInfo() : nullptr;
}

}  // namespace Taviolo
