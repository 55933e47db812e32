/*
 * Declares the popup that shows a row of ability cards and the description of the chosen one. A
 * card carries its own index, and a press comes back to the view as a
 * DMiniAbilityDetailsListItemAction with that index rather than through a direct call. The view is
 * filled with either a unit or a spell, and keeps the record so that it can describe another card
 * without being given the data again.
 */
#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/fonts/sprite_sheet_name_lookup.h"
#include "framework/popups/popup_view.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Taviolo {

// Forward declarations are enough while this header only holds references to these types; a source
// file that calls into them needs their full headers.
class AbilityCardWidget;
class AbilityDescriptionFormatUtil;
class GamedataDomainController;

/// A card of the mini ability popup was pressed.
struct DMiniAbilityDetailsListItemAction {
    int AbilityIndex = 0;
};

/// One ability card of the mini ability popup.
class MiniAbilityDetailsListItem final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, int abilityIndex);
    // The definitions are passed as raw pointers, so the card takes no ownership of them.
    void SetAbility(const Gamedata::UnitAbility* ability, uint64_t level, const Gamedata::Unit* unitDef,
                    uint64_t skinItemId);
    void SetSpell(const Gamedata::Spell* spell, uint64_t level);
    void SetSelected(bool selected);
    void Shutdown();

private:
    void Pressed();

    Ref<DispatchSystem> _dispatch;
    int _abilityIndex = 0;

    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<AbilityCardWidget>, _abilityCardWidget);
    SERIALIZED(Ref<RectTransform>, _offsetContainer);
    // By default a chosen card moves 24 units along y and grows by a tenth in width and height, so
    // one 200 units wide is drawn 220 wide.
    SERIALIZED(Vector3, _selectedOffsetPosition, Vector3(0.0f, 24.0f, 0.0f));
    SERIALIZED(Vector3, _selectedOffsetScale, Vector3(1.1f, 1.1f, 1.0f));
    SERIALIZED(Ref<SceneObject>, _selectedIcon);
    // The optional icons may be absent from a card's asset, so they need a null check before use,
    // unlike the fields above.
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _lockedIcon);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _leaderIcon);
};

/// The ability cards of one of the player's units, or one spell, with the description of the chosen card.
class MiniAbilityDetailsView final : public APopupView, public Handles<DMiniAbilityDetailsListItemAction> {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<MiniAbilityDetailsListItem>, AbilityCardListItem);
        SERIALIZED(Ref<Label>, AbilityNameLabel);
        SERIALIZED(Ref<Label>, AbilityTypeLabel);
        SERIALIZED(Ref<Label>, CurrentLevelLabel);
        SERIALIZED(Ref<Label>, CurrentLevelDescriptionLabel);
        SERIALIZED(Ref<SceneObject>, GameModeExclusionAlert);
        SERIALIZED(Ref<Label>, CustomHeaderLabel);
        SERIALIZED(Ref<SceneObject>, CustomHeaderContainer);
        SERIALIZED(Ref<SceneObject>, UnitInfoRoot);
        SERIALIZED(Ref<Label>, UnitNameLabel);
        SERIALIZED(Ref<Label>, UnitLevelLabel);
        SERIALIZED(Ref<Label>, UnitGearTierLabel);
        SERIALIZED(Ref<Label>, UnitRarityLabel);
        SERIALIZED(Ref<Image>, UnitRoleIcon);
        SERIALIZED(Ref<SpriteSheetNameLookup>, UnitRoleSpriteLookup);
    };

    void SetUnit(const Message<Serverproto::Unit>& unit, Gamedata::GameMode gameMode);
    void SetSpell(const Message<Serverproto::Spell>& spell);
    void SelectAbilityIndex(int index);
    void SetCustomHeaderLabel(std::string_view text);

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    void HandleDispatchAction(DMiniAbilityDetailsListItemAction action) override;
    Ref<MiniAbilityDetailsListItem> AddCard(int index);
    /// The description's panel keeps the room of the longest of the cards' descriptions, so that the window
    /// holds still while the player goes from card to card.
    void HoldTallestDescription();
    void ShowDescription(int index);
    // Takes finished text and a level instead of a game data record, so it depends on neither the
    // unit's nor the spell's type.
    void ShowLevel(const std::string& name, const std::string& type, uint64_t level, bool excluded);

    Inject<AbilityDescriptionFormatUtil> _descFormatUtil{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Message<Serverproto::Unit> _unit;
    Message<Serverproto::Spell> _spell;
    // The braces give the mode a defined zero value until a unit brings its own.
    Gamedata::GameMode _gameMode{};
    // Non-owning pointers: the records they point to have to outlive their use here.
    std::vector<const Gamedata::UnitAbility*> _abilities;
    std::vector<Ref<MiniAbilityDetailsListItem>> _abilityCardListItems;
};

}  // namespace Taviolo
