#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/date_time.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;
struct DGamedataDomainLoadedAction;
struct DPlayerChangeAction;
struct DPlayerLevelUpAction;

/// Predicts how the server refills each kind of energy, so that counts are current between replies. It is
/// initialized after `PlayerDomainController`, which has to take a new record in first.
class EnergyGenerateController final
    : public Object,
      public Handles<DGamedataDomainLoadedAction, DPlayerChangeAction, DPlayerLevelUpAction> {
public:
    void Initialize();
    void Shutdown();
    void TickUpdate();

    /// The count at which generation stops, for the player's level.
    uint32_t GetGeneratedCap(uint64_t energyItemId) const;
    uint32_t GetGeneratedCap(uint64_t energyItemId, const Message<Serverproto::Player>& player) const;

    /// `DateTime::Max()` for an item that is not generated.
    DateTime GetNextGenerateDateTimeUtc(uint64_t energyItemId) const;

    /// 0 when the energy is full, or will never be.
    int64_t GetPveEnergyFullEtaSeconds() const;

private:
    struct EnergyGenerateData {
        /// The first generation instant after `time`.
        DateTime NextAfter(DateTime time) const;

        uint64_t EnergyItemId = 0;
        uint64_t EnergyConstantsId = 0;
        uint32_t GeneratedFrequencySeconds = 0;
        uint32_t GeneratedAmount = 0;
        uint32_t BonusGeneratedAmount = 0;
        uint32_t GeneratedCap = 0;
        DateTime NextGenerateTimeUtc{};
    };

    void HandleDispatchAction(DGamedataDomainLoadedAction action) override;
    void HandleDispatchAction(DPlayerChangeAction action) override;
    void HandleDispatchAction(DPlayerLevelUpAction action) override;

    const EnergyGenerateData* FindEnergyData(uint64_t energyItemId) const;
    void SetEnergyData(uint64_t energyItemId, uint64_t energyConstantsId);
    void TryGenerateEnergy(EnergyGenerateData& entry);
    int64_t CountBonusPeriods(const EnergyGenerateData& entry, int64_t periods) const;

    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<DispatchSystem> _dispatch{this};

    std::vector<EnergyGenerateData> _entries;
};

}  // namespace Taviolo
