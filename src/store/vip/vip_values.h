#pragma once

#include "framework/tessark.h"

namespace Tessark {
class LocalizationManager;
namespace UI {
class Label;
}
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;

/// What VIP raises, as the VIP screens write it: the standard value and the VIP bonus together. A label
/// whose value cannot be had keeps the template's text.
struct VipValueLabels {
    Ref<Label> EliteNodeCountVip;
    Ref<Label> EnergyRefreshGrandCountVip;
    Ref<Label> EnergyRefreshPvECountVip;
    /// May be null.
    Ref<Label> EnergyRefreshExpeditionCountVip;
    Ref<Label> DungeonRetriesCountVip;
    Ref<Label> DailyLoginBonusCountVip;
};

void FillVipValues(const VipValueLabels& labels, const GamedataDomainController& gamedata,
                   const PlayerDomainController& player, LocalizationManager& lm);

/// A localized text read as a whole number; 0 when it is none.
int32_t LocalizedNumber(LocalizationManager& lm, std::string_view key);

}  // namespace Taviolo
