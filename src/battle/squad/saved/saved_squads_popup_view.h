/*
 * Declares the popup that lists the saved squads and the row that shows one of its slots. The
 * popup keeps the squads, the free-slot count and the battle data handed to SetSquads in its own
 * fields, and BindSquadListItem takes a row together with a data index to fill it from them. Rows
 * and popup each hold an owner identifier, so SetDispatchOwner has to supply it before rows that
 * need it are set up.
 */
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "battle/squad/saved/saved_squads_popup_controller.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/canvas_group.h"
#include "framework/controls/label_button.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "units/widgets/spell_list_item.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;

/// One slot of the library: its squad, or nothing, with the buttons to load and to save.
class SavedSquadListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Ref<Object> ownerIdentifier);
    void Shutdown() override;
    void TickUpdate() override;

    // The caller decides whether the slot is a VIP one; the row receives that beside the slot
    // index. For both optionals, no value and an empty collection are different inputs.
    void SetSquadData(const Message<Serverproto::PlayerSquadSelection>& squad, int squadSlot, bool vipSlot,
                      const Ref<PersistedPlayerBattleUnits>& unitsBattleInfo,
                      const std::optional<std::vector<uint64_t>>& excludedSpells,
                      const std::optional<std::map<uint64_t, uint64_t>>& unitCooldowns);

private:
    void Report(DSavedSquadListItemAction::Type type);
    void ShowSquad(bool shown);

    Ref<LocalizationManager> _lm;
    Ref<GamedataDomainController> _gamedataDc;
    Ref<PlayerDomainController> _playerDc;
    Ref<DispatchSystem> _dispatchSystem;
    Ref<Object> _ownerIdentifier;
    // Zero is also a valid index, so it does not show whether a squad has been set.
    int _squadSlot = 0;

    SERIALIZED(Ref<SceneObject>, _squadInfoContainer);
    /// What an empty slot says in the squad's place, shown only while the slot is empty.
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _emptySlotRoot);
    SERIALIZED(std::vector<Ref<UnitListItem>>, _units);
    SERIALIZED(std::vector<Ref<SpellListItem>>, _spells);
    SERIALIZED(Ref<LabelButton>, _loadButton);
    SERIALIZED(Ref<LabelButton>, _saveButton);
    SERIALIZED(Ref<SceneObject>, _vipRoot);
    SERIALIZED(Ref<Button>, _vipButton);
};

/// The library of saved squads, as rows that pop in.
class SavedSquadsPopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<WrappedScrollRect>, SquadsScrollRect);
        SERIALIZED(Ref<CanvasGroup>, WindowRoot);
    };

    // Takes the handle by value and moves it into the field.
    void SetDispatchOwner(Ref<Object> owner) { _ownerIdentifier = std::move(owner); }
    void SetSquads(const std::vector<Message<Serverproto::PlayerSquadSelection>>& squads,
                   uint32_t numFreeSquads, const Ref<PersistedPlayerBattleUnits>& unitsBattleInfo,
                   const std::optional<std::vector<uint64_t>>& excludedSpells,
                   const std::optional<std::map<uint64_t, uint64_t>>& unitCooldowns);
    void TickUpdate();

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;
    void InitSquadListItem(const Ref<SavedSquadListItem>& row);
    void BindSquadListItem(const Ref<SavedSquadListItem>& row, int dataIndex);

    // Held by value, so the list passed to SetSquads need not outlive the call.
    std::vector<Message<Serverproto::PlayerSquadSelection>> _squads;
    Ref<PersistedPlayerBattleUnits> _unitsBattleInfo;
    std::optional<std::vector<uint64_t>> _excludedSpells;
    Ref<TweenSequence> _showSequence;
    Ref<Object> _ownerIdentifier;
    uint32_t _numFreeSquads = 0;
    // Empty until set, which differs from a map without entries.
    std::optional<std::map<uint64_t, uint64_t>> _unitCooldowns;
};

}  // namespace Taviolo
