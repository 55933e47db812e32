#include "player/model/energy_generate_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/lists.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

namespace {

/// Energy that takes longer than this to fill counts as never full.
constexpr int64_t MAX_ETA_SECONDS = 366 * Chronos::SECONDS_IN_DAY;

}  // namespace

DateTime EnergyGenerateController::EnergyGenerateData::NextAfter(DateTime time) const {
    const auto period = static_cast<int32_t>(GeneratedFrequencySeconds);
    if (period <= 0 || DateTime::Max() - time < TimeSpan::FromSeconds(period)) {
        return DateTime::Max();
    }
    return Chronos::GetNextDateTimeMultiple(time, period);
}

void EnergyGenerateController::Initialize() {
    _dispatch->Register(this);
}

void EnergyGenerateController::Shutdown() {
    _entries.clear();
    _dispatch->Unregister(this);
}

void EnergyGenerateController::TickUpdate() {
    if (!_playerDC->Player()) {
        return;
    }
    // By index: whoever hears of the energy may change the list.
    for (size_t index = 0; index < _entries.size(); ++index) {
        TryGenerateEnergy(_entries[index]);
    }
}

uint32_t EnergyGenerateController::GetGeneratedCap(uint64_t energyItemId) const {
    return GetGeneratedCap(energyItemId, _playerDC->Player());
}

uint32_t EnergyGenerateController::GetGeneratedCap(uint64_t energyItemId,
                                                   const Message<Serverproto::Player>& player) const {
    if (!player) {
        return 0;
    }
    const auto levels =
        List(OrEmpty(_gamedataDC->GetEnergyConstantsFromEnergyId(energyItemId)).LevelConstants());
    return OrEmpty(levels.AtClamped(std::min<uint64_t>(player->level(), levels.size()))).GeneratedCap();
}

DateTime EnergyGenerateController::GetNextGenerateDateTimeUtc(uint64_t energyItemId) const {
    const EnergyGenerateData* entry = FindEnergyData(energyItemId);
    return entry != nullptr ? entry->NextGenerateTimeUtc : DateTime::Max();
}

int64_t EnergyGenerateController::GetPveEnergyFullEtaSeconds() const {
    const uint64_t itemId = OrEmpty(OrEmpty(OrEmpty(_gamedataDC->GetConstants()).EnergyIds()).Pve()).ItemId();
    const EnergyGenerateData* entry = FindEnergyData(itemId);
    const auto tracker = _playerDC->GetPlayerEnergyTracker(itemId);
    if (entry == nullptr || !tracker) {
        return 0;
    }
    const DateTime bonusEnd = Chronos::FromServerTimestampS(tracker->bonus_generate_end_timestamp());
    int64_t missing = entry->GeneratedCap - _playerDC->GetItemCount(itemId);
    int64_t totalSeconds = 0;
    for (DateTime time = Chronos::SyncedRealTimeUtc(); missing > 0;) {
        const DateTime next = entry->NextAfter(time);
        missing -= next <= bonusEnd ? entry->BonusGeneratedAmount : entry->GeneratedAmount;
        totalSeconds += static_cast<int64_t>((next - time).TotalSeconds());
        if (totalSeconds > MAX_ETA_SECONDS || next == DateTime::Max()) {
            return 0;
        }
        time = next;
    }
    return totalSeconds;
}

void EnergyGenerateController::HandleDispatchAction(DGamedataDomainLoadedAction) {
    for (const Gamedata::EnergyConstants* constants : _gamedataDC->GetAllEnergyConstants()) {
        SetEnergyData(constants->InventoryItem(), constants->Id());
    }
}

void EnergyGenerateController::HandleDispatchAction(DPlayerChangeAction action) {
    if (!action.Player) {
        return;
    }
    for (size_t index = 0; index < _entries.size(); ++index) {
        EnergyGenerateData& entry = _entries[index];
        entry.GeneratedCap = GetGeneratedCap(entry.EnergyItemId, action.Player);
        if (const auto tracker = _playerDC->GetPlayerEnergyTracker(entry.EnergyItemId)) {
            entry.NextGenerateTimeUtc =
                entry.NextAfter(Chronos::FromServerTimestampS(tracker->last_generated_timestamp()));
            TryGenerateEnergy(entry);
        }
    }
}

void EnergyGenerateController::HandleDispatchAction(DPlayerLevelUpAction) {
    for (EnergyGenerateData& entry : _entries) {
        entry.GeneratedCap = GetGeneratedCap(entry.EnergyItemId);
    }
}

const EnergyGenerateController::EnergyGenerateData* EnergyGenerateController::FindEnergyData(
    uint64_t energyItemId) const {
    return Lists::FindOrNull(_entries, [&](const auto& entry) { return entry.EnergyItemId == energyItemId; });
}

void EnergyGenerateController::SetEnergyData(uint64_t energyItemId, uint64_t energyConstantsId) {
    auto entry = std::ranges::find(_entries, energyItemId, &EnergyGenerateData::EnergyItemId);
    if (entry == _entries.end()) {
        entry =
            _entries.insert(entry, {.EnergyItemId = energyItemId, .EnergyConstantsId = energyConstantsId});
    }
    const Gamedata::EnergyConstants& constants = OrEmpty(_gamedataDC->GetEnergyConstants(energyConstantsId));
    entry->GeneratedFrequencySeconds = constants.GeneratedFrequencySeconds();
    entry->GeneratedAmount = constants.GeneratedAmount();
    entry->BonusGeneratedAmount = constants.BonusGeneratedAmount();
    entry->GeneratedCap = GetGeneratedCap(energyItemId);
    entry->NextGenerateTimeUtc = entry->NextAfter(Chronos::SyncedRealTimeUtc());
}

void EnergyGenerateController::TryGenerateEnergy(EnergyGenerateData& entry) {
    const DateTime now = Chronos::SyncedRealTimeUtc();
    if (now < entry.NextGenerateTimeUtc || entry.GeneratedFrequencySeconds == 0) {
        return;
    }
    // Whole seconds, rounded down: an instant that has not come yet is credited when it comes.
    const int64_t overdueSeconds = now.ToUnixSeconds() - entry.NextGenerateTimeUtc.ToUnixSeconds();
    const int64_t periods = 1 + overdueSeconds / entry.GeneratedFrequencySeconds;
    entry.NextGenerateTimeUtc = entry.NextAfter(now);

    const int64_t bonusPeriods = CountBonusPeriods(entry, periods);
    const double generated = static_cast<double>(periods - bonusPeriods) * entry.GeneratedAmount +
                             static_cast<double>(bonusPeriods) * entry.BonusGeneratedAmount;
    const int64_t room = entry.GeneratedCap - std::clamp<int64_t>(_playerDC->GetItemCount(entry.EnergyItemId),
                                                                  0, entry.GeneratedCap);
    const auto amount = static_cast<uint32_t>(std::min(generated, static_cast<double>(room)));
    _dispatch->Dispatch(DEnergyGeneratedAction{entry.EnergyItemId, amount});
}

/// Of the `periods` instants that have just passed, the latest being the start of the current period, those
/// that the bonus covers: an instant generates the bonus amount when the bonus ends more than half a period
/// after it (the distance rounded to the nearest period, halves to even). For one instant that is the
/// rounding of the periods from the start of the current one to the end; the instants of a catch-up lie
/// whole periods before it, so a bonus that ended during a long pause still counts those it covered.
int64_t EnergyGenerateController::CountBonusPeriods(const EnergyGenerateData& entry, int64_t periods) const {
    const auto tracker = _playerDC->GetPlayerEnergyTracker(entry.EnergyItemId);
    if (!tracker) {
        return 0;
    }
    const DateTime start = entry.NextGenerateTimeUtc - TimeSpan::FromSeconds(entry.GeneratedFrequencySeconds);
    const DateTime end = Chronos::FromServerTimestampS(tracker->bonus_generate_end_timestamp());
    const double periodsToEnd = (end - start).TotalSeconds() / entry.GeneratedFrequencySeconds;
    const auto covers = [periodsToEnd](int64_t before) {
        const double distance = periodsToEnd + static_cast<double>(before);
        return distance >= 0 && std::rint(distance) >= 1;
    };
    // The latest instant that the bonus does not cover; the first one it covers lies at most two past where
    // the end would be reached.
    auto uncovered =
        static_cast<int64_t>(std::clamp(std::ceil(-periodsToEnd), 0.0, static_cast<double>(periods)));
    while (uncovered < periods && !covers(uncovered)) {
        ++uncovered;
    }
    return periods - uncovered;
}

}  // namespace Taviolo
