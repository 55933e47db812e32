#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/stage/battle_unit.h"
#include "engine/animation/timeline/timeline_director.h"
#include "engine/scene/scene_object.h"
#include "framework/logging/log.h"

namespace Tessark::Audio {
class AudioClipGroup;
}

namespace Tessark::UI {
class Label;
}

namespace Taviolo {

/// Switches off the props of a cinematic whose enemy is not there.
class BattleCinematicUnitToggle final : public Component {
public:
    void ToggleUnits(const std::vector<Ref<BattleUnit>>& enemies);

private:
    struct UnitIdPair {
        /// The enemy's persistent id.
        SERIALIZED(int, Id);
        SERIALIZED(Ref<SceneObject>, Object);
    };

    SERIALIZED(std::vector<UnitIdPair>, _disableIfDead);
};

/// A timeline with a title and sounds. It binds the battle's units to its tracks, and steps it by itself.
class ABattleCinematic : public Component, public Loggable<LogCategory::Battle> {
public:
    using Units = std::vector<Ref<BattleUnit>>;
    using Sound = Ref<Audio::AudioClipGroup>;
    enum class PlayState { Initial, Playing, Done };

    void SetText(const std::string& title, const std::string& subtitle);
    void SetTitleText(const std::string& title);
    void SetSubtitleText(const std::string& subtitle);
    /// A side left out has no units to give to its tracks, which is worth a word when one asks for them.
    virtual void SetUnits(std::optional<Units> friendlies, std::optional<Units> enemies);
    void ClearUnits();

    virtual void Play();
    void Pause();
    void Unpause();
    bool IsFinished() const { return _playState == PlayState::Done; }

    void HoldLastFrame() { SetHolding(true); }
    void StopHoldingLastFrame() { SetHolding(false); }
    bool IsHoldingCinematic() const { return _holdLastFrame; }

    const Sound& CinematicMusicClip() const { return _cinematicMusicClip; }
    const Sound& CinematicStingerClip() const { return _cinematicStingerClip; }
    const Sound& CinematicCharacterClip() const { return _cinematicCharacterClip; }

protected:
    void OnUpdate() override;
    /// Once the timeline has reached its end.
    virtual void FinishedPlaying() {}
    virtual void BindTimelineOutput(const Ref<TimelineTrack>& output);

    /// Until the cinematic is over.
    void HideUnit(BattleUnit& unit);
    void ShowHiddenUnits();

    SERIALIZED_OPTIONAL(Ref<TimelineDirector>, _director);
    SERIALIZED(bool, _useEncounterPosition);
    /// Every encounter lies at the world's origin.
    const Vector3 _encounterPosition = Vector3::Zero();
    PlayState _playState = PlayState::Initial;

private:
    void SetHolding(bool isHolding);

    SERIALIZED_OPTIONAL(Ref<Label>, _text);
    SERIALIZED_OPTIONAL(Ref<Label>, _subtitleText);
    SERIALIZED_OPTIONAL(Sound, _cinematicMusicClip);
    SERIALIZED_OPTIONAL(Sound, _cinematicStingerClip);
    SERIALIZED_OPTIONAL(Sound, _cinematicCharacterClip);
    SERIALIZED_OPTIONAL(Ref<BattleCinematicUnitToggle>, _unitToggle);

    /// From `SetUnits` until they are bound.
    std::optional<Units> _friendlyUnits;
    std::optional<Units> _enemyUnits;
    /// Never reset: a track keeps its unit when the cinematic plays again.
    size_t _boundFriendlies = 0;
    size_t _boundEnemies = 0;
    std::vector<DHiddenUnit> _hiddenUnits;
    bool _holdLastFrame = false;
};

}  // namespace Taviolo
