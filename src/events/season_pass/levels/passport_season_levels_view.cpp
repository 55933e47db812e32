/*
 * Fills the level track and animates its xp bars. SetPassportSeason stores the season, the
 * ownership flags and the level table, then sizes the list; BindRow later builds a row from those
 * stored values and the player's current xp. A row's bar covers the stretch from the previous
 * level to its own, so a player at level 4 is filling the row of level 5. The animations go
 * straight to bound rows, and binding again sets the values from the data.
 */
#include "events/season_pass/levels/passport_season_levels_view.h"

#include <charconv>
#include <limits>

#include "engine/core/strings.h"
#include "events/season_pass/levels/passport_season_level_list_item.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/views/view_component.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

REGISTER_VIEW(PassportSeasonLevelsView);

namespace {

/// A level that the table does not reach is never reached.
constexpr uint32_t UNREACHABLE_XP = std::numeric_limits<uint32_t>::max();

}  // namespace

void PassportSeasonLevelsView::ViewAssetLoaded() {
    Fields().LevelsScrollRect->Initialize<PassportSeasonLevelListItem>(
        {this, &PassportSeasonLevelsView::BindRow}, {this, &PassportSeasonLevelsView::InitializeRow}, 0);
}

void PassportSeasonLevelsView::ViewShuttingDown() {
    Fields().LevelsScrollRect->Shutdown();
}

// Gives an empty table until SetPassportSeason has run, so callers need no null check:
// requirements then read as unreachable and the fill animation declines to run.
const Gamedata::PassportSeasonLevelTable& PassportSeasonLevelsView::LevelTable() const {
    return OrEmpty(_seasonLevelTable);
}

void PassportSeasonLevelsView::SetPassportSeason(PassportSeasonUtility::Season season, bool hasGold,
                                                 bool hasPlatinum, int playerLevel) {
    const auto& data = Require(season);
    auto& fields = Fields();
    // Stored before the list is sized below, since BindRow reads these fields and leaves a row
    // untouched while the season is null.
    _season = season;
    _hasGold = hasGold;
    _hasPlatinum = hasPlatinum;
    _seasonLevelTable = _gamedataDC->Constants().PassportSeasonLevelTable();

    // Ten reward entries give eight rows, for levels 2 to 9. A list shorter than the offset gives
    // no rows instead of a negative count.
    const int rows = std::max(0, List(data.LevelRewards()).size() - PLAYER_LEVEL_DATA_OFFSET);
    fields.LevelsScrollRect->SetDataCount(rows, true);
    const int currentRow = playerLevel - PLAYER_LEVEL_DATA_OFFSET;
    // A player at level 0 or 1 has no row to go to, so the list is not moved.
    if (currentRow >= 0 && currentRow < rows) {
        fields.LevelsScrollRect->GoToIndex(currentRow);
    }

    const bool hasPlatinumTier = data.PlatinumPassportItem() != 0;
    fields.PremiumPassportIconLock->SetActive(!hasGold);
    fields.PremiumUpgradeLabel->SetActive(!hasGold);
    // Platinum is offered once gold is owned, so at most one of the two upgrade labels shows at a
    // time.
    fields.PlatinumUpgradeLabel->SetActive(hasGold && !hasPlatinum);
    fields.PlatinumPassportIconLock->SetActive(!hasPlatinum);
    for (const auto& root : fields.PlatinumObjectRoots) {
        root->SetActive(hasPlatinumTier);
    }
    LoadItemIcon(data.PassportItem(), fields.PremiumPassportIcon);
    if (hasPlatinumTier) {
        LoadItemIcon(data.PlatinumPassportItem(), fields.PlatinumPassportIcon);
    }
    LoadItemIcon(data.XpItem(), fields.XpIcon);
}

// An item missing from the game data leaves the image as it was.
void PassportSeasonLevelsView::LoadItemIcon(uint64_t itemId, const Ref<RawImage>& image) {
    if (const auto* item = _gamedataDC->GetInventoryItem(itemId)) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(item->Icon()), _assetRegistry, image);
    }
}

void PassportSeasonLevelsView::InitializeRow(const Ref<PassportSeasonLevelListItem>& row) {
    row->Initialize(WidgetDependencies());
}

// Turns the row index into a level and reads everything by that level: row 0 is level 2, with the
// requirements of levels 1 and 2. Xp is read from the player's record on each bind, but the
// ownership flags are those given to SetPassportSeason.
void PassportSeasonLevelsView::BindRow(const Ref<PassportSeasonLevelListItem>& row, int dataIndex) {
    if (_season == nullptr) {
        return;
    }
    const int level = dataIndex + PLAYER_LEVEL_DATA_OFFSET;
    const auto rewards = List(_season->LevelRewards());
    const auto xpRequired = List(LevelTable().XpRequired());
    const int64_t xp = _playerDC->GetItemCount(_season->XpItem());
    const auto requiredAt = [&](int index) {
        return index >= 0 && index < xpRequired.size() ? xpRequired[index] : UNREACHABLE_XP;
    };
    row->SetData(OrEmpty(rewards.AtOrDefault(level)), xp, requiredAt(level - 1), requiredAt(level), _hasGold,
                 _hasPlatinum);
    row->ShowPlatinumRewards(_season->PlatinumPassportItem() != 0);
    const uint64_t priceItemId = LevelTable().LevelPurchaseCostItem();
    const auto* priceItem = _gamedataDC->GetInventoryItem(priceItemId);
    // The cost list is indexed by the level to be bought, and a level past its end gets the
    // default value.
    row->SetLevelPurchaseCost(List(LevelTable().LevelPurchaseCost()).AtOrDefault(level), priceItemId,
                              priceItem != nullptr ? Str(priceItem->Icon()) : std::string_view());
    row->ShowVfx(level == rewards.size() - 1);
}

void PassportSeasonLevelsView::RebindLevelData() {
    Fields().LevelsScrollRect->BindAllListItemData();
}

void PassportSeasonLevelsView::TickUpdate() {
    if (HasFields()) {
        Fields().LevelsScrollRect->TickUpdate();
    }
}

// Null for a level without a row as well as for a row the list has no item for, so callers have to
// check.
Ref<PassportSeasonLevelListItem> PassportSeasonLevelsView::BoundRowOfLevel(int level) const {
    const int dataIndex = level - PLAYER_LEVEL_DATA_OFFSET;
    const auto& list = Fields().LevelsScrollRect;
    if (dataIndex < 0 || dataIndex >= list->DataCount()) {
        return nullptr;
    }
    return Cast<PassportSeasonLevelListItem>(list->GetItem(dataIndex));
}

float PassportSeasonLevelsView::CelebrateLevelUp(int64_t previousXp, int previousLevel) {
    const auto& fields = Fields();
    // Without a row to animate there is nothing to wait for, so the rows are bound to the new
    // values right away.
    if (AnimateXpFill(previousXp, previousLevel, fields.XpFillDurationS, false, true)) {
        return fields.XpFillDurationS + fields.XpFillEndDelayS;
    }
    RebindLevelData();
    return 0.0f;
}

void PassportSeasonLevelsView::PreviewBuyLevelXpFill(int64_t currentXp, int currentLevel, bool fillUp) {
    AnimateXpFill(currentXp, currentLevel, Fields().XpPreviewFillDurationS, true, fillUp);
}

// Spreads `duration` over two rows in proportion to how far each bar moves. With requirements 100
// and 300 and 150 xp, the fraction is 0.25. Over 0.2 s, filling up takes the current row to full
// in 0.15 s, and the next row then goes to 0.25 in 0.05 s. Taking it back reverses the order: the
// next row empties in 0.05 s, then the current row returns to 0.25.
bool PassportSeasonLevelsView::AnimateXpFill(int64_t xp, int level, float duration, bool preview,
                                             bool fillUp) {
    const auto xpRequired = List(LevelTable().XpRequired());
    // At the last level of the table there is no further requirement to fill towards.
    if (level < 0 || level + 1 >= xpRequired.size()) {
        return false;
    }
    const int64_t from = xpRequired[level];
    // Widened before subtracting, since unsigned values would wrap if the table ever went down; a
    // span of zero or less gives a fraction of 0 and avoids the division.
    const int64_t span = static_cast<int64_t>(xpRequired[level + 1]) - from;
    const float fraction = span > 0 ? static_cast<float>(xp - from) / static_cast<float>(span) : 0.0f;
    const float upS = (1.0f - fraction) * duration;
    const float restS = fraction * duration;
    // The bar in progress belongs to the row of the level being worked towards, hence `level + 1`.
    const auto filling = BoundRowOfLevel(level + 1);
    const auto next = BoundRowOfLevel(level + 2);
    if (filling) {
        if (fillUp) {
            filling->AnimateXpFill(1.0f, upS, 0.0f, preview);
        } else {
            filling->AnimateXpFill(fraction, upS, restS, preview);
        }
    }
    if (next) {
        if (fillUp) {
            next->AnimateXpFill(fraction, restS, upS, preview);
        } else {
            next->AnimateXpFill(0.0f, restS, 0.0f, preview);
        }
    }
    return filling || next;
}

// Resolves ids of the form "*level:<number>:<part>". For "*level:12:x" it scrolls to row 10 and
// asks that row for "x". Any other form, or a level without a row, gives null and leaves the list
// where it is.
Ref<RectTransform> PassportSeasonLevelsView::GetDynamicPointAtObject(std::string_view pointAtId) {
    const std::vector<std::string> parts = Strings::Split(pointAtId, ':');
    if (parts.size() != 3 || parts[0] != "*level") {
        return nullptr;
    }
    int level = 0;
    const auto [end, error] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), level);
    // The number has to use up the whole part, so "12a" is refused instead of being read as 12.
    if (error != std::errc() || end != parts[1].data() + parts[1].size()) {
        return nullptr;
    }
    const int dataIndex = level - PLAYER_LEVEL_DATA_OFFSET;
    const auto& list = Fields().LevelsScrollRect;
    if (dataIndex < 0 || dataIndex >= list->DataCount()) {
        return nullptr;
    }
    // Scrolls first, so that the list can have an item for the row when GetItem asks for it.
    list->GoToIndex(dataIndex);
    const auto row = Cast<PassportSeasonLevelListItem>(list->GetItem(dataIndex));
    return row ? row->GetDynamicPointAtObject(parts[2]) : nullptr;
}

}  // namespace Taviolo
