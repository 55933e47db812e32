#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tween/tween_sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/view.h"

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;
class RaidBattleProgressReport;
class RaidProgressHealthBarWidget;
class SpellListItem;
class UnitListItem;

/// The one button of the progress screen.
struct DRaidBattleProgressViewAction {
    enum class Type { Continue = 0 };
    Type ActionType = Type::Continue;
};

/// One row of the damage list: a unit's card or a spell's, with the damage it dealt.
class RaidBattleProgressSpellOrUnitListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Ref<Object> ownerIdentifier);
    void SetDamage(uint32_t damage);
    void ShowUnit() { SetItemVisibilities(true, false); }
    void ShowSpell() { SetItemVisibilities(false, true); }
    void SetItemVisibilities(bool showUnit, bool showSpell);
    const Ref<UnitListItem>& GetUnitListItem() const { return _unitListItem; }
    const Ref<SpellListItem>& GetSpellListItem() const { return _spellListItem; }
    void Shutdown() override;

private:
    SERIALIZED_OPTIONAL(Ref<Label>, _damageLabel);
    SERIALIZED_OPTIONAL(Ref<Label>, _damageNumLabel);
    SERIALIZED_OPTIONAL(Ref<UnitListItem>, _unitListItem);
    SERIALIZED_OPTIONAL(Ref<SpellListItem>, _spellListItem);
};

/// What a battle did to a club's boss: each own unit's and spell's damage, listed by damage and shown row by
/// row, their total, the boss's health sliding down, its portrait, and what the battle earned.
class RaidBattleProgressView final : public AStandardView {
public:
    /// One listed unit or spell: the other id is -1.
    struct UnitOrSpellDamage {
        int32_t UnitId = -1;
        int32_t SpellId = -1;
        uint32_t Damage = 0;
    };

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<WrappedScrollRect>, UnitListScrollRect);
        SERIALIZED(Ref<Button>, ContinueButton);
        SERIALIZED(Ref<RaidProgressHealthBarWidget>, ProgressHealthBar);
        SERIALIZED(Ref<Label>, TotalDamageNumLabel);
        SERIALIZED(Ref<Label>, XPEarntNumLabel);
        SERIALIZED(Ref<Label>, XPItemName);
        SERIALIZED(Ref<RawImage>, XPImage);
        SERIALIZED(float, UnitItemScaleInTime, 1.0f);
        SERIALIZED(float, UnitItemScaleInStart, 1.0f);
        SERIALIZED(float, UnitItemScaleInDest, 1.0f);
        SERIALIZED(float, UnitItemScaleInBounceDest, 1.0f);
        SERIALIZED(float, UnitItemDelayTime, 1.0f);
        SERIALIZED(float, HealthProgressTime, 1.0f);
        SERIALIZED(float, DelayShowUnitsTweenTime, 1.0f);
        SERIALIZED(float, DelayShowHealthBarTweenTime, 1.0f);
        SERIALIZED(Ref<SceneObject>, BossPanel);
        SERIALIZED(Ref<RawImage>, RaidBossImage);
        SERIALIZED(Ref<Label>, RaidBossLabel);
    };

    /// The entries of a report, highest damage first, and their total.
    static std::vector<UnitOrSpellDamage> DamageList(const RaidBattleProgressReport& report, uint32_t& total);

    void SetDamageReportData(const Ref<RaidBattleProgressReport>& progressReport);
    void SetProgressData(int32_t progressStageCount, float currentProgress, float previousProgress,
                         const std::vector<uint64_t>& bossUnits, bool drawProgressBarDivider);
    void SetXpData(const std::string& xpIcon, const std::string& nameKey, int64_t amountEarned);

    const std::vector<UnitOrSpellDamage>& Entries() const { return _damageList; }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    void InitializeUnitListItem(const Ref<WrappedScrollRectListItem>& listItem);
    void BindUnitListItem(const Ref<WrappedScrollRectListItem>& listItem, int index);
    void ScaleInRows();
    void SetBossTexture(const std::vector<uint64_t>& bossUnits);
    void ConfirmClicked();

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Ref<RaidBattleProgressReport> _progressReport;
    std::vector<UnitOrSpellDamage> _damageList;
    std::vector<Ref<TweenSequence>> _unitItemSequences;
    Ref<TweenSequence> _delayUnitStartSequence;
    Ref<TweenSequence> _delayHealthStartSequence;
};

}  // namespace Taviolo
