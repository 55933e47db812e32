/*
 * Fills one recycled row of a war list with a squad and passes on taps on its buttons. Data comes
 * in through SetDefenseData for a squad on a node or SetSquadData for the roster; both run the
 * same steps for owner, units, spells and power, then set the parts in which they differ, so that
 * nothing of the former squad stays in sight. Initialize has to come before either, since the
 * texts, the battle states and the crest registries are made there. A tap goes through Report,
 * which sends the id bound last together with the owner given to Initialize.
 */
#include "social/club_war/roster/club_war_squad_list_item.h"

#include "app/kit/widgets/ui_color_palette.h"
#include "engine/scene/scene_object.h"
#include "engine/text/literal_text.h"
#include "engine/ui/selectable.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "gamedata/server_enums.h"
#include "home/widgets/player_avatar.h"
#include "proto/club_records.h"
#include "social/club_war/model/club_war_domain_controller.h"
#include "units/model/persisted_player_battle_units.h"
#include "units/widgets/spell_list_item.h"

namespace Taviolo {

REGISTER_TYPE(ClubWarUnitListItem);
REGISTER_TYPE(ClubWarSquadListItem);

// The owner identifier travels in each reported action, so that a listener can tell its own rows
// from those of another list. The two crest slots get a registry each, because ShowDefeatedByTeam
// may unload one while the other still shows a crest.
void ClubWarSquadListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                      Ref<Object> ownerIdentifier) {
    _lm = dependencies->LocManager();
    _dispatchSystem = dependencies->DispatchSystem();
    _gamedataDc = dependencies->Resolve<GamedataDomainController>();
    _clubWarDc = dependencies->Resolve<ClubWarDomainController>();
    _clubXAvatarAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _clubYAvatarAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _ownerIdentifier = std::move(ownerIdentifier);
    _unitBattleStates = New<PersistedPlayerBattleUnits>();

    _playerAvatar->Initialize(dependencies);
    for (const Ref<ClubWarUnitListItem>& cell : _units) {
        cell->Initialize(dependencies, this);
    }
    for (const Ref<SpellListItem>& cell : _spells) {
        cell->Initialize(dependencies, this);
    }
    // A squad's cards are shown to be weighed up, not tapped: no list of the war answers a tap on one.
    std::vector<Ref<Component>> cells(_units.begin(), _units.end());
    cells.insert(cells.end(), _spells.begin(), _spells.end());
    for (const Ref<Component>& cell : cells) {
        // Inactive children are searched as well: SetUnitsAndSpells later shows and hides cells
        // without touching their controls, so a cell that is hidden now would otherwise become
        // tappable when a larger squad is bound.
        for (const auto& control : cell->GetComponentsInChildren<Selectable>(Search::IncludeInactive)) {
            control->SetEnabled(false);
        }
    }
    // The handler keeps the action's type but no squad id. Report reads the id at the moment of
    // the tap, so one connection made here serves the row through all its later bindings.
    const auto connect = [this](const Ref<LabelButton>& button, ActionType type, const char* key) {
        button->Clicked.Add({this, [this, type] { Report(type); }});
        button->GetLabel()->SetText(_lm->Localize(key));
    };
    connect(_editButton, ActionType::Edit, "CLUB_WAR_SQUAD_EDIT_BUTTON");
    connect(_newForRebuildButton, ActionType::NewForRebuild, "CLUB_WAR_SQUAD_NEW_FOR_REBUILD_BUTTON");
    connect(_assignButton, ActionType::Assign, "CLUB_WAR_ASSIGN_BUTTON");
    connect(_battleButton, ActionType::Battle, "CLUB_WAR_BATTLE_BUTTON");
    connect(_removeButton, ActionType::Remove, "CLUB_WAR_SQUAD_REMOVE_BUTTON");
    ConfigureButtons(ActionType::None);
}

void ClubWarSquadListItem::Shutdown() {
    for (const Ref<ClubWarUnitListItem>& cell : _units) {
        cell->Shutdown();
    }
    for (const Ref<SpellListItem>& cell : _spells) {
        cell->Shutdown();
    }
    _playerAvatar->Shutdown();
    // ButtonFor has a button for these five types, which is why its result is used unchecked. None
    // or GotoNode in this list would give a null reference.
    for (const ActionType type : {ActionType::Edit, ActionType::NewForRebuild, ActionType::Assign,
                                  ActionType::Battle, ActionType::Remove}) {
        ButtonFor(type)->Clicked.Clear();
    }
    // The registries exist only from Initialize to Shutdown, hence the checks. They are unloaded
    // before the references go, while they can still be reached.
    if (_clubXAvatarAssetRegistry) {
        _clubXAvatarAssetRegistry->Unload();
    }
    if (_clubYAvatarAssetRegistry) {
        _clubYAvatarAssetRegistry->Unload();
    }
    _clubXAvatarAssetRegistry = nullptr;
    _clubYAvatarAssetRegistry = nullptr;
    _lm = nullptr;
    _gamedataDc = nullptr;
    _dispatchSystem = nullptr;
    _clubWarDc = nullptr;
    _ownerIdentifier = nullptr;
    _unitBattleStates = nullptr;
    WrappedScrollRectListItem::Shutdown();
}

// After SetEmpty the id sent is empty, which the roster's controller takes, for Edit, as the wish
// for a new squad. After Shutdown there is no dispatch system and the tap is dropped.
void ClubWarSquadListItem::Report(ActionType type) {
    if (_dispatchSystem) {
        _dispatchSystem->Dispatch(DClubWarSquadListItemAction{type, _ownerIdentifier, _squadId});
    }
}

Ref<LabelButton> ClubWarSquadListItem::ButtonFor(ActionType type) const {
    switch (type) {
        case ActionType::Remove:
            return _removeButton;
        case ActionType::Edit:
            return _editButton;
        case ActionType::NewForRebuild:
            return _newForRebuildButton;
        case ActionType::Assign:
            return _assignButton;
        case ActionType::Battle:
            return _battleButton;
        case ActionType::None:
        case ActionType::GotoNode:
            break;
    }
    return nullptr;
}

// Walks the five buttons and compares types: with Edit and Remove these two are active and the
// other three hidden. None matches no button, so passing None alone hides all five. Since every
// button is made tappable again here, SetActionDisabled has to be called afterwards to last.
void ClubWarSquadListItem::ConfigureButtons(ActionType actionOne, ActionType actionTwo) {
    for (const ActionType type : {ActionType::Edit, ActionType::NewForRebuild, ActionType::Assign,
                                  ActionType::Battle, ActionType::Remove}) {
        const Ref<LabelButton> button = ButtonFor(type);
        button->GetSceneObject()->SetActive(type == actionOne || type == actionTwo);
        button->SetInteractable(true);
    }
}

// A type without a button is ignored, so a caller may pass on None unchecked.
void ClubWarSquadListItem::SetActionDisabled(ActionType type, bool disabled) {
    if (const Ref<LabelButton> button = ButtonFor(type)) {
        button->SetInteractable(!disabled);
    }
}

void ClubWarSquadListItem::SetOwner(const Serverproto::ClubWarPlayerProfileSimple& profile) {
    _playerAvatar->SetData(profile);
    if (_playerNameLabel) {
        _playerNameLabel->SetText(LiteralText(profile.username()));
    }
    if (_playerLevelLabel) {
        _playerLevelLabel->SetText(_lm->Localize("CLUB_WAR_PLAYER_LEVEL_FORMAT", profile.level()));
    }
}

// The battle states are refilled before the cells are bound, because the cells read their health
// from them. Without the Clear, states of the squad shown before would mix with the new ones.
void ClubWarSquadListItem::SetUnitsAndSpells(const Serverproto::ClubWarSquad& squad) {
    _squadId = squad.id();
    _unitBattleStates->Clear();
    for (const Serverproto::UnitBattleState& state : squad.unit_states()) {
        _unitBattleStates->Add(Share(state));
    }
    // The loop runs over the row's cells, not over the squad's units. With five cells and three
    // units, cells 0 to 2 are bound and cells 3 and 4 hidden; units beyond the last cell are not
    // shown.
    for (size_t i = 0; i < _units.size(); ++i) {
        const Ref<ClubWarUnitListItem>& cell = _units[i];
        const bool shown = static_cast<int>(i) < squad.units_size();
        cell->GetSceneObject()->SetActive(shown);
        if (!shown) {
            continue;
        }
        const Serverproto::Unit& unit = squad.units(static_cast<int>(i));
        cell->SetUnit(unit);
        cell->SetLeader(squad.leader_unit_id() == unit.definition_id());
        // Whether the unit lives and its percentage are looked up by definition id in the states
        // filled above, while the third figure is the unit's own health value.
        cell->ShowHealth(_unitBattleStates->IsAlive(unit.definition_id()),
                         _unitBattleStates->GetHealthPercent(unit.definition_id()),
                         static_cast<uint32_t>(unit.health()), false);
    }
    // Spells follow the same rule as units. A hidden cell keeps its old spell, which does no harm
    // because SetSpell runs whenever the cell is shown again.
    for (size_t i = 0; i < _spells.size(); ++i) {
        const bool shown = static_cast<int>(i) < squad.spells_size();
        _spells[i]->GetSceneObject()->SetActive(shown);
        if (shown) {
            _spells[i]->SetSpell(squad.spells(static_cast<int>(i)));
        }
    }
}

void ClubWarSquadListItem::SetPower(const Serverproto::ClubWarSquad& squad) {
    if (_squadPowerLabel) {
        TextUtil::SetNumberInFormatString(_squadPowerLabel, _lm->Localize("CLUB_WAR_SQUAD_POWER"),
                                          squad.power_rating());
    }
}

// The visibility calls at the end undo what SetSquadData or SetEmpty may have left on a recycled
// row. The buttons are not touched here; they are the caller's to set through ConfigureButtons.
void ClubWarSquadListItem::SetDefenseData(const Serverproto::ClubWarDefense& defense,
                                          Gamedata::ClubWarTeam nodeOwner) {
    SetOwner(defense.squad().profile());
    SetDefeatedBy(&defense, nodeOwner);
    SetUnitsAndSpells(defense.squad());
    _underAttackIcon->GetSceneObject()->SetActive(defense.under_attack_by_players_club());
    SetPower(defense.squad());
    _squadInfoContainer->SetActive(true);
    ShowEmptySlot(false);
    _nodeRoot->SetActive(false);
    _deadRoot->SetActive(false);
}

// A null defence, as the roster passes, hides the whole part. Otherwise both slots are hidden
// first and filled in the order of the ids, without the node's owner and teams that have no club.
// With TeamA as owner and the ids of TeamA, TeamB and TeamC, TeamB takes slot X and TeamC slot Y.
void ClubWarSquadListItem::SetDefeatedBy(const Serverproto::ClubWarDefense* defense,
                                         Gamedata::ClubWarTeam nodeOwner) {
    if (defense == nullptr) {
        _defeatedByContainer->SetActive(false);
        return;
    }
    _defeatedByContainer->SetActive(true);
    _clubXRoot->SetActive(false);
    _clubYRoot->SetActive(false);
    int shown = 0;
    for (const uint64_t teamId : defense->defeated_by_team_ids()) {
        const auto team = static_cast<Gamedata::ClubWarTeam>(teamId);
        if (team == nodeOwner || !_clubWarDc->GetClubForTeam(team)) {
            continue;
        }
        if (shown == 0) {
            ShowDefeatedByTeam(team, _clubXRoot, _clubXBackground, _clubXAvatar, _clubXAvatarAssetRegistry);
        } else {
            ShowDefeatedByTeam(team, _clubYRoot, _clubYBackground, _clubYAvatar, _clubYAvatarAssetRegistry);
        }
        ++shown;
    }
}

void ClubWarSquadListItem::ShowDefeatedByTeam(Gamedata::ClubWarTeam team, const Ref<SceneObject>& root,
                                              const Ref<Image>& background, const Ref<RawImage>& avatar,
                                              const Ref<SingleAssetRegistry>& registry) {
    const auto warClub = _clubWarDc->GetClubForTeam(team);
    // The item is null when the team has no war club, when that holds no club, or when the game
    // data does not know the avatar id. In these cases the slot shows the team's colour without a
    // crest.
    const Gamedata::InventoryItem* item =
        warClub && warClub->has_club() ? _gamedataDc->GetInventoryItem(warClub->club().settings().avatar_id())
                                       : nullptr;
    if (item != nullptr) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(item->Icon()), registry, avatar);
    } else {
        // A recycled row would otherwise show the crest of the club it was bound to before.
        registry->Unload();
        avatar->SetTexture(nullptr);
        avatar->SetAlpha(0.0f);
    }
    switch (team) {
        case Gamedata::ClubWarTeam::TeamA:
            background->SetColor(_colorPalette->ClubWarTeamAColor);
            break;
        case Gamedata::ClubWarTeam::TeamB:
            background->SetColor(_colorPalette->ClubWarTeamBColor);
            break;
        case Gamedata::ClubWarTeam::TeamC:
            background->SetColor(_colorPalette->ClubWarTeamCColor);
            break;
        // The colour is set for an unlisted team too, or a recycled row would keep that of the
        // team before.
        default:
            background->SetColor(Color::White());
            break;
    }
    root->SetActive(true);
}

// The roster's counterpart of SetDefenseData. The team passed to SetDefeatedBy is not read there,
// because a null defence returns first.
void ClubWarSquadListItem::SetSquadData(const Serverproto::ClubWarSquad& squad) {
    SetOwner(squad.profile());
    SetDefeatedBy(nullptr, Gamedata::ClubWarTeam::INVALID);
    SetUnitsAndSpells(squad);
    _underAttackIcon->GetSceneObject()->SetActive(false);
    SetPower(squad);
    _squadInfoContainer->SetActive(true);
    ShowEmptySlot(false);
    if (squad.dead()) {
        // A dead squad guards nothing any more, so its node is not shown beside the mark.
        _deadRoot->SetActive(true);
        _nodeRoot->SetActive(false);
        return;
    }
    _deadRoot->SetActive(false);
    const auto summary = _clubWarDc->GetNodeSummary(squad.gd_node_id());
    // A squad whose node has no summary gets no node part. The label then keeps its old text,
    // unseen, until a node is shown again.
    _nodeRoot->SetActive(summary != nullptr);
    if (summary) {
        // Named as the map and the node popup name it; a node that the game data does not hold shows its id.
        const Gamedata::ClubWarNode* node = _clubWarDc->GetNodeDefinition(summary->gd_node_id());
        _nodeIdLabel->SetText(node != nullptr ? GamedataExtensions::LocalizedName(node, _lm.Get())
                                              : summary->gd_node_id());
        // The colour is that of the team holding the node according to the summary, not one taken
        // from the squad.
        _nodeIdLabel->SetColor(_colorPalette->GetColorForClubWarTeam(
            EnumFromServer<Gamedata::ClubWarTeam>(summary->owner_team_id())));
    }
}

void ClubWarSquadListItem::ShowEmptySlot(bool shown) {
    if (_emptySlotRoot) {
        _emptySlotRoot->SetActive(shown);
    }
}

// Clearing the id matters as much as hiding the squad: otherwise a tap would act on the squad
// bound before. The buttons stay as they were configured. The check on the battle states lets this
// run before Initialize.
void ClubWarSquadListItem::SetEmpty() {
    _squadId.clear();
    _squadInfoContainer->SetActive(false);
    ShowEmptySlot(true);
    if (_unitBattleStates) {
        _unitBattleStates->Clear();
    }
}

}  // namespace Taviolo
