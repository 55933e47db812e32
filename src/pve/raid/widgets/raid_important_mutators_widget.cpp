/*
 * Shows a raid's modifiers or an expedition's auras as a row of icons, and opens the popup that
 * explains them. ShowForRaid or ShowForExpedition fills _entries, which the icons, SetUnit and the
 * popup share. Raid entries start inactive, and SetUnit lights them as matching effects turn up on
 * the boss. Initialize has to run first, since the lookups and the popup go through the
 * dependencies it stores.
 */
#include "pve/raid/widgets/raid_important_mutators_widget.h"

#include "engine/core/lists.h"
#include "gamedata/gamedata_domain_controller.h"
#include "pve/raid/important_effects/important_effects_controller.h"

namespace Taviolo {

REGISTER_TYPE(RaidImportantMutatorsWidget);

void RaidImportantMutatorsWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dependencies = dependencies;
    _button->Clicked.Set({this, &RaidImportantMutatorsWidget::OpenPopup});
    for (const Ref<RaidImportantMutatorWidget>& widget : _widgets) {
        widget->Initialize(dependencies);
    }
}

void RaidImportantMutatorsWidget::Shutdown() {
    _button->Clicked.Clear();
    std::ranges::for_each(_widgets, &RaidImportantMutatorWidget::Shutdown);
}

void RaidImportantMutatorsWidget::ShowForRaid() {
    const Gamedata::RaidImportantEffects* effects = FindRaidEffects();
    if (effects == nullptr) {
        GetSceneObject()->SetActive(false);
        return;
    }
    for (const Gamedata::RaidImportantEffect* effect : List(effects->Effects())) {
        // Effects beyond the number of icons are left out: with three widgets and five effects,
        // the first three are kept.
        if (_entries.size() < _widgets.size()) {
            _entries.emplace_back(*effect);
        }
    }
    ShowMutators(_widgets, _entries);
}

void RaidImportantMutatorsWidget::ShowForExpedition(std::span<const uint64_t> activeAuraIds,
                                                    std::span<const uint64_t> inactiveAuraIds) {
    // Active auras go in first, so when there are more auras than widgets, the inactive ones are
    // the first to lose their icon.
    AddAuras(activeAuraIds, true);
    AddAuras(inactiveAuraIds, false);
    ShowMutators(_widgets, _entries);
}

void RaidImportantMutatorsWidget::SetUnit(std::span<const Message<BattleUpdate::Effect>> bossEffects) {
    for (size_t index = 0; index < std::min(_entries.size(), _widgets.size()); ++index) {
        ImportantMutatorData& entry = _entries[index];
        // Once lit, an entry stays lit even if the effect later leaves the boss. An aura has no
        // EffectType, and an empty optional equals no icon type, so its flag never changes here.
        entry.Active |= Lists::Any(
            bossEffects, [&](const auto& effect) { return effect->icon_type() == entry.EffectType; });
        _widgets[index]->SetActive(entry.Active);
    }
}

const Gamedata::RaidImportantEffects* RaidImportantMutatorsWidget::FindRaidEffects() const {
    const Ref<CurrentRaid> raid = _dependencies->TryResolve<CurrentRaid>();
    // Outside a raid there is nothing to look up, so the game data is not asked.
    const Gamedata::RaidConstants* constants =
        raid ? _dependencies->Resolve<GamedataDomainController>()->GetRaidConstants() : nullptr;
    if (constants == nullptr) {
        return nullptr;
    }
    return Lists::FindOrDefault(List(constants->ImportantEffects()), [&](const auto* effects) {
        return effects->Raid() == raid->Definition->id();
    });
}

void RaidImportantMutatorsWidget::AddAuras(std::span<const uint64_t> auraIds, bool active) {
    for (const uint64_t auraId : auraIds) {
        // An id that the game data does not know is skipped, so positions in _entries can differ
        // from those in auraIds.
        if (const Gamedata::Aura* aura =
                _dependencies->Resolve<GamedataDomainController>()->GetAura(auraId)) {
            _entries.emplace_back(*aura, active);
        }
    }
}

void RaidImportantMutatorsWidget::OpenPopup() {
    // The context gets a copy of the entries, so an open popup keeps the states from the moment of
    // the tap.
    const auto context = New<ImportantEffectsController::Context>(_entries);
    _dependencies->DispatchSystem()->Dispatch(
        DPopupRequestAction{TypeOf<ImportantEffectsController>(), context});
}

}  // namespace Taviolo
