/*
 * Keeps a column of pooled portraits in step with the turn queue, and runs the highlight and the
 * fuse of the unit on turn. A processed queue fills _turnInfos, sorted by turn order, from which
 * SetActiveUnitTurnInfo picks, fills and releases portraits; a despawn removes the unit's turns
 * and shows the rest again. The start of a turn sets _currentUnit and the timer, which TickUpdate
 * counts down and ActivateFuses turns into a visible fuse. The handlers need the pool and the
 * tweens, so ViewAssetLoaded registers for actions last and ViewShuttingDown unregisters first.
 */
#include "battle/hud/battle_turn_order_view.h"

#include "battle/hud/battle_turn_order_unit_widget.h"
#include "battle/model/battle_hud_actions.h"
#include "battle/services/battle.h"
#include "battle/stage/battle_units_controller.h"
#include "engine/render/texture.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

REGISTER_VIEW(BattleTurnOrderView);

namespace {

constexpr float CURRENT_UNIT_HIGHLIGHT_APPEAR_DELAY_S = 0.25f;
constexpr float HIGHLIGHT_START_SCALE = 0.8f;
constexpr float HIGHLIGHT_GROW_DURATION_S = 0.6f;
// Measured on the fuse, not on the whole turn: with a fuse of 10 seconds it is reached with about
// 7 left.
constexpr float PLAYER_THINKING_HEARTBEAT_FUSE_BURNT_PERCENT = 0.3f;
constexpr float INITIAL_TWEEN_X_OFFSET = -600.0f;
constexpr float INITIAL_TWEEN_DELAY = 0.0f;
constexpr float INITIAL_TWEEN_DURATION = 0.33f;
constexpr Ease INITIAL_TWEEN_EASE = Ease::OutSine;

using Queue = std::vector<Message<BattleUpdate::UnitTurnInfo>>;

/// A unit that keeps the head of the queue with the same run of turns is still in the same turn.
bool IsSameTurn(const Queue& before, const Queue& after) {
    if (before.empty() || after.empty()) {
        return false;
    }
    const auto isAnother = [head = after.front()->unit_id()](const auto& info) {
        return info->unit_id() != head;
    };
    // Counts the entries at the front that belong to the new head. A A B followed by A A C gives 2
    // and 2, the same turn; followed by A B it gives 2 and 1, so A has begun another turn.
    const auto run = [&](const Queue& queue) {
        return std::ranges::find_if(queue, isAnother) - queue.begin();
    };
    return run(before) == run(after);
}

}  // namespace

void BattleTurnOrderView::TurnFuse::Initialize() {
    // Read before Burn first changes the size, since each burn is worked out from the full width.
    FuseWidth = FuseTransform->Width();
    Root->SetActive(false);
}

void BattleTurnOrderView::TurnFuse::Burn(float burnt) const {
    FuseTransform->SetSizeDelta({-FuseWidth * burnt, 0.0f});
}

void BattleTurnOrderView::TickUpdate() {
    if (_currentUnit) {
        Fields().CurrentUnitHighlight->GetTransform()->SetPosition(_currentUnit->Position());
    }
    if (_currentUnit && _turnExpireDuration > 0.0f) {
        // The part is compared before and after the timer step, so the heartbeat goes out in the
        // one frame that crosses the mark. The timer may run below 0, which BurntPart clamps.
        const bool wasEarly = BurntPart() < PLAYER_THINKING_HEARTBEAT_FUSE_BURNT_PERCENT;
        _turnExpireTimer -= Chronos::UnscaledDeltaTimeS();
        if (wasEarly && BurntPart() >= PLAYER_THINKING_HEARTBEAT_FUSE_BURNT_PERCENT) {
            _dispatchSystem->Dispatch(DPlayerThinkingHeartbeatAction{});
        }
    }
    if (const TurnFuse* fuse = ActivateFuses()) {
        fuse->Burn(BurntPart());
    }
}

void BattleTurnOrderView::ToggleCollapsed() {
    _nextUnitsCollapsed = !_nextUnitsCollapsed;
    _sharedPrefs->SetBool(COLLAPSED_PREF_KEY, _nextUnitsCollapsed);
    _nextUnitsCollapseTween
        ->ChangeValues(NextUnitsPosition(!_nextUnitsCollapsed), NextUnitsPosition(_nextUnitsCollapsed))
        ->Restart();
    ShowCollapsedGraphics();
}

void BattleTurnOrderView::ViewAssetLoaded() {
    SerializedFields& fields = Fields();
    fields.PlayerTurnFuse.Initialize();
    fields.OpponentTurnFuse.Initialize();
    fields.CurrentUnitHighlight->SetActive(false);
    EngineUtil::SetActive(fields.UnitWidgetArchetype, false);
    _unitWidgetPool = New<ComponentArchetypePool<BattleTurnOrderUnitWidget>>(
        &Scope(), fields.UnitWidgetArchetype, fields.MaxUnitsToShow);
    fields.CollapseButton->Clicked.Add({this, &BattleTurnOrderView::ToggleCollapsed});
    fields.CollapseButtonSmall->Clicked.Add({this, &BattleTurnOrderView::ToggleCollapsed});
    // This widget does not come from the pool, so the view itself has to inject, initialize and
    // shut it down.
    Scope().InjectInto(*fields.TargetUnit);
    fields.TargetUnit->Initialize();
    EngineUtil::SetActive(fields.TargetUnit, false);

    // Collapsed unless a saved choice says otherwise; the position below is set without a tween.
    _nextUnitsCollapsed = _sharedPrefs->GetBool(COLLAPSED_PREF_KEY, true);
    fields.NextUnitsCollapsingRoot->SetAnchoredPosition(NextUnitsPosition(_nextUnitsCollapsed));
    ShowCollapsedGraphics();
    fields.MainCanvas->SetEnabled(false);
    CreateTweens();
    _dispatchSystem->Register(this);
}

void BattleTurnOrderView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    _sharedPrefs->Save();
    _unitWidgetPool->Destroy();
    KillTween(_nextUnitsCollapseTween);
    KillTween(_highlightCurrentUnitTween);
    KillTween(_openingTweenSequence);
    Fields().TargetUnit->Shutdown();
}

void BattleTurnOrderView::ViewShown() {
    AStandardView::ViewShown();
    _openingTweenSequence->PlayForward();
}

void BattleTurnOrderView::ViewHidden() {
    AStandardView::ViewHidden();
    _openingTweenSequence->Rewind();
}

Ref<RectTransform> BattleTurnOrderView::GetDynamicPointAtObject(std::string_view pointAtId) {
    if (pointAtId != "*turn_order_button") {
        return nullptr;
    }
    return (_nextUnitsCollapsed ? Fields().CollapseButtonSmall : Fields().CollapseButton)
        ->GetComponent<RectTransform>();
}

void BattleTurnOrderView::HandleDispatchAction(DBattleUnitsControllerAction action) {
    if (action.Action != DBattleUnitsControllerAction::ActionType::Despawn) {
        return;
    }
    // Runs backwards because a despawn shortens the list under the loop, and goes on after a match
    // because a unit with several turns has several portraits.
    for (int index = _unitWidgetPool->NumActive() - 1; index >= 0; --index) {
        if (_unitWidgetPool->GetActiveItem(index)->UnitId() == action.BattleUnit->Id()) {
            _unitWidgetPool->DespawnAtIndex(index);
        }
    }
    if (action.BattleUnit == _currentUnit) {
        // Without a current unit TickUpdate stops the countdown, and ActivateFuses hides the fuse
        // on the next tick.
        _currentUnit = nullptr;
        ShowCurrentUnitHighlight(false);
    }
    // The queue that the engine sent last still holds the unit's turns until it sends the next. The stage
    // lets the unit go once its death has begun, and a look for it then, as another death shows the queue
    // again, would take it for a unit that the stage never held.
    std::erase_if(_turnInfos, [&](const auto& info) { return info->unit_id() == action.BattleUnit->Id(); });
    SetActiveUnitTurnInfo(true);
}

void BattleTurnOrderView::HandleDispatchAction(DBattleTurnOrderWidgetAction action) {
    _dispatchSystem->Dispatch(DBattlePingUnitAction{static_cast<uint8_t>(action.Widget->UnitId())});
}

void BattleTurnOrderView::HandleDispatchAction(DBattleTurnInfoProcessedAction action) {
    // Both queues keep their room from turn to turn.
    std::swap(_prevTurnInfos, _turnInfos);
    _turnInfos.clear();
    for (const BattleUpdate::UnitTurnInfo& info : *action.UnitTurnInfos) {
        _turnInfos.push_back(Share(info));
    }
    Lists::SortBy(_turnInfos, [](const auto& info) { return info->turn_order(); });
    MakePortraitsReady();
    const int count = NumUnitsToShow();
    Fields().MainCanvas->SetEnabled(count > 0);
    SetActiveUnitTurnInfo(IsSameTurn(_prevTurnInfos, _turnInfos));
    // Cleared after the comparison above has read it; this also lets go of the former turns.
    _prevTurnInfos.clear();
}

void BattleTurnOrderView::HandleDispatchAction(DBattleMsgAction<BattleUpdate::UnitTurnStarted> action) {
    // A turn for a unit the stage lacks is dropped: the highlight and the countdown of the unit acting now
    // stay as they are.
    const Ref<BattleUnit> unit = _unitsController->GetUnit(action.Msg->unit_id(), true);
    if (!unit) {
        return;
    }
    _currentUnit = unit;
    Fields().CurrentUnitHighlight->GetTransform()->SetPosition(unit->Position());
    ShowCurrentUnitHighlight(true);
    // With the default of 0.5, a limit of 30 seconds counts down from 29.5.
    const float duration = action.Msg->turn_expire_duration_s() - Fields().TurnExpiredVisualFudgeFactorS;
    if (duration > 0.0f) {
        _turnExpireDuration = _turnExpireTimer = duration;
    }
    ActivateFuses();
}

void BattleTurnOrderView::HandleDispatchAction(DBattleBusyAction action) {
    ShowCurrentUnitHighlight(!action.IsBusy);
}

void BattleTurnOrderView::HandleDispatchAction(DBattleAbilityCastResultAction action) {
    if (action.Success && action.BattleAbilityId.SourceType == AbilitySourceType::Unit) {
        // A duration of 0 stops the count in TickUpdate and makes ActivateFuses hide both fuses at
        // once.
        _turnExpireDuration = _turnExpireTimer = 0.0f;
        ActivateFuses();
    }
}

void BattleTurnOrderView::HandleDispatchAction(DBattleSelectTargetAction action) {
    if (!action.Target) {
        EngineUtil::SetActive(Fields().TargetUnit, false);
        return;
    }
    const BattleUnit& target = *action.Target;
    // SetData hides the details, so ShowDetail has to follow it. The target has no place in the
    // queue, hence the 0.
    Fields().TargetUnit->SetData(target.Id(), 0, target.UnitData()->icon(), BorderColor(target));
    Fields().TargetUnit->ShowDetail(target);
}

void BattleTurnOrderView::HandleDispatchAction(DBattleCinematicAction action) {
    if (action.ShowHud && action.ActionType == DBattleCinematicAction::Type::Ended) {
        // The flag holds the last wish, because the hiding below does not touch it.
        ShowCurrentUnitHighlight(_showCurrentUnitHighlight);
        _openingTweenSequence->PlayForward();
        return;
    }
    _highlightCurrentUnitTween->Rewind();
    Fields().CurrentUnitHighlight->SetActive(false);
    _openingTweenSequence->PlayBackwards();
}

void BattleTurnOrderView::CreateTweens() {
    const SerializedFields& fields = Fields();
    _nextUnitsCollapseTween = Tweens::AnchorPos(fields.NextUnitsCollapsingRoot, fields.NextUnitsCollapsedPos,
                                                fields.CollapseTweenDuration)
                                  ->SetEase(Ease::OutCirc)
                                  ->Unscaled()
                                  ->Reusable();

    const Ref<Transform> highlight = fields.CurrentUnitHighlight->GetTransform();
    const Vector3 scale = highlight->LocalScale();
    _highlightCurrentUnitTween =
        Tweens::Scale(highlight, scale, HIGHLIGHT_GROW_DURATION_S)
            ->From(scale * HIGHLIGHT_START_SCALE)
            ->SetEase(Ease::OutQuint)
            ->SetDelay(CURRENT_UNIT_HIGHLIGHT_APPEAR_DELAY_S)
            ->OnStart({this, [this] { Fields().CurrentUnitHighlight->SetActive(true); }})
            ->Reusable();

    const float x = fields.NextUnitsRoot->AnchoredPosition().x;
    const Ref<Tween> slideIn = Tweens::AnchorPosX(fields.NextUnitsRoot, x, INITIAL_TWEEN_DURATION)
                                   ->From(x + INITIAL_TWEEN_X_OFFSET)
                                   ->SetEase(INITIAL_TWEEN_EASE);
    _openingTweenSequence =
        Tweens::Sequence(this)->Reusable()->Unscaled()->Insert(INITIAL_TWEEN_DELAY, slideIn);
}

Vector2 BattleTurnOrderView::NextUnitsPosition(bool collapsed) const {
    return collapsed ? Fields().NextUnitsCollapsedPos : Fields().NextUnitsExpandedPos;
}

void BattleTurnOrderView::ShowCollapsedGraphics() {
    for (const Ref<Graphic>& graphic : Fields().HideWhileCollapsed) {
        graphic->SetEnabled(!_nextUnitsCollapsed);
    }
}

void BattleTurnOrderView::FitNextUnitsBackdrop(int shown) {
    const SerializedFields& fields = Fields();
    if (!fields.NextUnitsBackdrop || !fields.NextUnitsColumn) {
        return;
    }
    // Measured once, before SetHeight below alters it; later calls shorten the same full height,
    // not the last result.
    if (_nextUnitsBackdropHeight < 0.0f) {
        _nextUnitsBackdropHeight = fields.NextUnitsBackdrop->Height();
    }
    const float step = Cast<RectTransform>(fields.UnitWidgetArchetype->GetTransform())->Height() +
                       fields.NextUnitsColumn->Spacing();
    // With room for 10 and 7 shown, 3 steps go: a full height of 1000 and a step of 90 leave 730.
    const int missing = std::max(fields.MaxUnitsToShow - shown, 0);
    // The head's portrait stands above the backdrop: a queue of one leaves nothing under it.
    const float height = _nextUnitsBackdropHeight - step * static_cast<float>(missing);
    fields.NextUnitsBackdrop->SetHeight(std::max(height, 0.0f));
    fields.NextUnitsBackdrop->GetSceneObject()->SetActive(shown > 1 && height > 0.0f);
}

int BattleTurnOrderView::NumUnitsToShow() const {
    // The smaller of the limit and the queue's length. Turns of fallen units still count here, so
    // fewer portraits may be shown.
    return Math::Clamp(Fields().MaxUnitsToShow, 0, static_cast<int>(_turnInfos.size()));
}

// Works in three passes: it picks the turns to show and claims the portraits that already show
// their units, fills these and the spares, then hides or despawns what is left. With portraits of
// A and B and a queue of B C A, C alone needs a spare.
void BattleTurnOrderView::SetActiveUnitTurnInfo(bool skipCurrentTurnTween) {
    const int count = NumUnitsToShow();
    // Spawned before the active widgets are copied below, so that the new ones can serve as
    // spares.
    while (_unitWidgetPool->NumActive() < count) {
        _unitWidgetPool->Spawn();
    }
    // The turns to show, each with the widget that shows its unit already, so that a queue that moves on
    // keeps its portraits rather than loading them again; the other turns take a widget left over whose unit
    // has gone, or a new one.
    _shownTurns.clear();
    _cachedWidgetsToRemove.assign(_unitWidgetPool->ActiveItems().begin(),
                                  _unitWidgetPool->ActiveItems().end());
    // A skipped turn does not use up a place, so turns further down move up until the count is
    // reached or the queue ends.
    for (size_t index = 0; index < _turnInfos.size() && std::ssize(_shownTurns) < count; ++index) {
        const Ref<BattleUnit> unit = _unitsController->GetUnit(_turnInfos[index]->unit_id(), true);
        if (!unit || !unit->IsAlive()) {
            continue;
        }
        const int showing = Lists::FindIndex(_cachedWidgetsToRemove, [&](const auto& widget) {
            return widget && widget->UnitId() == unit->Id();
        });
        // Taking a widget leaves null in its slot, so that a unit with two turns gets two
        // portraits. The slots stay in place until the search is over, as the nulls are erased
        // after the loop.
        _shownTurns.push_back(
            {index, unit, showing >= 0 ? std::exchange(_cachedWidgetsToRemove[showing], nullptr) : nullptr});
    }
    std::erase(_cachedWidgetsToRemove, nullptr);
    for (ShownTurn& turn : _shownTurns) {
        if (!turn.Widget) {
            // A widget of a unit further down keeps its portrait for it; a new one is made instead.
            const auto spare = std::ranges::find_if(_cachedWidgetsToRemove, [&](const auto& widget) {
                return !IsQueuedAndAlive(widget->UnitId());
            });
            if (spare != _cachedWidgetsToRemove.end()) {
                turn.Widget = *spare;
                _cachedWidgetsToRemove.erase(spare);
            } else {
                turn.Widget = _unitWidgetPool->Spawn();
            }
        }
        const BattleUpdate::UnitTurnInfo& info = *_turnInfos[turn.Index];
        // Each turn goes in front of the one before, so the shown siblings end in reverse: A B C
        // becomes C B A.
        turn.Widget->GetTransform()->SetAsFirstSibling();
        // Resets a widget that was the head before, so it has to come ahead of ShowDetail and the
        // tween.
        turn.Widget->SetData(info.unit_id(), info.turn_order(), SkinnedIcon(*turn.Unit),
                             BorderColor(*turn.Unit));
        turn.Widget->MakeDetailReady(*turn.Unit);
        // This is the place in the queue, not among the portraits: if the head's unit is gone, no
        // other portrait is opened in its stead.
        if (turn.Index == 0) {
            turn.Widget->ShowDetail(*turn.Unit);
            turn.Widget->PlayCurrentTurnTween(skipCurrentTurnTween);
        }
    }
    // Takes the portraits really shown, which can be fewer than count.
    FitNextUnitsBackdrop(static_cast<int>(_shownTurns.size()));
    // "Next" stands over the portraits that follow the head's: turns of units that have fallen, or that the
    // stage does not hold, show none, and would leave it over nothing.
    EngineUtil::SetActive(Fields().NextLabel, _shownTurns.size() > 1);
    // Those left over would still show the queue before this one. One whose unit waits further down the queue
    // is only hidden, to show it again with its portrait when it comes into view.
    for (const Ref<BattleTurnOrderUnitWidget>& widget : _cachedWidgetsToRemove) {
        if (IsQueuedAndAlive(widget->UnitId())) {
            // It stays active in the pool, so the next call finds it among the active items, and
            // SetData shows it again.
            widget->GetSceneObject()->SetActive(false);
        } else {
            _unitWidgetPool->Despawn(widget);
        }
    }
    _shownTurns.clear();
    _cachedWidgetsToRemove.clear();
}

bool BattleTurnOrderView::IsQueuedAndAlive(uint32_t unitId) const {
    return std::ranges::any_of(_turnInfos, [&](const auto& info) {
        const Ref<BattleUnit> unit =
            info->unit_id() == unitId ? _unitsController->GetUnit(info->unit_id(), true) : nullptr;
        return unit && unit->IsAlive();
    });
}

bool BattleTurnOrderView::IsFriendly(const BattleUnit& unit) const {
    return unit.TeamId() == _battle->PlayerTeamId();
}

Color BattleTurnOrderView::BorderColor(const BattleUnit& unit) const {
    return IsFriendly(unit) ? Fields().FriendlyBorderColor : Fields().EnemyBorderColor;
}

std::string_view BattleTurnOrderView::SkinnedIcon(const BattleUnit& unit) const {
    const uint64_t skinItemId = unit.UnitData()->skin_item_id();
    const auto found = skinItemId != 0 ? _gamedataDc->TryGetUnitSkinFromItemId(skinItemId) : std::nullopt;
    const std::string_view skinIcon = found ? Str(found->Skin->UnitIcon()) : std::string_view();
    // Falls back to the unit's own icon if the skin is not found or has none. The view owns no
    // text, so whoever keeps it has to copy it, as SetData does.
    return skinIcon.empty() ? std::string_view(unit.UnitData()->icon()) : skinIcon;
}

void BattleTurnOrderView::MakePortraitsReady() {
    const auto makeReady = [](const Ref<Texture>& texture) {
        if (texture) {
            texture->MakeReady();
        }
    };
    for (const Message<BattleUpdate::UnitTurnInfo>& info : _turnInfos) {
        const Ref<BattleUnit> unit = _unitsController->GetUnit(info->unit_id(), true);
        const std::string_view icon = unit ? SkinnedIcon(*unit) : std::string_view();
        if (icon.empty() || Lists::Contains(_readiedPortraits, icon)) {
            continue;
        }
        // Noted before the load ends, so a second turn of the same unit or the next queue does not
        // ask again; a load that fails is not repeated either.
        _readiedPortraits.emplace_back(icon);
        AssetUtil::LoadTextureWithCallback(icon, _assetRegistry, {this, makeReady});
    }
}

void BattleTurnOrderView::ShowCurrentUnitHighlight(bool show) {
    _showCurrentUnitHighlight = show;
    if (!show || !_currentUnit || !IsFriendly(*_currentUnit)) {
        _highlightCurrentUnitTween->Rewind();
        Fields().CurrentUnitHighlight->SetActive(false);
    } else if (!Fields().CurrentUnitHighlight->IsActiveSelf()) {
        // Reached when the highlight is off, so a repeated call or a turn passing between two
        // friendly units does not play the growth again.
        _highlightCurrentUnitTween->Restart();
    }
}

float BattleTurnOrderView::BurntPart() const {
    // The fuse covers the last seconds, or the whole turn if that is shorter.
    const float fuseDuration = std::min(_turnExpireDuration, Fields().TurnFuseActivateSecondsLeft);
    const float left = _turnExpireTimer / (fuseDuration == 0.0f ? 1.0f : fuseDuration);
    // With a fuse of 10 seconds, 20 left gives -1 and is held at 0, 4 left gives 0.6, and 0 left
    // is held at 0.99 by the default minimum fill.
    return Math::Clamp(1.0f - left, 0.0f, 1.0f - Fields().TurnFuseMinFill);
}

const BattleTurnOrderView::TurnFuse* BattleTurnOrderView::ActivateFuses() {
    const SerializedFields& fields = Fields();
    const TurnFuse* due = nullptr;
    // Due once the turn is timed, inside the fuse's window and past the opening delay. A turn of 8
    // seconds lies inside a window of 10 from the start, so its fuse shows once less than 7.5 are
    // left.
    if (_currentUnit && _turnExpireDuration > 0.0f &&
        _turnExpireTimer <= fields.TurnFuseActivateSecondsLeft &&
        _turnExpireDuration - _turnExpireTimer > fields.TurnFuseDelayShowDurationS) {
        due = IsFriendly(*_currentUnit) ? &fields.PlayerTurnFuse : &fields.OpponentTurnFuse;
    }
    // Both are set on every call, so at most one is shown, and none when nothing is due.
    fields.PlayerTurnFuse.Root->SetActive(due == &fields.PlayerTurnFuse);
    fields.OpponentTurnFuse.Root->SetActive(due == &fields.OpponentTurnFuse);
    return due;
}

}  // namespace Taviolo
