#pragma once

#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Engine {
class Camera;
}

namespace Taviolo {

/// An icon of the home view that stays over an object of the home scene.
class HomeViewWorldIcon final : public Component {
public:
    enum class WorldIconType {
        Invalid,
        DailyEvents,
        ScheduledEvents,
        Clubs,
        ClubDungeon,
        Tower,
        Koth,
        ClubWar
    };

    void Initialize(const Ref<Camera>& mainCamera, const Ref<Transform>& worldTransform);
    void Shutdown();
    WorldIconType IconType() const { return _iconType; }

private:
    void OnLateUpdate() override;

    SERIALIZED_OPTIONAL(Ref<Camera>, _mainCamera);
    SERIALIZED_OPTIONAL(Ref<Transform>, _worldTransform);
    SERIALIZED(WorldIconType, _iconType);
};

}  // namespace Taviolo
