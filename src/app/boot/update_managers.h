#pragma once

#include "app/boot/service_user.h"

namespace Taviolo {

/// Ticks the framework's services once a frame.
class ProjectUpdateManager final : public AServiceUser, public ITickable {
public:
    void Tick() override;
};

/// Ticks the game's services once a frame, also before their assets have loaded.
class GameUpdateManager final : public AServiceUser, public ITickable {
public:
    void Tick() override;
};

}  // namespace Taviolo
