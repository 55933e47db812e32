/*
 * Turns one squad into a series of log events. It first builds the data of the units and spells,
 * adding the war's entries to each, and then dispatches the units' events before the spells'. A
 * squad with neither sends nothing.
 */
#include "social/club_war/roster/club_war_squad_telemetry.h"

#include <vector>

#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/owned_records.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/club_war/model/club_war_domain_controller.h"

namespace Taviolo {

void SendClubWarSquadTelemetry(DispatchSystem& dispatchSystem, const GamedataDomainController& gamedataDc,
                               const DClubWarTelemetryInfo& telemetryInfo, int64_t referenceId,
                               const Serverproto::ClubWarSquad& squad) {
    // Works on its own copy and lays the war's entries over it, so where a key is in both, the
    // war's value wins, even over LEADER_CHAR or COLOR set below.
    const auto withWarData = [&telemetryInfo](AnalyticsData data) {
        for (const auto& [key, value] : telemetryInfo.Data) {
            data.insert_or_assign(key, value);
        }
        return data;
    };
    std::vector<AnalyticsData> unitData;
    for (const Serverproto::Unit& unit : squad.units()) {
        AnalyticsData data = Serverproto::ToTelemetryData(unit);
        // The leader is found by definition id and marked with the number 1, other units with 0.
        data.insert_or_assign(
            "LEADER_CHAR", Any(static_cast<int32_t>(squad.leader_unit_id() == unit.definition_id() ? 1 : 0)));
        data.insert_or_assign("COLOR", Any(gamedataDc.GetUnitAffinityCategoryId(unit.definition_id())));
        unitData.push_back(withWarData(std::move(data)));
    }
    std::vector<AnalyticsData> spellData;
    for (const Serverproto::Spell& spell : squad.spells()) {
        spellData.push_back(withWarData(Serverproto::ToTelemetryData(spell)));
    }
    // Captures by reference, which holds because the lambda is used only within this call.
    const auto send = [&](const char* event, AnalyticsData data) {
        dispatchSystem.Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                        .Name = telemetryInfo.ClubWarId,
                                                        .St1 = "PROG",
                                                        .St2 = event,
                                                        .St3 = "CLUB_WARS",
                                                        .Data = std::move(data)});
    };
    // Each entry is moved into its event and left without usable content, so the vectors must not
    // be read after these loops.
    for (AnalyticsData& data : unitData) {
        send("CHOOSE_CHAR", std::move(data));
    }
    for (AnalyticsData& data : spellData) {
        send("CHOOSE_SPELL", std::move(data));
    }
}

}  // namespace Taviolo
