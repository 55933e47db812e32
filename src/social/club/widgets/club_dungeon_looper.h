#pragma once

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace Tessark::UI {
class Label;
}

namespace Taviolo {

/// Takes turns, over labels and a teaser in the home scene, at the club's raids and its dungeon. Club
/// battles are not offered yet, so the labels stay as they are and the default teaser stands alone.
class ClubDungeonLooper final : public Object {
public:
    void Initialize(const Ref<Label>& titleLabel, const Ref<Label>& timerLabel,
                    const Ref<Label>& attemptsLabel) {
        _titleLabel = titleLabel;
        _timerLabel = timerLabel;
        _attemptsLabel = attemptsLabel;
    }
    void WorldIconLoaded(const Ref<Transform>&, const Ref<SceneObject>&) {}
    /// The status may be null.
    void SetRaidContent(const Message<Serverproto::RaidDefinition>&,
                        const Message<Serverproto::RaidStatus>&) {}
    void TickUpdate() {}
    void Shutdown() {
        _titleLabel = nullptr;
        _timerLabel = nullptr;
        _attemptsLabel = nullptr;
    }

private:
    Ref<Label> _titleLabel;
    Ref<Label> _timerLabel;
    Ref<Label> _attemptsLabel;
};

}  // namespace Taviolo
