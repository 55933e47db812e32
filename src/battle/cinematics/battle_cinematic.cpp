/*
 * Steps a timeline by hand: `Play` binds the waiting units to tracks and evaluates the first
 * frame, and `OnUpdate` then adds the frame time until the end. `SetUnits` has to come before
 * `Play`, which binds nothing unless at least one side is waiting, and drops both lists
 * afterwards. The play state decides whether time advances, while the hold flag keeps the current
 * frame evaluated even when it does not.
 */
#include "battle/cinematics/battle_cinematic.h"

#include "battle/cinematics/battle_cinematic_unit_animation.h"
#include "engine/animation/camera/camera_brain.h"
#include "engine/animation/timeline/standard_tracks.h"
#include "engine/core/lists.h"
#include "framework/controls/label.h"
#include "framework/time/chronos.h"

namespace Taviolo {

REGISTER_TYPE(BattleCinematicUnitToggle);

void BattleCinematicUnitToggle::ToggleUnits(const std::vector<Ref<BattleUnit>>& enemies) {
    for (const UnitIdPair& pair : _disableIfDead) {
        const auto isTheirs = [&](const Ref<BattleUnit>& enemy) {
            // The ids may differ in signedness; `cmp_equal` keeps a negative `Id` from matching a
            // huge unsigned one.
            return std::cmp_equal(enemy->UnitData()->persistent_id(), pair.Id);
        };
        if (!Lists::Any(enemies, isTheirs)) {
            pair.Object->SetActive(false);
        }
    }
}

void ABattleCinematic::SetText(const std::string& title, const std::string& subtitle) {
    SetTitleText(title);
    SetSubtitleText(subtitle);
}

void ABattleCinematic::SetTitleText(const std::string& title) {
    if (_text) {
        _text->SetText(title);
    }
}

void ABattleCinematic::SetSubtitleText(const std::string& subtitle) {
    if (_subtitleText) {
        _subtitleText->SetText(subtitle);
    }
}

void ABattleCinematic::SetUnits(std::optional<Units> friendlies, std::optional<Units> enemies) {
    _friendlyUnits = std::move(friendlies);
    _enemyUnits = std::move(enemies);
    if (_unitToggle) {
        // An absent enemy side counts as empty, so every listed object goes off.
        _unitToggle->ToggleUnits(_enemyUnits.value_or(Units{}));
    }
}

void ABattleCinematic::ClearUnits() {
    _friendlyUnits.reset();
    _enemyUnits.reset();
}

void ABattleCinematic::Play() {
    if (!_director) {
        LogError("No director component assigned for cinematic");
        // It ends at the next update, so that nobody waits for it for ever.
        _playState = PlayState::Playing;
        return;
    }
    if (_friendlyUnits || _enemyUnits) {
        for (const Ref<TimelineTrack>& output : _director->Outputs()) {
            BindTimelineOutput(output);
        }
        ClearUnits();
    }
    if (_useEncounterPosition) {
        GetTransform()->SetPosition(_encounterPosition);
        GetTransform()->SetRotation(Quaternion::Identity());
    }
    // Must come before the state is overwritten, or a replay could no longer be told from a first
    // run.
    if (IsFinished()) {
        _director->Stop();
    }
    _playState = PlayState::Playing;
    // `OnUpdate` moves the time; a clock that ran by itself would advance it as well.
    _director->Clock = TimelineDirector::ClockKind::Manual;
    _director->Evaluate();
}

void ABattleCinematic::BindTimelineOutput(const Ref<TimelineTrack>& output) {
    if (Cast<CameraTrack>(output)) {
        _director->SetBinding(output, CameraBrain::Main());
    }
    const auto unitTrack = Cast<BattleCinematicUnitAnimationTrack>(output);
    // A track that already has a binding keeps it and uses up no unit.
    if (!unitTrack || _director->GetBinding(output)) {
        return;
    }
    const bool isEnemy = unitTrack->Side() == BattleCinematicUnitAnimationTrack::UnitType::Enemy;
    const std::optional<Units>& units = isEnemy ? _enemyUnits : _friendlyUnits;
    if (!units) {
        LogError(isEnemy ? "attempting to bind nonexistent enemy units to timeline"
                         : "attempting to bind nonexistent friendly units to timeline");
        return;
    }
    // Tracks beyond the units there are stay unbound.
    size_t& bound = isEnemy ? _boundEnemies : _boundFriendlies;
    // Tracks take units in list order: with two enemies and three enemy tracks, the first two
    // tracks get enemies 0 and 1.
    if (bound < units->size()) {
        _director->SetBinding(output, (*units)[bound++]->GetSceneObject());
    }
}

void ABattleCinematic::Pause() {
    // `OnUpdate` stops adding time but the director is left where it is, so `Unpause` goes on from
    // there.
    _playState = PlayState::Initial;
}

void ABattleCinematic::Unpause() {
    _playState = PlayState::Playing;
}

void ABattleCinematic::SetHolding(bool isHolding) {
    _holdLastFrame = isHolding;
    if (_director) {
        _director->Wrap = isHolding ? TimelineDirector::WrapMode::Hold : TimelineDirector::WrapMode::None;
    }
}

void ABattleCinematic::OnUpdate() {
    // Read once, so the frame that ends the cinematic is still evaluated below, after the state
    // has become done.
    const bool isPlaying = _playState == PlayState::Playing;
    if (isPlaying) {
        if (_director) {
            // Clamped so that the last step lands on the end: at 4.99 of 5 s, a 0.03 s frame gives
            // 5, not 5.02.
            _director->SetTimeS(std::min(_director->TimeS() + Chronos::DeltaTimeS(), _director->Duration()));
        }
        if (!_director || _director->TimeS() >= _director->Duration()) {
            _playState = PlayState::Done;
            FinishedPlaying();
        }
    }
    if (_director && (isPlaying || _holdLastFrame)) {
        _director->Evaluate();
    }
}

void ABattleCinematic::HideUnit(BattleUnit& unit) {
    _hiddenUnits.push_back(unit.Hide(BattleUnit::CINEMATIC_HIDE_PRIORITY));
}

void ABattleCinematic::ShowHiddenUnits() {
    // The list is emptied first, so a second call finds nothing to show again.
    for (DHiddenUnit& hidden : std::exchange(_hiddenUnits, {})) {
        hidden.Show();
    }
}

}  // namespace Taviolo
