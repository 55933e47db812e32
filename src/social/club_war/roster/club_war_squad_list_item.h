#pragma once

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/controls/label_button.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"
#include "social/club_war/roster/club_war_roster_actions.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

class ClubWarDomainController;
class GamedataDomainController;
class PersistedPlayerBattleUnits;
class PlayerAvatar;
class SpellListItem;
class UiColorPalette;

/// A unit cell of a war squad's row.
class ClubWarUnitListItem final : public UnitListItem {};

/// One squad of a club war list: a defence on a node, or a squad of the club's roster. It shows the owner,
/// the units with their health and the leader, the spells and the power; on a node also who attacks it now
/// and which teams have beaten it, in the roster the node that it guards or that it is dead. Its buttons
/// report to the list that owns the row.
class ClubWarSquadListItem final : public WrappedScrollRectListItem {
public:
    using ActionType = DClubWarSquadListItemAction::ActionType;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Ref<Object> ownerIdentifier);
    void Shutdown() override;

    void SetDefenseData(const Serverproto::ClubWarDefense& defense, Gamedata::ClubWarTeam nodeOwner);
    void SetSquadData(const Serverproto::ClubWarSquad& squad);
    void SetEmpty();
    /// Shows the buttons of these two actions and no others, all of them tappable.
    void ConfigureButtons(ActionType actionOne, ActionType actionTwo = ActionType::None);
    /// A disabled button stays in sight.
    void SetActionDisabled(ActionType type, bool disabled);

    const std::string& SquadId() const { return _squadId; }

private:
    void SetOwner(const Serverproto::ClubWarPlayerProfileSimple& profile);
    void SetUnitsAndSpells(const Serverproto::ClubWarSquad& squad);
    void SetPower(const Serverproto::ClubWarSquad& squad);
    void SetDefeatedBy(const Serverproto::ClubWarDefense* defense, Gamedata::ClubWarTeam nodeOwner);
    void ShowEmptySlot(bool shown);
    void ShowDefeatedByTeam(Gamedata::ClubWarTeam team, const Ref<SceneObject>& root,
                            const Ref<Image>& background, const Ref<RawImage>& avatar,
                            const Ref<SingleAssetRegistry>& registry);
    void Report(ActionType type);
    /// Null for None and GotoNode.
    Ref<LabelButton> ButtonFor(ActionType type) const;

    Ref<LocalizationManager> _lm;
    Ref<GamedataDomainController> _gamedataDc;
    Ref<DispatchSystem> _dispatchSystem;
    Ref<SingleAssetRegistry> _clubXAvatarAssetRegistry;
    Ref<SingleAssetRegistry> _clubYAvatarAssetRegistry;
    Ref<ClubWarDomainController> _clubWarDc;
    std::string _squadId;
    Ref<Object> _ownerIdentifier;
    Ref<PersistedPlayerBattleUnits> _unitBattleStates;

    SERIALIZED(Ref<SceneObject>, _squadInfoContainer);
    /// What an empty row says in the squad's place, shown only while the row is empty.
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _emptySlotRoot);
    SERIALIZED_OPTIONAL(Ref<Label>, _playerNameLabel);
    SERIALIZED_OPTIONAL(Ref<Label>, _playerLevelLabel);
    SERIALIZED(Ref<PlayerAvatar>, _playerAvatar);
    SERIALIZED_OPTIONAL(Ref<Label>, _squadPowerLabel);
    SERIALIZED(std::vector<Ref<ClubWarUnitListItem>>, _units);
    SERIALIZED(std::vector<Ref<SpellListItem>>, _spells);
    SERIALIZED(Ref<LabelButton>, _editButton);
    SERIALIZED(Ref<LabelButton>, _newForRebuildButton);
    SERIALIZED(Ref<LabelButton>, _assignButton);
    SERIALIZED(Ref<LabelButton>, _battleButton);
    SERIALIZED(Ref<LabelButton>, _removeButton);
    SERIALIZED(Ref<SceneObject>, _defeatedByContainer);
    SERIALIZED(Ref<SceneObject>, _clubXRoot);
    SERIALIZED(Ref<Image>, _clubXBackground);
    SERIALIZED(Ref<RawImage>, _clubXAvatar);
    SERIALIZED(Ref<SceneObject>, _clubYRoot);
    SERIALIZED(Ref<Image>, _clubYBackground);
    SERIALIZED(Ref<RawImage>, _clubYAvatar);
    SERIALIZED(Ref<UiColorPalette>, _colorPalette);
    SERIALIZED(Ref<SceneObject>, _nodeRoot);
    SERIALIZED(Ref<Label>, _nodeIdLabel);
    SERIALIZED(Ref<SceneObject>, _deadRoot);
    SERIALIZED(Ref<Image>, _underAttackIcon);
};

}  // namespace Taviolo
