/*
 * Gives bosses their health panels and works out the health bar of the whole raid. Spawn, despawn
 * and health actions keep the list of bosses and two health maps up to date; UpdateWidgets turns
 * the list into one central panel or a left and right pair, and RaidHealth turns list and maps
 * into one share. Initialize supplies the encounter sizes and stored enemy states that this share
 * is measured against. SetVisible shows the panels that fit the number of bosses and tells
 * tooltips how much of the top to keep free.
 */
#include "battle/hud/battle_boss_hud_view.h"

#include "app/kit/tooltip_actions.h"
#include "battle/hud/battle_boss_hud_widget.h"
#include "battle/model/battle_hud_actions.h"
#include "battle/stage/battle_unit.h"
#include "pve/raid/widgets/raid_health_bar_widget.h"
#include "pve/raid/widgets/raid_important_mutators_widget.h"

namespace Taviolo {

REGISTER_VIEW(BattleBossHudView);

void BattleBossHudView::Initialize(const Serverproto::RaidStatus& raidStatus,
                                   std::vector<int> unitsPerEncounter, int battleIndex) {
    _unitsPerEncounter = std::move(unitsPerEncounter);
    _currentBattleIndex = battleIndex;
    // Counted from the member, since the parameter has already been moved from. SetCurrentRound
    // later replaces this total with its own.
    _totalEncounters = static_cast<int>(_unitsPerEncounter.size());
    _nonSeqUnits = Lists::ToVector(raidStatus.nonseq_raid_enemies());
    Fields().MutatorsWidget->Initialize(WidgetDependencies());
    Fields().MutatorsWidget->ShowForRaid();
}

void BattleBossHudView::SetCurrentRound(int currentEncounter, int totalRounds) {
    // Rounds are counted from 1 and encounters from 0, so round 1 is index 0. Both fields are set
    // before the updates, which read them.
    _currentEncounterIndex = currentEncounter - 1;
    _totalEncounters = totalRounds;
    UpdateWidgets();
    UpdateRaidHealthbar();
}

void BattleBossHudView::SetVisible(bool show) {
    // Hiding is treated as having no boss: all three panels go, and the offset of zero sent below
    // withdraws this view's claim on the top of the screen.
    const size_t shown = show ? _bossUnits.size() : 0;
    Fields().SingleTargetWidget->Show(shown == 1);
    Fields().LeftTargetWidget->Show(shown > 1);
    Fields().RightTargetWidget->Show(shown > 1);
    _dispatchSystem->Dispatch(
        DTooltipOffsetAction{shown > 0 ? Fields().TooltipExclusionArea->SizeDelta().y : 0.0f, this});
}

void BattleBossHudView::TickUpdate() {
    for (const Ref<BattleBossHudWidget>& panel : Panels()) {
        if (panel->GetSceneObject()->IsActiveSelf()) {
            panel->TickUpdate();
        }
    }
}

void BattleBossHudView::ViewAssetLoaded() {
    // The pools come before the panels, whose spawn and despawn delegates point into them.
    _buffPools = New<BattleBuffPools>(&Scope(), Fields().BuffIconTemplate, Fields().BuffStatsTemplate,
                                      GetSceneObject()->GetTransform());
    _buffPools->MakeReady(*Fields().BuffIconUiData, *_lm);
    for (const Ref<BattleBossHudWidget>& panel : Panels()) {
        panel->Initialize(WidgetDependencies());
        panel->SetBuffIconPoolDelegates({_buffPools, &BattleBuffPools::SpawnBuffIconComponent},
                                        {_buffPools, &BattleBuffPools::DespawnBuffIconComponent});
        panel->SetBuffStatsPoolDelegates({_buffPools, &BattleBuffPools::SpawnBuffStatsComponent},
                                         {_buffPools, &BattleBuffPools::DespawnBuffStatsComponent});
        panel->Show(false);
    }
    _dispatchSystem->Register(this);
    Fields().RaidHealthBar->Initialize(WidgetDependencies());
}

void BattleBossHudView::ViewShuttingDown() {
    // The panels hold delegates into the buff pools, so they are shut down before the pools are
    // destroyed.
    std::ranges::for_each(Panels(), &BattleBossHudWidget::Shutdown);
    Fields().RaidHealthBar->Shutdown();
    Fields().MutatorsWidget->Shutdown();
    _buffPools->Destroy();
    _dispatchSystem->Unregister(this);
}

void BattleBossHudView::HandleDispatchAction(DBattleCinematicAction action) {
    Show(action.ShowHud);
}

void BattleBossHudView::HandleDispatchAction(DBattleUnitsControllerAction action) {
    using enum DBattleUnitsControllerAction::ActionType;
    if (action.Action == Spawn) {
        UnitSpawned(action.BattleUnit, action.MaxHp);
    } else if (action.Action == Despawn || action.Action == Release) {
        std::erase_if(_bossUnits, [&](const UnitInfo& boss) { return boss.BattleUnit == action.BattleUnit; });
        // Units are pooled: the same object may come back as another.
        std::erase(_allPersistentUnits, action.BattleUnit);
        _lastHealth.erase(action.BattleUnit->Id());
        UpdateRaidHealthbar();
    }
}

void BattleBossHudView::HandleDispatchAction(DBattleEndedAction) {
    Show(false);
}

void BattleBossHudView::HandleDispatchAction(DBattleHealthAction action) {
    // Two records are kept: the clamped share feeds the raid bar, and the whole action is replayed
    // to a panel that takes the unit over later.
    _healthLookup[action.UnitId] = Math::Clamp01(action.HealthPercent);
    _lastHealth[action.UnitId] = action;
    UpdateRaidHealthbar();
}

void BattleBossHudView::HandleDispatchAction(DBattleUnitEffectStatusesChangedAction action) {
    for (const UnitInfo& boss : _bossUnits) {
        // A boss beyond the two panels has no Hud; its effects are read when it is given one.
        if (boss.Hud && boss.BattleUnit == action.Unit) {
            boss.Hud->UpdateBuffIcons(action.Unit->Effects(), *Fields().BuffIconUiData, *_lm);
        }
    }
}

std::array<Ref<BattleBossHudWidget>, 3> BattleBossHudView::Panels() const {
    return {Fields().SingleTargetWidget, Fields().LeftTargetWidget, Fields().RightTargetWidget};
}

void BattleBossHudView::UnitSpawned(const Ref<BattleUnit>& unit, uint32_t maxHealth) {
    const BattleBootstrap::Unit& data = *unit->UnitData();
    // AddUnique stands last because it changes the list: only a living enemy with a persistent id
    // gets that far, and one already listed is not seeded again.
    if (data.persistent_id() != 0 && unit->IsAlive() && unit->Owner() == BattleUnitOwnership::Enemy &&
        Lists::AddUnique(_allPersistentUnits, unit)) {
        // Seeds the health the unit came into battle with, so the raid bar is right before the
        // first health action.
        _healthLookup[unit->Id()] = Math::Clamp01(data.health_percent());
        UpdateRaidHealthbar();
    }
    if (data.unit_slot_type() != static_cast<uint32_t>(Gamedata::UnitSlotType::Boss)) {
        return;
    }
    RegisterUnit(unit, maxHealth);
    if (Fields().MutatorsWidget->IsActiveAndEnabled()) {
        Fields().MutatorsWidget->SetUnit(unit->Effects());
    }
}

void BattleBossHudView::RegisterUnit(const Ref<BattleUnit>& unit, uint32_t maxHealth) {
    // Such a boss stays out of _bossUnits, so it gets no panel and adds nothing to the current
    // encounter's health.
    if (unit->UnitData()->no_health_bar()) {
        return;
    }
    // Hud stays null until UpdateWidgets finds a panel for this boss.
    _bossUnits.push_back({nullptr, unit, maxHealth});
    UpdateWidgets();
}

void BattleBossHudView::UpdateWidgets() {
    if (_bossUnits.empty()) {
        return;
    }
    // A boss trades its overhead bar for a panel; one past the two panels keeps its bar until a panel is
    // free for it, or its health would show nowhere.
    const auto assign = [this](UnitInfo& boss, const Ref<BattleBossHudWidget>& panel) {
        _dispatchSystem->Dispatch(DDisableHealthBarAction{boss.BattleUnit});
        // Compared before Hud is overwritten below; afterwards the two would always be equal.
        const bool moves = boss.Hud != panel;
        panel->SetUnit(boss.BattleUnit, boss.MaxHealth);
        boss.Hud = panel;
        if (!moves) {
            return;
        }
        // A panel taken anew starts at full health: it shows what the boss was last told to have, and the
        // effects on it, rather than waiting for the engine to tell them again.
        if (const DBattleHealthAction* last = Lists::ValueOrNull(_lastHealth, boss.BattleUnit->Id())) {
            // A copy, so that the stored action keeps its own ApplyImmediate.
            DBattleHealthAction now = *last;
            now.ApplyImmediate = true;
            panel->ShowHealth(now);
        }
        panel->UpdateBuffIcons(boss.BattleUnit->Effects(), *Fields().BuffIconUiData, *_lm);
    };
    const SerializedFields& fields = Fields();
    // When a second boss joins, the first moves from the central panel to the left one, which
    // counts as a new panel and has its health and effects replayed. A third boss gets no panel
    // here but still counts in RaidHealth.
    if (_bossUnits.size() == 1) {
        assign(_bossUnits[0], fields.SingleTargetWidget);
        fields.LeftTargetWidget->ClearUnit();
        fields.RightTargetWidget->ClearUnit();
    } else {
        fields.SingleTargetWidget->ClearUnit();
        assign(_bossUnits[0], fields.LeftTargetWidget);
        assign(_bossUnits[1], fields.RightTargetWidget);
    }
    if (fields.MutatorsWidget->GetSceneObject()->IsActiveSelf()) {
        // With several bosses, the mutators shown are those of the first in the list.
        fields.MutatorsWidget->SetUnit(_bossUnits[0].BattleUnit->Effects());
    }
}

void BattleBossHudView::UpdateRaidHealthbar() {
    Fields().RaidHealthBar->SetData(RaidHealth(), _totalEncounters, true);
}

float BattleBossHudView::RaidHealth() const {
    float bossHealth = 0.0f;
    for (const UnitInfo& boss : _bossUnits) {
        bossHealth += Lists::ValueOr(_healthLookup, boss.BattleUnit->Id());
    }
    // Without stored enemy states the encounters are taken in order, and those to come count as
    // full. In the second of four, with two units there at 0.5 and 1.0, the current share is 1.5 /
    // 2 = 0.75, two are still to come, and the bar shows 2.75 / 4 = 0.6875.
    if (_nonSeqUnits.empty()) {
        const auto toCome = static_cast<float>(_totalEncounters - (_currentEncounterIndex + 1));
        const float left = ShareOfEncounter(bossHealth, _currentEncounterIndex) + toCome;
        return _totalEncounters == 0 ? 0.0f : left / static_cast<float>(_totalEncounters);
    }
    // With stored states, the current battle uses live health and the others use what was stored.
    // For three battles of one unit each, 0.4 live with 1.0 and 0.5 stored gives 1.9 / 3, about
    // 0.63.
    float left = ShareOfEncounter(bossHealth, _currentBattleIndex);
    for (const Serverproto::UnitBattleState& enemy : _nonSeqUnits) {
        // Stored enemies of the current battle are skipped, as their live health is already in the
        // sum.
        if (const int battleIndex = static_cast<int>(enemy.battle_index());
            battleIndex != _currentBattleIndex) {
            // One enemy's share that is no number counts as none, rather than emptying the whole raid's bar.
            left += ShareOfEncounter(Math::Clamp01(enemy.health_percent()), battleIndex);
        }
    }
    return _unitsPerEncounter.empty() ? 0.0f : left / static_cast<float>(_unitsPerEncounter.size());
}

// Takes the summed health of an encounter's units and divides it by their number, so a full
// encounter counts as 1. An unknown index or an encounter without units gives 0 instead of a
// division by zero.
float BattleBossHudView::ShareOfEncounter(float health, int encounterIndex) const {
    const int units =
        IsValidIndex(_unitsPerEncounter, encounterIndex) ? _unitsPerEncounter[encounterIndex] : 0;
    return units > 0 ? health / static_cast<float>(units) : 0.0f;
}

}  // namespace Taviolo
