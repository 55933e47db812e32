/*
 * Lays out two lists of effects as the columns of one scroll list. Loading splits the effects
 * once; each new set of active types then sorts both lists again, and cells are filled by index on
 * demand.
 */
#include "battle/hud/battle_buff_icon_glossary_view.h"

#include "engine/core/lists.h"

namespace Taviolo {

REGISTER_VIEW(BattleBuffIconGlossaryView);

namespace {

constexpr int COLUMNS = 2;

}  // namespace

void BattleBuffIconGlossaryView::SetActiveBuffTypes(const std::set<uint32_t>& iconTypes) {
    _selectedBuffIconTypes = iconTypes;
    SortData();
}

void BattleBuffIconGlossaryView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    // The lists keep pointers into BuffIconData, which must therefore outlive them.
    for (const BattleBuffIconUiDatum& datum : Fields().BuffIconData->GetAllData()) {
        (datum.Beneficial ? _positiveBuffs : _negativeBuffs).push_back({&datum});
    }
    Fields().BuffIconScrollList->Initialize<BattleBuffIconGlossaryListItem>(
        {this, &BattleBuffIconGlossaryView::BindBuffIconScrollListItem});
    SortData();
}

void BattleBuffIconGlossaryView::ViewShuttingDown() {
    Fields().BuffIconScrollList->Shutdown();
    APopupView::ViewShuttingDown();
}

void BattleBuffIconGlossaryView::ViewShown() {
    APopupView::ViewShown();
    Fields().BuffIconScrollList->GoToIndex(0);
}

void BattleBuffIconGlossaryView::SortData() {
    const auto order = [this](const ListItemData& buff) {
        // False sorts before true, so an effect in battle with SortOrder 9 comes before an absent
        // one with 1.
        return std::pair(!IsInBattle(buff), buff.IconUiDatum->SortOrder);
    };
    Lists::SortBy(_positiveBuffs, order);
    Lists::SortBy(_negativeBuffs, order);
    // The longer column sets the rows: 5 good and 3 bad effects make 5 rows, so 10 cells.
    const size_t rows = std::max(_positiveBuffs.size(), _negativeBuffs.size());
    Fields().BuffIconScrollList->SetDataCount(COLUMNS * static_cast<int>(rows));
}

void BattleBuffIconGlossaryView::BindBuffIconScrollListItem(const Ref<BattleBuffIconGlossaryListItem>& item,
                                                            int dataIndex) {
    // Index 7 is odd, so it means row 3 of the bad effects; with only 3 of them, that cell stays
    // empty.
    const std::vector<ListItemData>& column = dataIndex % COLUMNS == 0 ? _positiveBuffs : _negativeBuffs;
    const int row = dataIndex / COLUMNS;
    if (!IsValidIndex(column, row)) {
        item->SetEmpty();
        return;
    }
    const ListItemData& buff = column[row];
    // With no active types given, nothing is dimmed.
    const bool selected = _selectedBuffIconTypes.empty() || IsInBattle(buff);
    item->SetData(*buff.IconUiDatum, buff.IsPermanent, buff.Duration, selected, *_lm);
}

bool BattleBuffIconGlossaryView::IsInBattle(const ListItemData& buff) const {
    return _selectedBuffIconTypes.contains(buff.IconUiDatum->EffectIconType);
}

}  // namespace Taviolo
