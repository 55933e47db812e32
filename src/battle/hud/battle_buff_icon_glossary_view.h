#pragma once

#include <set>
#include <vector>

#include "battle/hud/battle_buff_icon_glossary_list_item.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"

namespace Taviolo {

/// Every status effect: the good ones on the left and the bad ones on the right, those of this battle first.
class BattleBuffIconGlossaryView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<BattleBuffIconUiData>, BuffIconData);
        SERIALIZED(Ref<WrappedScrollRect>, BuffIconScrollList);
    };

    /// It opens from the battle's menu, which holds the battle and its scene itself, and takes them back as
    /// the glossary closes.
    bool CoversTheScene() const override { return false; }

    /// An effect as a list shows it.
    struct ListItemData {
        const BattleBuffIconUiDatum* IconUiDatum = nullptr;
        bool IsPermanent = false;
        uint32_t Duration = 0;
    };

    void SetActiveBuffTypes(const std::set<uint32_t>& iconTypes);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;

    void SortData();
    void BindBuffIconScrollListItem(const Ref<BattleBuffIconGlossaryListItem>& item, int dataIndex);
    bool IsInBattle(const ListItemData& buff) const;

    std::vector<ListItemData> _positiveBuffs;
    std::vector<ListItemData> _negativeBuffs;
    std::set<uint32_t> _selectedBuffIconTypes;
};

}  // namespace Taviolo
