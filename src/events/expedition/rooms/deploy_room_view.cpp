/*
 * Shows a deploy room's units and progress, and keeps the player's selection until it is sent.
 * Taps and auto-fill both end in ToggleUnit, which changes `_selectedUnits` and
 * `_potentialIncrease` together; StatusChanged then redraws the bars, buttons and labels from
 * them. SetData has to run before any of this, because it provides the room and the units. Deploy
 * only dispatches the selection, and DeploySuccess later folds the answer into the same state. An
 * index into `_allUnits` is also the index of the unit's row.
 */
#include "events/expedition/rooms/deploy_room_view.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "events/expedition/rooms/expedition_room_actions.h"
#include "events/expedition/widgets/exp_unit_list_item.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/model/hud_actions.h"
#include "player/model/collection_score_utility.h"

namespace Taviolo {

REGISTER_VIEW(DeployRoomView);

namespace {

constexpr float FILL_TWEEN_S = 0.2f;

// The result is not limited here: 1200 of 1000 gives 1.2, and SetScoreFill cuts it to 1.
float Fraction(float score, uint64_t target) {
    // A room without a target counts as filled.
    return target > 0 ? score / static_cast<float>(target) : 1.0f;
}

}  // namespace

void DeployRoomView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    auto& fields = Fields();
    fields.UnitScrollRect->Initialize({this, &DeployRoomView::BindUnitData},
                                      {this, &DeployRoomView::InitializeUnitListItem}, -1);
    fields.AutoFill->Clicked.Add({this, &DeployRoomView::AutoFill});
    fields.ClearAll->Clicked.Add({this, &DeployRoomView::ClearAll});
    fields.Deploy->Clicked.Add({this, &DeployRoomView::Deploy});
    // Nothing is selected yet; StatusChanged switches both buttons on with the first selected
    // unit.
    fields.ClearAll->SetInteractable(false);
    fields.Deploy->SetInteractable(false);
    const Gamedata::Constants* constants = _gamedataDC->GetConstants();
    _collectionScoreTable = constants != nullptr ? constants->CollectionScore() : nullptr;
}

void DeployRoomView::ViewShuttingDown() {
    // The view can be shut down before its asset has loaded, when there are no fields to take
    // apart.
    if (HasFields()) {
        auto& fields = Fields();
        fields.UnitScrollRect->Shutdown();
        fields.AutoFill->Clicked.Clear();
        fields.ClearAll->Clicked.Clear();
        fields.Deploy->Clicked.Clear();
    }
    // A tween left running would go on writing to an image whose view is being taken down.
    for (auto& [fill, tween] : _tweens) {
        if (tween) {
            tween->Kill(false);
        }
    }
    _tweens.clear();
    APopupView::ViewShuttingDown();
}

void DeployRoomView::TickUpdate() {
    if (HasFields()) {
        Fields().UnitScrollRect->TickUpdate();
    }
}

void DeployRoomView::SetData(const Message<Serverproto::ExpeditionUnitStatus>& unitStatus,
                             std::vector<Message<Serverproto::Unit>> allUnits,
                             const std::vector<uint64_t>& consumedUnits,
                             const std::vector<Message<Serverproto::Unit>>& ineligibleUnits,
                             const std::string& descriptionKey,
                             const Gamedata::BattleRestriction* restriction,
                             const Message<Serverproto::ExpDeployRoom>& room) {
    auto& fields = Fields();
    _unitStatus = unitStatus;
    _allUnits = std::move(allUnits);
    fields.Restriction->GetSceneObject()->SetActive(restriction != nullptr);
    if (restriction != nullptr) {
        fields.Restriction->SetText(_restrictionUtility->GetRestrictionText(restriction));
    }
    fields.Description->GetSceneObject()->SetActive(!descriptionKey.empty());
    if (!descriptionKey.empty()) {
        fields.Description->SetText(_lm->Localize(descriptionKey));
    }
    // The units and both sets are in place before the scroll rect gets its count, because
    // BindUnitData reads them for each row it fills.
    _consumedUnits.insert(consumedUnits.begin(), consumedUnits.end());
    for (const auto& unit : ineligibleUnits) {
        _ineligableUnits.insert(unit->definition_id());
    }
    fields.UnitScrollRect->SetDataCount(static_cast<int>(_allUnits.size()));
    _data = room;
    ShowProgressLabel();
    // Set before StatusChanged, whose unit count label and limit include the units sent earlier.
    _previouslyDeployedUnitCount = static_cast<int32_t>(room->num_previously_deployed_units());
    // The first display sets the bars directly instead of animating them up from wherever the
    // asset left them.
    StatusChanged(false);
    // Depends on the layout and not on the room: the boon is shown only if both of its widgets
    // exist, and otherwise the one that does is hidden.
    const bool hasBoon = fields.BossMutatorDesc && fields.BossMutatorInfo;
    if (hasBoon) {
        fields.BossMutatorDesc->SetText(_lm->Localize(room->mutator_description_key()));
        fields.BossMutatorDesc->GetSceneObject()->SetActive(true);
        fields.BossMutatorInfo->GetSceneObject()->SetActive(true);
    } else {
        if (fields.BossMutatorDesc) {
            fields.BossMutatorDesc->GetSceneObject()->SetActive(false);
        }
        if (fields.BossMutatorInfo) {
            fields.BossMutatorInfo->GetSceneObject()->SetActive(false);
        }
    }
}

// A room with a target of 0 is complete from the start, in line with Fraction, which shows it
// full. Before SetData there is no room, and so nothing complete.
bool DeployRoomView::IsComplete() const {
    return _data && _data->score() >= _data->power_target();
}

float DeployRoomView::ScoreOf(const Serverproto::Unit& unit) const {
    return static_cast<float>(CollectionScoreUtility::GetUnitScore(unit, _collectionScoreTable));
}

bool DeployRoomView::IsUnavailable(uint64_t definitionId) const {
    return _consumedUnits.contains(definitionId) || _ineligableUnits.contains(definitionId);
}

bool DeployRoomView::IsSelected(uint64_t definitionId) const {
    return std::ranges::any_of(
        _selectedUnits, [definitionId](const auto& unit) { return unit->definition_id() == definitionId; });
}

// A maximum of 0 means no limit. Units sent earlier use up places too: with a maximum of 5, 3 sent
// earlier and 2 selected, the limit is reached.
bool DeployRoomView::AtUnitLimit() const {
    return _data->max_units() != 0 &&
           static_cast<int64_t>(_selectedUnits.size()) + _previouslyDeployedUnitCount >= _data->max_units();
}

void DeployRoomView::ShowProgressLabel() {
    const float score = static_cast<float>(_data->score());
    const float target = static_cast<float>(_data->power_target());
    // With a selection the label shows the score as it would become: a score of 200 and a
    // selection worth 150 read as 350.
    Fields().ProgressLabel->SetText(
        _potentialIncrease > 0 ? _lm->Localize("CLUB_EXPEDITION_DEPLOY_ROOM_PROGRESS_CHANGED",
                                               score + _potentialIncrease, target)
                               : _lm->Localize("CLUB_EXPEDITION_DEPLOY_ROOM_PROGRESS", score, target));
}

void DeployRoomView::StatusChanged(bool animate) {
    if (!_data) {
        return;
    }
    auto& fields = Fields();
    const float score = static_cast<float>(_data->score());
    // Two bars show the same room: with a score of 200, a selection worth 300 and a target of
    // 1000, the progress bar goes to 0.2 and the increase bar to 0.5.
    SetScoreFill(Fraction(score, _data->power_target()), fields.ProgressFill, animate);
    SetScoreFill(Fraction(score + _potentialIncrease, _data->power_target()), fields.IncreaseFill, animate);
    // Nothing more can be sent to a complete room, so its controls are hidden; no branch here
    // shows the buttons again.
    if (IsComplete()) {
        fields.Deploy->GetSceneObject()->SetActive(false);
        fields.AutoFill->GetSceneObject()->SetActive(false);
        fields.ClearAll->GetSceneObject()->SetActive(false);
        fields.UnitCountContainer->SetActive(false);
    } else {
        fields.Deploy->SetInteractable(!_selectedUnits.empty());
        fields.ClearAll->SetInteractable(!_selectedUnits.empty());
        fields.UnitCountContainer->SetActive(_data->max_units() != 0);
        if (_data->max_units() != 0) {
            fields.UnitCountLabel->SetText(
                _lm->Localize("CLUB_EXPEDITION_UNIT_COUNT",
                              static_cast<int64_t>(_selectedUnits.size()) + _previouslyDeployedUnitCount,
                              _data->max_units()));
        }
    }
    ShowProgressLabel();
}

void DeployRoomView::SetScoreFill(float fraction, const Ref<Engine::Image>& fill, bool tween) {
    if (!fill) {
        return;
    }
    // std::clamp would let a NaN through, since every comparison with it is false, so it is turned
    // into 0 first.
    const float clamped = std::clamp(std::isnan(fraction) ? 0.0f : fraction, 0.0f, 1.0f);
    // The earlier tween is stopped even when the new value is set at once; otherwise it would
    // overwrite that value on its next step.
    if (const auto running = _tweens.find(fill.Get()); running != _tweens.end() && running->second) {
        running->second->Kill(false);
    }
    if (!tween) {
        fill->SetFillAmount(clamped);
        return;
    }
    // Keyed by image, so each bar has at most one tween and the two bars do not stop each other.
    _tweens[fill.Get()] = Tweens::Fill(fill, clamped, FILL_TWEEN_S)->SetEase(Ease::OutElastic);
}

void DeployRoomView::Alert(const char* key) {
    _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize(key), DAlertTextViewConfig::Default});
}

void DeployRoomView::ShowRowSelected(int rowIndex, bool selected) {
    // If the scroll rect has no such row for the index, nothing is marked here; BindUnitData takes
    // the mark from the selection when the row is bound.
    if (const auto row = Cast<UnitListItem>(Fields().UnitScrollRect->GetItem(rowIndex))) {
        row->SetSelected(selected);
    }
}

void DeployRoomView::ToggleUnit(uint64_t unitDefinitionId, int rowIndex) {
    const auto unit = std::ranges::find_if(_allUnits, [unitDefinitionId](const auto& each) {
        return each->definition_id() == unitDefinitionId;
    });
    // An id that is not in the list is ignored.
    if (unit != _allUnits.end()) {
        ToggleUnit(*unit, rowIndex);
    }
}

// The order of the checks matters: a complete room refuses everything, an unavailable unit is
// never selected, and a selected unit can be taken back before the limit is tested, so a full
// selection can still be changed.
void DeployRoomView::ToggleUnit(const Message<Serverproto::Unit>& unit, int rowIndex) {
    if (IsComplete()) {
        Alert("EXPEDITION_DEPLOY_ROOM_COMPLETED");
        return;
    }
    const uint64_t id = unit->definition_id();
    if (IsUnavailable(id)) {
        // Puts the row back to unselected, in case the tap has already changed how it looks.
        ShowRowSelected(rowIndex, false);
        StatusChanged(true);
        // The row shows it cannot be sent; the tap says why.
        Alert(_consumedUnits.contains(id) ? "EXPEDITION_DEPLOY_ROOM_UNIT_RESTING"
                                          : "EXPEDITION_DEPLOY_ROOM_UNIT_NOT_ALLOWED");
        return;
    }
    if (IsSelected(id)) {
        // The same score that was added on selection is taken off again, which keeps
        // `_potentialIncrease` equal to the selection's worth.
        _potentialIncrease -= ScoreOf(*unit);
        std::erase_if(_selectedUnits, [id](const auto& each) { return each->definition_id() == id; });
        ShowRowSelected(rowIndex, false);
        StatusChanged(true);
        return;
    }
    if (AtUnitLimit()) {
        Alert("EXPEDITION_DEPLOY_ROOM_NO_MORE_UNITS");
        return;
    }
    _potentialIncrease += ScoreOf(*unit);
    _selectedUnits.push_back(unit);
    ShowRowSelected(rowIndex, true);
    StatusChanged(true);
}

void DeployRoomView::ClearAll() {
    // The button is off while nothing is chosen, and takes the tap to say so.
    if (_selectedUnits.empty()) {
        Alert("EXPEDITION_DEPLOY_ROOM_NONE_CHOSEN");
        return;
    }
    _selectedUnits.clear();
    // Clears the rows that exist now; others read the emptied selection when they are bound.
    Fields().UnitScrollRect->ForEachItem<UnitListItem>([](const Ref<UnitListItem>& row) {
        if (row) {
            row->SetSelected(false);
        }
    });
    // Reset outright instead of subtracting unit by unit, so no rounding error of the floats is
    // left over.
    _potentialIncrease = 0;
    StatusChanged(true);
}

// Picks units until `current` reaches `target`, the slots run out or no candidate is left. An
// empty score marks a unit that may not be picked but keeps its place, so that the picks are
// indices into the caller's list. The search relies on scores that fall along the list. With 500,
// 300, 120 and a gap of 700, it takes 500 first; the gap is then 200, where 300 is the last score
// above it, so 300 is taken and the total is 800.
std::vector<int> DeployRoomView::AutoFillPicks(const std::vector<std::optional<float>>& scores, float current,
                                               float target, std::optional<int> slotsLeft) {
    std::vector<int> picks;
    std::vector<bool> taken(scores.size(), false);
    size_t candidates = std::ranges::count_if(scores, [](const auto& score) { return score.has_value(); });
    while (current < target) {
        // Without `slotsLeft` there is no limit, and only the target or the candidates end the
        // loop.
        if (candidates == 0 || (slotsLeft && std::cmp_greater_equal(picks.size(), *slotsLeft))) {
            break;
        }
        const float gap = target - current;
        int remembered = -1;
        int pick = -1;
        for (int index = 0; index < static_cast<int>(scores.size()); ++index) {
            if (!scores[index] || taken[index]) {
                continue;
            }
            // Each larger score replaces the one remembered before, so in a falling list the
            // smallest that exceeds the gap remains when the scan meets one that fits.
            if (*scores[index] > gap) {
                remembered = index;
                continue;
            }
            pick = index;
            break;
        }
        // The weakest unit that closes the gap alone, or else the first that fits in it.
        if (remembered >= 0) {
            pick = remembered;
        }
        if (pick < 0) {
            break;
        }
        // Every pass takes one candidate out, so the loop ends even if the scores are 0 and
        // `current` does not move.
        taken[pick] = true;
        --candidates;
        picks.push_back(pick);
        current += *scores[pick];
    }
    return picks;
}

void DeployRoomView::AutoFill() {
    if (IsComplete()) {
        Alert("EXPEDITION_DEPLOY_ROOM_COMPLETED");
        return;
    }
    // One entry for each unit, also for those that cannot be picked, so that a pick is valid as an
    // index into `_allUnits`.
    std::vector<std::optional<float>> scores;
    float current = static_cast<float>(_data->score());
    for (const auto& unit : _allUnits) {
        const uint64_t id = unit->definition_id();
        const bool candidate = !IsUnavailable(id) && !IsSelected(id);
        scores.push_back(candidate ? std::optional(ScoreOf(*unit)) : std::nullopt);
        // What the player has already selected counts towards the target, and auto-fill only adds
        // to it.
        if (IsSelected(id)) {
            current += ScoreOf(*unit);
        }
    }
    const auto target = static_cast<float>(_data->power_target());
    // The room itself is not complete, but the selection would already fill it.
    if (current >= target) {
        Alert("EXPEDITION_DEPLOY_ROOM_ALREADY_FILLED");
        return;
    }
    std::optional<int> slotsLeft;
    if (_data->max_units() != 0) {
        // Worked out in signed 64 bits and kept from going below 0: a maximum of 5 with 3 sent
        // earlier and 1 selected leaves 1 slot.
        slotsLeft =
            std::max<int64_t>(0, static_cast<int64_t>(_data->max_units()) - _previouslyDeployedUnitCount -
                                     static_cast<int64_t>(_selectedUnits.size()));
    }
    const std::vector<int> picks = AutoFillPicks(scores, current, target, slotsLeft);
    // Nothing to add says why: the room's limit, or no unit left that it takes.
    if (picks.empty()) {
        Alert(AtUnitLimit() ? "EXPEDITION_DEPLOY_ROOM_NO_MORE_UNITS"
                            : "EXPEDITION_DEPLOY_ROOM_NO_UNITS_LEFT");
        return;
    }
    for (const int pick : picks) {
        // Goes through the same path as a tap, so the score, row and labels stay in step. A toggle
        // would deselect a selected unit, which is why those were left out of the candidates.
        ToggleUnit(_allUnits[pick], pick);
    }
    StatusChanged(true);
}

void DeployRoomView::Deploy() {
    if (_selectedUnits.empty()) {
        Alert("EXPEDITION_DEPLOY_ROOM_NONE_CHOSEN");
        return;
    }
    // The selection is kept while the request runs; DeploySuccess clears it, and a failure leaves
    // it in place.
    _dispatchSystem->Dispatch(DDeployRoomDeployUnitsAction{_selectedUnits});
}

void DeployRoomView::DeploySuccess(const Message<Serverproto::InventoryDelta>& delta, int32_t newScore,
                                   const std::vector<Message<Serverproto::Unit>>& units) {
    auto& fields = Fields();
    // The rewards fly up from the deploy button, and are sent before StatusChanged, which hides
    // that button if the room is now complete.
    if (delta) {
        for (const auto& item : delta->items()) {
            _dispatchSystem->Dispatch(
                DHudFlyupAction{item.id(), item.count(), fields.Deploy->GetComponent<RectTransform>()});
        }
    }
    _selectedUnits.clear();
    int32_t count = 0;
    // Goes by the units that were sent, which the caller kept, since the selection has just been
    // cleared.
    for (const auto& unit : units) {
        _consumedUnits.insert(unit->definition_id());
        ++count;
    }
    // Comes after the sent units have joined the consumed set and left the selection, because
    // BindUnitData reads both.
    fields.UnitScrollRect->SetDataCount(static_cast<int>(_allUnits.size()));
    _previouslyDeployedUnitCount += count;
    // The server's score is the new total and replaces the old one; the potential increase goes to
    // 0 with it, or the sent units would be counted twice.
    _data->set_score(static_cast<uint64_t>(std::max(0, newScore)));
    _potentialIncrease = 0;
    ShowProgressLabel();
    StatusChanged(true);
}

void DeployRoomView::InitializeUnitListItem(const Ref<WrappedScrollRectListItem>& row) {
    if (const auto unit = Cast<UnitListItem>(row)) {
        unit->Initialize(WidgetDependencies(), Ref<Object>(this));
    }
}

// A row may have shown another unit before, so both branches set the eligibility and the cooldown,
// even to clear them; otherwise the earlier unit's state would remain.
void DeployRoomView::BindUnitData(const Ref<WrappedScrollRectListItem>& row, int index) {
    const auto unit = Cast<UnitListItem>(row);
    if (!unit || !IsValidIndex(_allUnits, index)) {
        return;
    }
    const auto& shown = _allUnits[index];
    unit->SetUnit(shown);
    const uint64_t id = shown->definition_id();
    // Only this kind of row can show a cooldown; a plain unit row still gets its eligibility and
    // selection.
    const auto expUnit = Cast<ExpUnitListItem>(row);
    if (_consumedUnits.contains(id)) {
        unit->SetEligible(false);
        if (expUnit) {
            // Without a status, or with a refresh time of 0, the unit stays marked as unavailable
            // but no time is shown.
            expUnit->SetExepditionCooldown(
                _unitStatus && _unitStatus->refresh_time() != 0
                    ? std::optional(Chronos::FromServerTimestampS(_unitStatus->refresh_time()))
                    : std::nullopt);
        }
    } else {
        unit->SetEligible(!_ineligableUnits.contains(id));
        if (expUnit) {
            expUnit->SetExepditionCooldown(std::nullopt);
        }
    }
    unit->SetSelected(IsSelected(id));
}

}  // namespace Taviolo
