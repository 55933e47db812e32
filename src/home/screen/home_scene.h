#pragma once

#include <string>
#include <vector>

#include "engine/core/vector.h"
#include "engine/render/shader.h"
#include "framework/features/feature_scene.h"
#include "home/screen/home_view_world_icon.h"
#include "proto/serverproto.h"

namespace Engine {
class Material;
class Renderer;
class Texture;
class ValueTween;
}  // namespace Engine

namespace Taviolo {

/// The little world behind the home view: the places that the view marks with icons, the tower of the
/// player's current climb, a billboard with the picture of the marquee's entry, and a camera that sways as
/// the phone turns.
class HomeScene final : public AFeatureScene {
public:
    static constexpr const char* EVENT_SHADER_ALPHA_PROPERTY = "_Alpha";
    static constexpr PropertyId s_eventShaderAlphaHash = Shader::PropertyToId(EVENT_SHADER_ALPHA_PROPERTY);

    struct WorldIconMarker {
        SERIALIZED(HomeViewWorldIcon::WorldIconType, IconType);
        SERIALIZED_OPTIONAL(Ref<Transform>, WorldTransform);
    };

    struct CustomTowerObjects {
        SERIALIZED(uint64_t, TowerId);
        SERIALIZED(uint64_t, MapId);
        SERIALIZED_OPTIONAL(Ref<SceneObject>, Object);
    };

    void Initialize() override;
    void Shutdown() override;

    /// None shows the default tower.
    void ShowTower(const Serverproto::TowerIdentifier* towerId);
    /// None shows the billboard's empty look.
    void SetActiveEventTexture(const Ref<Texture>& texture);
    void ShowActiveEvent(bool show);
    /// Moves the point that the camera looks at, by (0, y, x) from where it started.
    void ScrollCamera(Vector2 offset);

    const std::vector<WorldIconMarker>& WorldIconMarkers() const { return _worldIconMarkers; }
    float EventAlphaSwapDurationS() const { return _eventAlphaSwapDurationS; }
    const Ref<Transform>& ClubBattleAssetContainer() const { return _clubBattleAssetContainer; }
    const Ref<SceneObject>& ClubBattleDefaultAsset() const { return _clubBattleDefaultAsset; }

private:
    void OnWake() override;
    void OnUpdate() override;
    void SwayCamera(Transform& camera);

    SERIALIZED(std::vector<WorldIconMarker>, _worldIconMarkers);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _noActiveEventContainer);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _activeEventContainer);
    SERIALIZED_OPTIONAL(Ref<Renderer>, _activeEventRenderer);
    SERIALIZED(std::string, _rendererShaderTextureName, "_MainTex");
    SERIALIZED_OPTIONAL(Ref<Transform>, _camGyroPivot);
    SERIALIZED(float, _gyroRateFactor, 5.0f);
    SERIALIZED(float, _gyroLerpFactor, 2.0f);
    SERIALIZED(Vector3, _gyroMaxRate, Vector3(1.5f, 1.5f, 1.5f));
    SERIALIZED(float, _eventAlphaSwapDurationS, 1.0f);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _defaultTowerObject);
    SERIALIZED(std::vector<CustomTowerObjects>, _customTowerObjects);
    SERIALIZED_OPTIONAL(Ref<Transform>, _clubBattleAssetContainer);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _clubBattleDefaultAsset);

    Vector3 _rotationRate;
    Vector3 _camOffset;
    Vector3 _camLooktAt;
    Vector3 _initialCamLookAt;
    bool _camLookAtSet = false;
    Ref<ValueTween> _alphaTween;
    Weak<Material> _alphaTweenMaterial;
};

}  // namespace Taviolo
