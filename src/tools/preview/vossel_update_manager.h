#pragma once

#include "engine/di/container.h"
#include "framework/tessark.h"

namespace Tessark::Audio {
class AudioSystem;
}

namespace Tessark::Vossel {

class VosselStateMachine;

/// Ticks the preview tool once a frame: its sounds, then its current state.
class VosselUpdateManager final : public Object, public ITickable {
public:
    void Tick() override;

private:
    Inject<VosselStateMachine> _stateMachine{this};
    Inject<Audio::AudioSystem> _audioSystem{this};
};

}  // namespace Tessark::Vossel
