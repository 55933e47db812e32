/*
 * Declares the squad screen's view, which is told what to show and answers with dispatched
 * actions. A caller runs Initialize first to create the unit slots, then sets units and spells,
 * and calls TickUpdate to keep the slots running. The last lists set are kept, and the filled
 * state and total power are computed from them on demand. The opponent's panel is separate: it is
 * filled, shown and slid in by its own calls and does not affect the player's power.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/model/squad_select_actions.h"
#include "battle/squad/squad_select_scene.h"
#include "battle/squad/squad_select_slots.h"
#include "engine/tween/tween.h"
#include "framework/controls/cost_button.h"
#include "framework/controls/label_button.h"
#include "framework/views/view.h"
#include "units/model/persisted_player_battle_units.h"
#include "units/widgets/spell_list_item.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

class CostController;
class FeatureLockController;

/// The squad screen's 2D part: the slots over the scene's markers, the Battle or Set Squad button with the
/// entry cost, the squad's power, the requirements still unmet and the opponent's squad. It reports taps and
/// holds no rules.
class SquadSelectView : public AStandardView {
public:
    using Units = std::vector<Message<Serverproto::Unit>>;
    using Spells = std::vector<Message<Serverproto::Spell>>;

    VIEW_FIELDS(AStandardView) {
        // Cloned once per unit slot and then hidden; changes to it at run time do not reach copies
        // already made.
        SERIALIZED(Ref<SquadSelectUnitSlot>, UnitSlotArchetype);
        // Unlike the unit slots these are placed in the layout, so their number is the most spells
        // that can be shown.
        SERIALIZED(std::vector<Ref<SquadSelectSpellSlot>>, SpellSlots);
        SERIALIZED(Ref<CostButton>, BattleButton);
        SERIALIZED(Ref<Button>, SetSquadButton);
        SERIALIZED(Ref<Button>, ClearAllButton);
        SERIALIZED(Ref<LabelButton>, SavedSquadsButton);
        /// Only the co-op squad screen has it.
        SERIALIZED_OPTIONAL(Ref<Button>, InviteFriendButton);
        // Shown only together with SquadPowerLabel; if either is absent, neither is updated.
        SERIALIZED_OPTIONAL(Ref<SceneObject>, SquadPowerContainer);
        SERIALIZED_OPTIONAL(Ref<Label>, SquadPowerLabel);
        SERIALIZED(Ref<SceneObject>, UnitCountContainer);
        SERIALIZED(Ref<Label>, UnitCountLabel);
        SERIALIZED(Ref<SceneObject>, OpponentContainer);
        SERIALIZED(float, OpponentContainerSlideInDuration, 0.35f);
        // The number of rows caps how many units are shown, and units beyond it are left out of
        // the opponent's power.
        SERIALIZED(std::vector<Ref<UnitListItem>>, OpponentUnits);
        SERIALIZED(std::vector<Ref<SpellListItem>>, OpponentSpells);
        SERIALIZED(Ref<Label>, OpponentNameLabel);
        SERIALIZED(Ref<Label>, OpponentPowerLabel);
        SERIALIZED(Ref<Label>, OpponentRankLabel);
        SERIALIZED(Ref<SceneObject>, BolsteredLabel);
        SERIALIZED(Ref<SceneObject>, RequiredUnitsContainer);
        SERIALIZED(Ref<Label>, RequiredUnitsLabel);
        SERIALIZED_OPTIONAL(Ref<SceneObject>, BolsterLighteningVfx);
        SERIALIZED_OPTIONAL(Ref<SceneObject>, BolsterAuraVfx);
    };

    // Call it once per view, before any units are set: every call appends another set of slots.
    // Indices below the two maxima become enabled slots.
    virtual void Initialize(int maxUnitsInSquad, int maxSpellsInSquad, SquadActionMode actionMode,
                            Gamedata::GameMode gameMode,
                            const std::vector<SquadSelectScene::WorldSlotMarker>& worldSlotMarkers,
                            Action finished);
    virtual void TickUpdate();

    // Pass one entry per slot, null for an empty one. Null persistent info hides all the health
    // bars of the slots covered.
    void SetUnits(const Units& units, uint64_t leaderUnitId,
                  const Ref<PersistedPlayerBattleUnits>& persistentUnitsInfo, bool isBolstered);
    void SetSpells(const Spells& spells);
    virtual void ShowUnitCountRestriction(int currentUnitCount, int maxUnitCount);
    virtual void SetCanBattle(bool canBattle);
    /// Offers the invitation of a friend or of the club to fight beside the player.
    void ShowInviteFriendButton(bool showing);
    virtual void ShowEntryCost(const Gamedata::InventoryItem* entryCostItem, uint64_t entryCost);
    // The pointer is read only during the call. Null hides health, while a list, even an empty
    // one, shows it.
    void ShowOpponentPreview(const std::string& playerName, const Units& units, const Spells& spells,
                             uint64_t leaderId, std::optional<uint64_t> opponentRank,
                             const std::vector<Message<Serverproto::UnitBattleState>>* persistentHealth);
    void ShowOpponentPreview(const std::string& playerName, const Units& units, const Spells& spells,
                             uint64_t leaderId, std::optional<uint64_t> opponentRank, std::nullptr_t) {
        // The cast is needed: a bare nullptr would match this same overload again and recurse
        // without end.
        ShowOpponentPreview(playerName, units, spells, leaderId, opponentRank,
                            static_cast<const std::vector<Message<Serverproto::UnitBattleState>>*>(nullptr));
    }
    void ShowOpponentPreview(const std::string& playerName, const Units& units, const Spells& spells,
                             uint64_t leaderId, std::optional<uint64_t> opponentRank,
                             const std::vector<Message<Serverproto::UnitBattleState>>& persistentHealth) {
        // Lets a caller pass a list directly; it is only borrowed for the call.
        ShowOpponentPreview(playerName, units, spells, leaderId, opponentRank, &persistentHealth);
    }
    void EnableOpponentSquadPreview(bool enable);
    void SlideInOpponentContainer();
    void EnableBolsteredLabel(bool isBolstered);
    void SetSquadRequirementText(const std::string& text);
    // Needs the slots that Initialize creates; before that it does nothing.
    void InitializeUnitPositions();

    bool GetAnySlotIsFilled() const;
    uint64_t GetTotalPower() const;
    virtual void UpdateUi();

    // Zero until Initialize has run, and it counts disabled slots too.
    int NumVisualUnitSlots() const { return static_cast<int>(_unitSlots.size()); }
    const std::vector<Ref<SquadSelectUnitSlot>>& UnitSlots() const { return _unitSlots; }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;
    void PointAtObjectTriggered(const Ref<RectTransform>& pointAtObject) override;

private:
    void Report(DSquadSelectViewAction action);
    void SpawnBolsterEffects(int slotIndex);

    Inject<CostController> _costController{this};
    Inject<FeatureLockController> _featureLockController{this};

    std::vector<Ref<SquadSelectUnitSlot>> _unitSlots;
    // Kept as last passed in, including null entries, so that power and the filled state can be
    // recomputed when only the spells change.
    Units _units;
    Spells _spells;
    // Bolster effects parented to the scene's markers; they gather over successive SetUnits calls
    // and are destroyed at shutdown.
    std::vector<Ref<SceneObject>> _spawnedVfxs;
    // True from the start of the slide until its tween completes, so that slides do not overlap.
    bool _isOpponentSquadSlideInProgress = false;
};

}  // namespace Taviolo
