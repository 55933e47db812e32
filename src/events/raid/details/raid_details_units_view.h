#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "events/raid/details/raid_details_filter_list_item.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "framework/widgets/timer_label.h"
#include "proto/serverproto.h"

namespace Taviolo {

class PersistedPlayerBattleUnits;
class SpellListItem;
class UnitListItem;

/// The countdown to the return of fallen units and used spells has run out.
struct DRaidUnitsRefreshedAction {};

/// Which of the player's units and spells may fight in each tier of a raid, those that may not after them,
/// with the health that units carry between the battles of the running tier.
class RaidDetailsUnitsView final : public AStandardView {
public:
    struct UnitAndSpellData {
        std::string Title;
        std::vector<Message<Serverproto::Unit>> Units;
        std::vector<Message<Serverproto::Unit>> IneligibleUnits;
        std::vector<Message<Serverproto::Spell>> Spells;
        std::vector<Message<Serverproto::Spell>> IneligibleSpells;
        /// Only for the tier in progress.
        Ref<Taviolo::PersistedPlayerBattleUnits> PersistedPlayerBattleUnits;
    };

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<WrappedScrollRect>, UnitScrollList);
        SERIALIZED(Ref<WrappedScrollRect>, SpellsScrollList);
        SERIALIZED(Ref<Toggle>, UnitsToggle);
        SERIALIZED(Ref<Toggle>, SpellsToggle);
        SERIALIZED(Ref<Label>, CurrentUnitsLabel);
        SERIALIZED(Ref<Label>, CurrentSpellsLabel);
        SERIALIZED(Ref<SceneObject>, UnitsCanvas);
        SERIALIZED(Ref<SceneObject>, SpellsCanvas);
        SERIALIZED(Color, PassRequirementColor, Color::White());
        SERIALIZED(Color, FailRequirementColor, Color::White());
        SERIALIZED(Ref<SceneObject>, UnitSpellRefreshContainer);
        SERIALIZED(Ref<Label>, UnitSpellRefreshTimer);
        SERIALIZED(Ref<Button>, Scrim);
        SERIALIZED(Ref<Button>, FilterButton);
        SERIALIZED(Ref<SceneObject>, FilterContainer);
        SERIALIZED(Ref<WrappedScrollRect>, FilterScrollRect);
    };

    /// The fewest usable units and spells that make a squad.
    static constexpr size_t ENOUGH_UNITS = 5;
    static constexpr size_t ENOUGH_SPELLS = 2;

    /// `raidStatus` may be null.
    void SetData(std::vector<UnitAndSpellData> data, const Message<Serverproto::RaidStatus>& raidStatus,
                 int tierIndex);
    void SetTier(int index);
    void ShowUnitSpellRefreshTimer(std::optional<DateTime> nextRefreshTime, bool show);
    void TickUpdate();

    int DisallowedUnitStartIndex() const { return _disallowedUnitStartIndex; }
    int DisallowedSpellStartIndex() const { return _disallowedSpellStartIndex; }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    std::string CountText(const char* key, size_t count, size_t enough) const;
    void RefreshFilter();
    void ToggleFilter();
    void CloseFilter();
    void BindUnit(const Ref<UnitListItem>& row, int index);
    void BindSpell(const Ref<SpellListItem>& row, int index);
    void BindTier(const Ref<RaidDetailsDetailsFilterListItem>& row, int index);

    std::vector<Message<Serverproto::Unit>> _allUnits;
    int _disallowedUnitStartIndex = 0;
    std::vector<Message<Serverproto::Spell>> _allSpells;
    int _disallowedSpellStartIndex = 0;
    Ref<TimerLabel> _unitSpellRefreshTimer;
    /// The return, already past when it was shown, for which the raid has been asked for again: a server
    /// that has not yet brought the units back answers it once, not at every frame.
    std::optional<DateTime> _pastReturnAsked;
    std::vector<UnitAndSpellData> _data;
    Message<Serverproto::RaidStatus> _raidStatus;
    int _selectedTierIndex = 0;
};

}  // namespace Taviolo
