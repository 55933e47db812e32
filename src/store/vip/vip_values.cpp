#include "store/vip/vip_values.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

#include "framework/controls/label.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

namespace {

/// The refresh of an energy at the player's level with the bonus, or none when the energy has no rows. A
/// level past the last row takes the last row, as every other reader of the rows does: an energy whose
/// refresh is the same at every level has one row only. Summed in 64 bits, so that two 32-bit amounts near
/// the top of their type do not wrap.
std::optional<uint64_t> RefreshAt(const Gamedata::EnergyConstants* constants, uint64_t level,
                                  uint32_t bonus) {
    const auto rows = List(constants ? constants->LevelConstants() : nullptr);
    if (rows.empty()) {
        return std::nullopt;
    }
    const uint64_t amount =
        rows.AtClamped(static_cast<int64_t>(std::min<uint64_t>(level, INT64_MAX)))->RefreshGrantAmount();
    return amount + bonus;
}

}  // namespace

int32_t LocalizedNumber(LocalizationManager& lm, std::string_view key) {
    const std::string text = lm.Localize(key);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void FillVipValues(const VipValueLabels& labels, const GamedataDomainController& gamedata,
                   const PlayerDomainController& player, LocalizationManager& lm) {
    const Gamedata::VipPerks* perks = gamedata.GetVipPerks();
    const auto& record = player.Player();
    const uint64_t level = record ? record->level() : 0;
    if (perks) {
        TextUtil::SetNumber(
            labels.EliteNodeCountVip,
            LocalizedNumber(lm, "VIP_UPGRADE_PREVIEW_DESCRIPTION_ELITE_NODE_ATTEMPTS_STANDARD") +
                static_cast<int64_t>(perks->EliteBonusAttempts()));
        const std::pair<Ref<Label>, std::optional<uint64_t>> energies[] = {
            {labels.EnergyRefreshGrandCountVip,
             RefreshAt(gamedata.GetGrandCampaignEnergyConstants(), level, perks->GrandEnergyRefreshBonus())},
            {labels.EnergyRefreshPvECountVip,
             RefreshAt(gamedata.GetPveEnergyConstants(), level, perks->PveEnergyRefreshBonus())},
            {labels.EnergyRefreshExpeditionCountVip, RefreshAt(gamedata.GetExpeditionEnergyConstants(), level,
                                                               perks->ExpeditionEnergyRefreshBonus())}};
        for (const auto& [label, value] : energies) {
            if (label && value) {
                TextUtil::SetNumber(label, *value);
            }
        }
        TextUtil::SetNumber(
            labels.DungeonRetriesCountVip,
            LocalizedNumber(lm, "VIP_UPGRADE_PREVIEW_DESCRIPTION_CLUB_DUNGEON_ATTEMPTS_STANDARD") +
                static_cast<int64_t>(perks->CavernCrawlBonusAttempts()));
    }
    if (record && record->has_daily_login_status()) {
        labels.DailyLoginBonusCountVip->SetText(
            std::to_string(record->daily_login_status().finalviprewardsmultiplier()) + "x");
    }
}

}  // namespace Taviolo
