/*
 * Shows a small popup with the abilities of a unit, or with a single spell, and describes the one
 * selected. The controller picks unit or spell by the kind of context, finds the record and hands
 * it to the loaded view; a missing record or an unknown context closes the popup. The view clones
 * one card for each ability and keeps cards and abilities in the same order, so one index serves
 * both. A tapped card only dispatches its index; the view receives it, marks that card and fills
 * the description.
 */
#include "pve/mini_details/mini_ability_details_controller.h"

#include <algorithm>

#include "app/services/localization_keys.h"
#include "engine/core/lists.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_element.h"
#include "framework/text/text_util.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/owned_records.h"
#include "player/model/player_domain_controller.h"
#include "proto/squad_records.h"
#include "pve/mini_details/mini_ability_details_view.h"
#include "units/services/ability_description_format_util.h"
#include "units/widgets/ability_card_widget.h"

namespace Taviolo {

REGISTER_TYPE(MiniAbilityDetailsController);
REGISTER_VIEW(MiniAbilityDetailsView);
REGISTER_TYPE(MiniAbilityDetailsListItem);

namespace {

/// The row of a level: the first for a level of 0, else the level's own, as far as there are rows.
template <class Rows>
int LevelRow(uint64_t level, const Rows& rows) {
    // Levels count from 1 and rows from 0. Level 0 is caught first because subtracting 1 from an
    // unsigned 0 would wrap to a huge number. An empty list gives 0 as well, so callers still have
    // to fetch the row in a way that allows for its absence.
    if (level == 0 || rows.empty()) {
        return 0;
    }
    // With 5 rows, level 3 gives row 2, and level 9 stops at row 4, the last.
    return static_cast<int>(std::min<uint64_t>(level - 1, static_cast<uint64_t>(rows.size() - 1)));
}

}  // namespace

// --- The controller

void MiniAbilityDetailsController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    if (const auto unitContext = Cast<UnitContext>(context)) {
        const auto bolstered = Cast<BolsteredUnitContext>(context);
        // A bolstered context brings its own unit; otherwise the player's unit is looked up by id.
        // Either may turn out null, and the check below covers both.
        const Message<Serverproto::Unit> unit =
            bolstered ? bolstered->BolsteredUnit : _playerDc->GetUnit(unitContext->UnitId);
        if (!unit) {
            LogError("Could not load MiniAbilityDetailsController with unowned unit");
            completed();
            Close();
            return;
        }
        // The unit and its context are captured by value, which keeps them alive until the view
        // has loaded.
        LoadView<MiniAbilityDetailsView>(
            {this, [unitContext, unit, completed](const Ref<MiniAbilityDetailsView>& view) {
                 view->SetUnit(unit, unitContext->GameMode);
                 if (!unitContext->CustomHeaderMessage.empty()) {
                     view->SetCustomHeaderLabel(unitContext->CustomHeaderMessage);
                 }
                 completed();
             }});
    } else if (const auto spellContext = Cast<SpellContext>(context)) {
        const Message<Serverproto::Spell> spell = _playerDc->GetSpell(spellContext->SpellId);
        if (!spell) {
            LogError("Could not load MiniAbilityDetailsController with unowned spell");
            completed();
            Close();
            return;
        }
        LoadView<MiniAbilityDetailsView>({this, [spell, completed](const Ref<MiniAbilityDetailsView>& view) {
                                              view->SetSpell(spell);
                                              completed();
                                          }});
    } else {
        LogError("Invalid context for MiniAbilityDetailsController");
        if (completed) {
            completed();
        }
        Close();
    }
}

// --- The view

void MiniAbilityDetailsView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    // The card in the asset serves only as the pattern for AddCard and is never shown itself.
    EngineUtil::SetActive(Fields().AbilityCardListItem, false);
    EngineUtil::SetActive(Fields().CustomHeaderContainer, false);
    _dispatchSystem->Register(this);
}

void MiniAbilityDetailsView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    // Each card drops its click handlers and its dispatch system before the list lets go of it.
    for (const Ref<MiniAbilityDetailsListItem>& card : _abilityCardListItems) {
        card->Shutdown();
    }
    _abilityCardListItems.clear();
    APopupView::ViewShuttingDown();
}

Ref<MiniAbilityDetailsListItem> MiniAbilityDetailsView::AddCard(int index) {
    const Ref<MiniAbilityDetailsListItem>& archetype = Fields().AbilityCardListItem;
    // The copy goes under the pattern's own parent, so it is laid out where the pattern stands. It
    // has to be switched on, because the pattern was hidden when the asset loaded.
    const Ref<SceneObject> copy = archetype->GetSceneObject()->Clone(archetype->GetTransform()->Parent());
    copy->SetActive(true);
    const auto card = copy->GetComponent<MiniAbilityDetailsListItem>();
    // The index given here comes back with each tap, so it must equal the card's position in
    // _abilityCardListItems. Callers keep to this by adding cards in order from 0.
    card->Initialize(WidgetDependencies(), index);
    _abilityCardListItems.push_back(card);
    return card;
}

void MiniAbilityDetailsView::SetUnit(const Message<Serverproto::Unit>& unit, Gamedata::GameMode gameMode) {
    // The unit and game mode are stored first, since ShowDescription reads them. Meant for one
    // call per view: abilities and cards are appended, not replaced.
    _unit = unit;
    _gameMode = gameMode;
    SerializedFields& fields = Fields();
    EngineUtil::SetActive(fields.UnitInfoRoot, true);
    const Gamedata::Unit* definition = _gamedataDc->GetUnitDefinition(unit->definition_id());
    // Without a definition the name stays as it was and no cards are made, but level, rarity and
    // gear tier come from the unit itself and are still shown.
    if (definition != nullptr) {
        fields.UnitNameLabel->SetText(_lm->Localize(Str(definition->NameKey())));
    }
    fields.UnitLevelLabel->SetText(_lm->Localize("UNIT_DETAILS_LEVEL", unit->level()));
    TextUtil::SetNumber(fields.UnitRarityLabel, unit->rarity());
    fields.UnitGearTierLabel->SetColor(_gamedataDc->GetGearTierColor(unit->gear_tier()));
    // The data index starts at 0 and the tier shown at 1, so index 0 reads as tier 1.
    fields.UnitGearTierLabel->SetText(
        _lm->Localize("UNIT_DETAILS_GEAR_TIER", Serverproto::GearTierDataIndex(*unit) + 1));
    if (const Gamedata::UnitCategory* role = _gamedataDc->GetUnitRole(definition)) {
        fields.UnitRoleIcon->SetSprite(fields.UnitRoleSpriteLookup->GetSprite(Str(role->Icon())));
    }
    if (definition != nullptr) {
        const auto abilities = List(definition->Abilities());
        for (int index = 0; index < abilities.size(); ++index) {
            const Gamedata::UnitAbility* ability = abilities[index];
            // The ability and its card are added in the same step, which keeps the two lists
            // aligned.
            _abilities.push_back(ability);
            AddCard(index)->SetAbility(ability, Serverproto::GetAbilityLevel(*unit, ability), definition,
                                       unit->skin_item_id());
        }
    }
    // Measuring runs through all descriptions and leaves the last one on show, so the selection of
    // the first has to follow it.
    HoldTallestDescription();
    SelectAbilityIndex(0);
}

void MiniAbilityDetailsView::SetSpell(const Message<Serverproto::Spell>& spell) {
    _spell = spell;
    SerializedFields& fields = Fields();
    EngineUtil::SetActive(fields.UnitInfoRoot, false);
    const Gamedata::Spell* definition = _gamedataDc->GetSpellDefinition(spell->definition_id());
    if (definition != nullptr) {
        fields.UnitNameLabel->SetText(_lm->Localize(Str(definition->NameKey())));
    }
    // The ability list stays empty and no unit is set, which leads ShowDescription to its spell
    // branch. With a single description there are no heights to even out.
    AddCard(0)->SetSpell(definition, spell->level());
    SelectAbilityIndex(0);
}

void MiniAbilityDetailsView::SelectAbilityIndex(int index) {
    // An index outside the list deselects every card. For a unit the description then stays
    // untouched, as happens when it has no abilities.
    for (int position = 0; position < static_cast<int>(_abilityCardListItems.size()); ++position) {
        _abilityCardListItems[position]->SetSelected(position == index);
    }
    ShowDescription(index);
}

// Gives the description panel the height of its longest text, so it does not change size as the
// player moves between abilities. Heights of 80, 140 and 95 give a minimum of 140.
void MiniAbilityDetailsView::HoldTallestDescription() {
    const Ref<RectTransform> panel =
        Cast<RectTransform>(Fields().CurrentLevelDescriptionLabel->GetTransform()->Parent());
    if (!panel) {
        return;
    }
    const Ref<LayoutElement> element = panel->GetSceneObject()->GetOrAddComponent<LayoutElement>();
    // A minimum left from before would count in the measurement, so it is lifted first. The same
    // value is set at the end if nothing was measured.
    element->SetMinHeight(-1.0f);
    float tallest = 0.0f;
    for (int index = 0; index < static_cast<int>(_abilities.size()); ++index) {
        ShowDescription(index);
        // The text has just changed, so the layout is rebuilt before its height is read.
        Layout::RebuildTree(*panel);
        tallest = std::max(tallest, Layout::PreferredHeight(*panel));
    }
    element->SetMinHeight(tallest > 0.0f ? tallest : -1.0f);
}

void MiniAbilityDetailsView::ShowDescription(int index) {
    SerializedFields& fields = Fields();
    if (_unit && IsValidIndex(_abilities, index)) {
        const Gamedata::UnitAbility* ability = _abilities[index];
        const uint64_t level = Serverproto::GetAbilityLevel(*_unit, ability);
        const auto rows = List(ability->Levels());
        // The ability is still shown in a mode that excludes it; this only turns on the alert.
        const bool excluded = Lists::Contains(List(ability->ExclusionGameMode()), _gameMode);
        ShowLevel(_lm->Localize(Str(ability->NameKey())),
                  _lm->Localize(LocalizationKeys::GetUnitAbilityType(ability->AbilityType())), level,
                  excluded);
        // A locked ability has level 0 and so shows the text of its first level under the locked
        // label. With no rows at all the row is null and the description is empty.
        const Gamedata::UnitAbilityLevel* row = rows.AtOrDefault(LevelRow(level, rows));
        _descFormatUtil->SetUnitAbilityDescription(
            fields.CurrentLevelDescriptionLabel,
            row != nullptr ? Str(row->Description()) : std::string_view{}, _unit->definition_id(),
            ability->Id());
    } else if (_spell) {
        const Gamedata::Spell* definition = _gamedataDc->GetSpellDefinition(_spell->definition_id());
        const uint64_t level = _spell->level();
        // A missing definition counts as an empty one here, which leads to no rows, a null row and
        // an empty description instead of a null access.
        const auto rows = List(OrEmpty(definition).Levels());
        ShowLevel(definition != nullptr ? _lm->Localize(Str(definition->NameKey())) : std::string(), {},
                  level, false);
        const Gamedata::SpellLevel* row = rows.AtOrDefault(LevelRow(level, rows));
        _descFormatUtil->SetSpellDescription(fields.CurrentLevelDescriptionLabel,
                                             row != nullptr ? Str(row->Description()) : std::string_view{},
                                             _spell->definition_id());
    }
}

void MiniAbilityDetailsView::ShowLevel(const std::string& name, const std::string& type, uint64_t level,
                                       bool excluded) {
    SerializedFields& fields = Fields();
    fields.AbilityNameLabel->SetText(name);
    fields.AbilityTypeLabel->SetText(type);
    // Level 0 means locked, for spells as well as abilities.
    fields.CurrentLevelLabel->SetText(level > 0 ? _lm->Localize("UNIT_ABILITY_LEVEL", level)
                                                : _lm->Localize("UNIT_ABILITY_LOCKED"));
    EngineUtil::SetActive(fields.GameModeExclusionAlert, excluded);
}

void MiniAbilityDetailsView::SetCustomHeaderLabel(std::string_view text) {
    Fields().CustomHeaderLabel->SetText(text);
    // The container was hidden when the asset loaded, so without this call the popup has no custom
    // header.
    EngineUtil::SetActive(Fields().CustomHeaderContainer, true);
}

void MiniAbilityDetailsView::HandleDispatchAction(DMiniAbilityDetailsListItemAction action) {
    // With no cards there is nothing to select, and the action is ignored.
    if (!_abilityCardListItems.empty()) {
        SelectAbilityIndex(action.AbilityIndex);
    }
}

// --- A card

void MiniAbilityDetailsListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                            int abilityIndex) {
    // Kept for Pressed, which needs it as soon as the button has its handler.
    _dispatch = dependencies->DispatchSystem();
    _abilityIndex = abilityIndex;
    _abilityCardWidget->Initialize(dependencies);
    _button->Clicked.Add({this, &MiniAbilityDetailsListItem::Pressed});
}

void MiniAbilityDetailsListItem::SetAbility(const Gamedata::UnitAbility* ability, uint64_t level,
                                            const Gamedata::Unit* unitDef, uint64_t skinItemId) {
    _abilityCardWidget->SetAbility(ability, level, unitDef, skinItemId);
    // Both icons are optional in the asset, hence the checks. The lock depends on level 0 alone,
    // the leader mark on the type of the ability.
    if (_lockedIcon) {
        EngineUtil::SetActive(_lockedIcon, level == 0);
    }
    if (_leaderIcon) {
        EngineUtil::SetActive(
            _leaderIcon, ability != nullptr && ability->AbilityType() == Gamedata::UnitAbilityType::Leader);
    }
}

void MiniAbilityDetailsListItem::SetSpell(const Gamedata::Spell* spell, uint64_t level) {
    _abilityCardWidget->SetAbility(spell);
    if (_lockedIcon) {
        EngineUtil::SetActive(_lockedIcon, level == 0);
    }
    if (_leaderIcon) {
        // Spells have no leader mark, so it is switched off outright.
        EngineUtil::SetActive(_leaderIcon, false);
    }
}

void MiniAbilityDetailsListItem::SetSelected(bool selected) {
    // The chosen card shows what it leads to already: it takes no tap, and stands lifted, not greyed.
    _button->SetInteractable(!selected);
    EngineUtil::SetActive(_selectedIcon, selected);
    // A card not selected goes back to the zero position and a scale of 1, so any other resting
    // place given to the offset container in the asset would be lost with the first selection.
    _offsetContainer->SetLocalPosition(selected ? _selectedOffsetPosition : Vector3());
    _offsetContainer->SetLocalScale(selected ? _selectedOffsetScale : Vector3(1.0f, 1.0f, 1.0f));
}

void MiniAbilityDetailsListItem::Pressed() {
    // The card does not mark itself; SetSelected is called by the view once it handles this
    // action, so that the other cards are released in the same pass.
    _dispatch->Dispatch(DMiniAbilityDetailsListItemAction{_abilityIndex});
}

void MiniAbilityDetailsListItem::Shutdown() {
    _abilityCardWidget->Shutdown();
    // The handlers go before the dispatch system is dropped, so no tap can reach Pressed while it
    // is null.
    _button->Clicked.Clear();
    _dispatch = nullptr;
}

}  // namespace Taviolo
