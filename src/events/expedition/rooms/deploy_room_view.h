/*
 * Declares the popup in which a player picks units to put into a room, together with the state it
 * keeps between calls. SetData takes the units, the ids already used up, the units that do not
 * qualify and the room; the toggles, ClearAll and AutoFill then work on the selection, which is
 * kept apart from the full list. AutoFillPicks is static and sees only numbers, so its choice
 * depends on its arguments and not on the state of a view.
 */
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/services/battle_restriction_utility.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "proto/serverproto.h"

namespace Taviolo {

class GamedataDomainController;

/// The units that may fill a deploy room, and two bars: the room's score, and the score that the chosen
/// units would bring it to.
class DeployRoomView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Engine::Image>, ProgressFill);
        SERIALIZED(Ref<Label>, ProgressLabel);
        SERIALIZED(Ref<RawImage>, Image);
        SERIALIZED(Ref<WrappedScrollRect>, UnitScrollRect);
        SERIALIZED(Ref<Button>, ClearAll);
        SERIALIZED(Ref<Button>, Deploy);
        SERIALIZED(Ref<Button>, AutoFill);
        SERIALIZED(Ref<Label>, Description);
        SERIALIZED(Ref<Label>, Restriction);
        SERIALIZED(Ref<Engine::Image>, IncreaseFill);
        SERIALIZED(Ref<Label>, UnitCountLabel);
        SERIALIZED(Ref<SceneObject>, UnitCountContainer);
        // Unlike the fields above, this label and the next are declared optional, so code that
        // uses them must allow for a view that lacks them.
        SERIALIZED_OPTIONAL(Ref<Label>, BossMutatorDesc);
        SERIALIZED_OPTIONAL(Ref<Label>, BossMutatorInfo);
    };

    /// The units that auto-fill takes, by their place in the list, from the scores of those it may take.
    static std::vector<int> AutoFillPicks(const std::vector<std::optional<float>>& scores, float current,
                                          float target, std::optional<int> slotsLeft);

    // The full list comes by value, so a caller that is done with its own can move it in; the
    // other lists are read through const references.
    void SetData(const Message<Serverproto::ExpeditionUnitStatus>& unitStatus,
                 std::vector<Message<Serverproto::Unit>> allUnits, const std::vector<uint64_t>& consumedUnits,
                 const std::vector<Message<Serverproto::Unit>>& ineligibleUnits,
                 const std::string& descriptionKey, const Gamedata::BattleRestriction* restriction,
                 const Message<Serverproto::ExpDeployRoom>& room);
    void ToggleUnit(uint64_t unitDefinitionId, int rowIndex);
    void ToggleUnit(const Message<Serverproto::Unit>& unit, int rowIndex);
    void ClearAll();
    void AutoFill();
    void Deploy();
    void DeploySuccess(const Message<Serverproto::InventoryDelta>& delta, int32_t newScore,
                       const std::vector<Message<Serverproto::Unit>>& units);
    void StatusChanged(bool animate);
    /// Fills the bar from the left up to the fraction, clamped to 0..1.
    void SetScoreFill(float fraction, const Ref<Engine::Image>& fill, bool tween);
    bool IsComplete() const;
    void TickUpdate();

    // This list and the selected one are returned by reference: copy them to keep them past a
    // later change or past the life of the view.
    const std::vector<Message<Serverproto::Unit>>& AllUnits() const { return _allUnits; }
    const std::vector<Message<Serverproto::Unit>>& SelectedUnits() const { return _selectedUnits; }
    float PotentialIncrease() const { return _potentialIncrease; }
    int32_t PreviouslyDeployedUnitCount() const { return _previouslyDeployedUnitCount; }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    float ScoreOf(const Serverproto::Unit& unit) const;
    bool IsUnavailable(uint64_t definitionId) const;
    bool IsSelected(uint64_t definitionId) const;
    bool AtUnitLimit() const;
    void ShowRowSelected(int rowIndex, bool selected);
    void ShowProgressLabel();
    void InitializeUnitListItem(const Ref<WrappedScrollRectListItem>& row);
    // Only binding is told an index; the set-up above gets the bare row, so whatever depends on a
    // unit belongs here.
    void BindUnitData(const Ref<WrappedScrollRectListItem>& row, int index);
    void Alert(const char* key);

    Inject<BattleRestrictionUtility> _restrictionUtility{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    std::vector<Message<Serverproto::Unit>> _allUnits;
    // As a set, it counts an id that is given twice once, and a look-up does not walk the whole
    // list.
    std::set<uint64_t> _consumedUnits;
    // Holds bare ids, although SetData is handed whole units for this group.
    std::set<uint64_t> _ineligableUnits;
    std::vector<Message<Serverproto::Unit>> _selectedUnits;
    Message<Serverproto::ExpDeployRoom> _data;
    float _potentialIncrease = 0.0f;
    // A plain pointer that starts as null and does not keep the table alive.
    const Gamedata::CollectionScoreTable* _collectionScoreTable = nullptr;
    int32_t _previouslyDeployedUnitCount = 0;
    // Keyed by the address of the image, so a bar has at most one entry and the two fills can move
    // independently. The key does not keep its image alive.
    std::map<const Engine::Image*, Ref<Tween>> _tweens;
    bool _initialUILayoutFix = false;
    Message<Serverproto::ExpeditionUnitStatus> _unitStatus;
};

}  // namespace Taviolo
