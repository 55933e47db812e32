/*
 * Turns a battle report into a ranked damage list and plays the result in two timed parts: the
 * rows scale in one after another, and the boss's health bar moves from its old fill to its new
 * one. SetDamageReportData and SetProgressData each start a delay sequence, whose callback begins
 * the visible animation. The scroll list fills its rows through callbacks that read the stored
 * list and report. The setters work on the view's fields, so they must come after the asset has
 * loaded; shutdown kills the sequences still held.
 */
#include "events/raid/progress/raid_battle_progress_view.h"

#include <algorithm>

#include "engine/core/saturating.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "events/raid/model/raid_battle_progress_report.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/tables.h"
#include "player/model/player_domain_controller.h"
#include "pve/raid/widgets/raid_progress_health_bar_widget.h"
#include "units/widgets/spell_list_item.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

REGISTER_VIEW(RaidBattleProgressView);
REGISTER_TYPE(RaidBattleProgressSpellOrUnitListItem);

namespace {

/// The row of the two that is hidden takes no taps either, or it would take those meant for the one shown
/// where it stands.
void SetGroupAlpha(const Ref<Component>& row, bool shown) {
    // Both cards are optional fields of the row, so a row built without one of them is passed over
    // here.
    if (row) {
        const Ref<CanvasGroup> group = row->GetSceneObject()->GetOrAddComponent<CanvasGroup>();
        group->SetAlpha(shown ? 1.0f : 0.0f);
        group->SetInteractable(shown);
        group->SetBlocksRaycasts(shown);
    }
}

}  // namespace

// --- A row

void RaidBattleProgressSpellOrUnitListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                                       Ref<Object> ownerIdentifier) {
    if (_damageLabel) {
        _damageLabel->SetText(dependencies->LocManager()->Localize("RAID_BATTLE_PROGRESS_UNIT_DMG"));
    }
    // The rows only tell the damage dealt: the screen's one button is Continue.
    if (_unitListItem) {
        _unitListItem->Initialize(dependencies, ownerIdentifier);
        _unitListItem->TakeTaps(false);
    }
    if (_spellListItem) {
        _spellListItem->Initialize(dependencies, ownerIdentifier);
        _spellListItem->EnableInput(false);
    }
}

void RaidBattleProgressSpellOrUnitListItem::SetDamage(uint32_t damage) {
    if (_damageNumLabel) {
        TextUtil::SetNumber(_damageNumLabel, damage);
    }
}

// Both cards are set on each call, so a row that showed a spell before shows nothing of it when it
// is bound to a unit.
void RaidBattleProgressSpellOrUnitListItem::SetItemVisibilities(bool showUnit, bool showSpell) {
    SetGroupAlpha(_unitListItem, showUnit);
    SetGroupAlpha(_spellListItem, showSpell);
}

// This row initialized the cards, so it also shuts them down, before the base does its own part.
void RaidBattleProgressSpellOrUnitListItem::Shutdown() {
    if (_unitListItem) {
        _unitListItem->Shutdown();
    }
    if (_spellListItem) {
        _spellListItem->Shutdown();
    }
    WrappedScrollRectListItem::Shutdown();
}

// --- The screen

std::vector<RaidBattleProgressView::UnitOrSpellDamage> RaidBattleProgressView::DamageList(
    const RaidBattleProgressReport& report, uint32_t& total) {
    std::vector<UnitOrSpellDamage> entries;
    total = 0;
    for (const uint32_t id : report.GetUnits()) {
        entries.push_back({.UnitId = static_cast<int32_t>(id), .Damage = report.GetUnitDamage(id)});
        // The sum stops at the largest uint32_t instead of wrapping: 4,000,000,000 plus
        // 500,000,000 gives 4,294,967,295, where plain addition would give 205,032,704.
        total = Saturating::Add<uint32_t>(total, entries.back().Damage);
    }
    for (const uint32_t id : report.GetSpells()) {
        entries.push_back({.SpellId = static_cast<int32_t>(id), .Damage = report.GetSpellDamage(id)});
        total = Saturating::Add<uint32_t>(total, entries.back().Damage);
    }
    // By the damage itself: a difference of two large damages would wrap round.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const UnitOrSpellDamage& left, const UnitOrSpellDamage& right) {
                         // Equal damages keep the order they were added in, units before spells:
                         // units with 50 and 80 and a spell with 80 come out as unit 80, spell 80,
                         // unit 50.
                         return left.Damage > right.Damage;
                     });
    return entries;
}

void RaidBattleProgressView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    // Nothing can be hooked up without the fields; ViewShuttingDown makes the same check before it
    // undoes these steps.
    if (!HasFields()) {
        return;
    }
    SerializedFields& fields = Fields();
    // The first callback fills a row from the entry at a given index, the second gives a row its
    // dependencies.
    fields.UnitListScrollRect->Initialize({this, &RaidBattleProgressView::BindUnitListItem},
                                          {this, &RaidBattleProgressView::InitializeUnitListItem});
    fields.ContinueButton->Clicked.Add({this, &RaidBattleProgressView::ConfirmClicked});
    fields.ProgressHealthBar->Initialize(WidgetDependencies());
}

void RaidBattleProgressView::ViewShuttingDown() {
    if (HasFields()) {
        SerializedFields& fields = Fields();
        fields.ContinueButton->Clicked.RemoveAllOf(this);
        fields.ProgressHealthBar->Shutdown();
        fields.UnitListScrollRect->Shutdown();
    }
    // These sequences act on rows and fields that are about to go, so a delay or scale still
    // running has to end before the base shuts down.
    for (Ref<TweenSequence>& sequence : _unitItemSequences) {
        KillTween(sequence);
    }
    _unitItemSequences.clear();
    KillTween(_delayUnitStartSequence);
    KillTween(_delayHealthStartSequence);
    AStandardView::ViewShuttingDown();
}

void RaidBattleProgressView::SetDamageReportData(const Ref<RaidBattleProgressReport>& progressReport) {
    SerializedFields& fields = Fields();
    // The report and the list are stored before the count is set, because binding a row reads
    // both.
    _progressReport = progressReport;
    uint32_t total = 0;
    _damageList = DamageList(*progressReport, total);
    const int count = static_cast<int>(_damageList.size());
    fields.UnitListScrollRect->SetDataCount(count);
    TextUtil::SetNumber(fields.TotalDamageNumLabel, total);

    // The rows stay hidden, and the list still, until they scale in.
    fields.UnitListScrollRect->SetEnabled(false);
    fields.UnitListScrollRect->ForEachItem([count](const Ref<WrappedScrollRectListItem>& row) {
        // A row whose index is at or past the count stands for no entry. It is left as it is here,
        // and ScaleInRows skips it by the same test.
        if (row->ListItemDataIndex() < count) {
            row->GetSceneObject()->SetActive(false);
        }
    });
    // A second report restarts the wait; with the earlier delay still alive, the rows would scale
    // in twice.
    KillTween(_delayUnitStartSequence);
    _delayUnitStartSequence = Tweens::Sequence(this);
    _delayUnitStartSequence->AppendInterval(fields.DelayShowUnitsTweenTime)
        ->AppendCallback({Weak{this}, &RaidBattleProgressView::ScaleInRows});
}

// Runs when the delay of SetDamageReportData ends: lets the list scroll again, shows each row that
// stands for an entry and gives it a scale sequence of its own.
void RaidBattleProgressView::ScaleInRows() {
    SerializedFields& fields = Fields();
    fields.UnitListScrollRect->SetEnabled(true);
    // This method is called from that sequence's last step, so the handle is simply dropped; there
    // is no wait left to kill.
    _delayUnitStartSequence = nullptr;
    _unitItemSequences.clear();
    const int count = static_cast<int>(_damageList.size());
    int taken = 0;
    fields.UnitListScrollRect->ForEachItem([this, &fields, count,
                                            &taken](const Ref<WrappedScrollRectListItem>& row) {
        if (row->ListItemDataIndex() >= count) {
            return;
        }
        row->GetSceneObject()->SetActive(true);
        const Ref<Transform> transform = row->GetTransform();
        // Each row overshoots and settles. With a start of 0.5, a destination of 1 and a bounce of
        // 0.2 it grows from 0.5 to 1.2, then shrinks to 1; both legs take UnitItemScaleInTime, so
        // the whole move lasts twice that.
        const float start = fields.UnitItemScaleInStart;
        const Ref<TweenSequence> sequence = Tweens::Sequence(this);
        // The stagger counts the rows animated so far, not their data index. With a delay of 0.1
        // the first three start after 0, 0.1 and 0.2 seconds, whichever entries they show.
        sequence->AppendInterval(fields.UnitItemDelayTime * static_cast<float>(taken))
            ->Append(Tweens::Scale(transform, fields.UnitItemScaleInDest + fields.UnitItemScaleInBounceDest,
                                   fields.UnitItemScaleInTime)
                         ->From(Vector3(start, start, 1.0f)))
            ->Append(Tweens::Scale(transform, fields.UnitItemScaleInDest, fields.UnitItemScaleInTime));
        _unitItemSequences.push_back(sequence);
        ++taken;
    });
}

void RaidBattleProgressView::InitializeUnitListItem(const Ref<WrappedScrollRectListItem>& listItem) {
    if (const auto row = Cast<RaidBattleProgressSpellOrUnitListItem>(listItem)) {
        row->Initialize(WidgetDependencies(), Fields().UnitListScrollRect);
    }
}

// Looks up the entry at the index, shows the card of its kind, and fills that card from the report
// by the id the entry carries. Rows of another type are ignored.
void RaidBattleProgressView::BindUnitListItem(const Ref<WrappedScrollRectListItem>& listItem, int index) {
    const auto row = Cast<RaidBattleProgressSpellOrUnitListItem>(listItem);
    if (!row) {
        return;
    }
    const UnitOrSpellDamage& entry = At(_damageList, index);
    // DamageList sets one of the two ids on each entry, so -1 in both marks an entry that names
    // nothing to show.
    if (entry.UnitId == -1 && entry.SpellId == -1) {
        LogError("Failed to find spell/unit id for data index: {0}", index);
        return;
    }
    if (entry.UnitId == -1) {
        row->SetItemVisibilities(false, true);
        const Message<BattleBootstrap::Spell> spell =
            _progressReport->GetSpell(static_cast<uint32_t>(entry.SpellId));
        // The entry's id is only a key into the report. The definition id found there is what the
        // player's spells and the game data are searched by; it is 0 when the report gives no
        // spell.
        const uint64_t definitionId = spell ? spell->definition_id() : 0;
        if (const auto& spellRow = row->GetSpellListItem()) {
            // The player's own copy of the spell comes first; the plain definition stands in when
            // the player has none.
            if (const Message<Serverproto::Spell> owned = _playerDC->GetSpell(definitionId)) {
                spellRow->SetSpell(owned);
            } else if (const Gamedata::Spell* definition =
                           _gamedataDC->GetSpellDefinition(definitionId, false)) {
                spellRow->SetSpell(definition);
            }
        }
    } else {
        row->SetItemVisibilities(true, false);
        const Message<BattleBootstrap::Unit> unit =
            _progressReport->GetUnit(static_cast<uint32_t>(entry.UnitId));
        if (const auto& unitRow = row->GetUnitListItem(); unitRow && unit) {
            unitRow->SetUnit(*unit);
        }
    }
    // The damage comes from the entry itself, so it is set whether or not the lookups above found
    // something for the card.
    row->SetDamage(entry.Damage);
}

void RaidBattleProgressView::SetProgressData(int32_t progressStageCount, float currentProgress,
                                             float previousProgress, const std::vector<uint64_t>& bossUnits,
                                             bool drawProgressBarDivider) {
    SerializedFields& fields = Fields();
    fields.ProgressHealthBar->SetData(previousProgress, progressStageCount, drawProgressBarDivider);
    KillTween(_delayHealthStartSequence);
    _delayHealthStartSequence = Tweens::Sequence(this);
    _delayHealthStartSequence->AppendInterval(fields.DelayShowHealthBarTweenTime)
        ->AppendCallback({Weak{this}, [this, currentProgress, previousProgress] {
                              // The wait is over once this runs, so the handle is dropped before
                              // the bar's own animation begins.
                              _delayHealthStartSequence = nullptr;
                              Fields().ProgressHealthBar->ShowProgress(currentProgress, previousProgress,
                                                                       Fields().HealthProgressTime);
                          }});
    SetBossTexture(bossUnits);
}

// Only an empty list hides the panel, and only a portrait with both icon and name shows it. On the
// other paths the panel keeps the state it had.
void RaidBattleProgressView::SetBossTexture(const std::vector<uint64_t>& bossUnits) {
    SerializedFields& fields = Fields();
    if (bossUnits.empty()) {
        fields.BossPanel->SetActive(false);
        return;
    }
    const Gamedata::RaidConstants* constants = _gamedataDC->GetRaidConstants();
    if (constants == nullptr) {
        return;
    }
    for (const Gamedata::BossPortrait* portrait : Gamedata::List(constants->BossPortrait())) {
        // Only the first boss is compared: for bosses 7 and 9 the portrait of 7 is used, and 9 is
        // never looked up.
        if (portrait->Boss() != bossUnits.front()) {
            continue;
        }
        const std::string_view icon = Gamedata::Str(portrait->BattleEndProgressIcon());
        const std::string_view name = Gamedata::Str(portrait->BattleEndProgressUnitName());
        if (icon.empty() || name.empty()) {
            LogWarning("Image/Name for Raid Boss Not Mapped in Raid Constants!");
            return;
        }
        const Ref<RawImage> image = fields.RaidBossImage;
        // The native size is that of the texture, so it can be applied only once the texture has
        // arrived.
        AssetUtil::LoadTextureAssetIntoRawImage(icon, _assetRegistry, image, 1.0f,
                                                {Weak{image}, [image] { image->SetNativeSize(); }});
        fields.BossPanel->SetActive(true);
        fields.RaidBossLabel->SetText(_lm->Localize(name));
        return;
    }
}

void RaidBattleProgressView::SetXpData(const std::string& xpIcon, const std::string& nameKey,
                                       int64_t amountEarned) {
    SerializedFields& fields = Fields();
    // Without an icon the image would show as a blank square.
    fields.XPImage->GetSceneObject()->SetActive(!xpIcon.empty());
    if (!xpIcon.empty()) {
        AssetUtil::LoadTextureAssetIntoRawImage(xpIcon, _assetRegistry, fields.XPImage, 1.0f);
    }
    TextUtil::SetNumber(fields.XPEarntNumLabel, amountEarned);
    // An empty key is not looked up; the earned text is then built with an empty name.
    const std::string name = nameKey.empty() ? std::string() : _lm->Localize(nameKey);
    fields.XPItemName->SetText(_lm->Localize("RAID_PROGRESS_EARNED", name));
}

// The view only announces the tap; where it leads is decided by whoever handles the action.
void RaidBattleProgressView::ConfirmClicked() {
    _dispatchSystem->Dispatch(DRaidBattleProgressViewAction{DRaidBattleProgressViewAction::Type::Continue});
}

}  // namespace Taviolo
