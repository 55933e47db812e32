#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"
#include "framework/tessark.h"
#include "gamedata/tables.h"

namespace Engine {
class Image;
class MeshRenderer;
class RawImage;
}  // namespace Engine

namespace Tessark {
class AssetRegistry;
class SingleAssetRegistry;
namespace UI {
class WidgetDependencyContainer;
}
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class VFXTweener;

/// The showroom's backdrop: a floating card, a platform, a circle and a background, which pulse in the
/// colours of the effect that it shows.
class AUnitBackdrop : public Component {
protected:
    void OnWake() override;
    void OnStart() override;

    /// Fades the effect in, if there is one, and starts a pulse.
    void ShowEffect(const Ref<VFXTweener>& effect);
    void RestartPulse();
    void Animate(bool fallsForGood);

    Ref<VFXTweener> _currentVfxTweener;

private:
    /// The effect that the backdrop follows; none before the first, or once it has been destroyed.
    Ref<VFXTweener> GetCurrentTweener() const { return _currentVfxTweener; }
    void Rise();
    void Fall();
    void ApplyColors();

    SERIALIZED(Ref<MeshRenderer>, _bGCardMesh);
    SERIALIZED(Ref<MeshRenderer>, _platformMesh);
    SERIALIZED(Ref<RawImage>, _arcaneCircle);
    SERIALIZED(Ref<Image>, _uIBG);
    SERIALIZED(Color, _defaultColor, Color::White());
    SERIALIZED(float, _speed, 1.2f);
    SERIALIZED(float, _duration, 3.0f);

    Color _cardColor;
    Color _platformColor;
    Color _arcaneColor;
    Color _uIBGColor;
    Color _currentColor = Color::Clear();
    float _time = 0.0f;
    bool _isRising = true;
    Vector3 _cardPosition;
    Vector3 _cardScale;
};

/// Shows the effect of a unit's tier, or that of spells, behind the showroom's model, and plays unlocks.
class UnitVfxHandler final : public AUnitBackdrop {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Unload();

    void LoadVfxForUnitType(const Ref<GamedataDomainController>& gameDataDC, const Gamedata::Unit* unit);
    void LoadVfxForSpell(bool isEnable);
    void PlayUnlockVfx(std::string_view templateToLoad);

private:
    void OnUpdate() override { Animate(false); }
    void AddTierEffect(const std::string& assetId, const Ref<SceneObject>& effect);
    void ToggleVFXTweener(const Ref<VFXTweener>& current);

    SERIALIZED(Ref<Transform>, _unitMarker);
    /// The first is the spells' effect.
    SERIALIZED_OPTIONAL(std::vector<Ref<SceneObject>>, _spellVfx);

    Ref<AssetRegistry> _assetRegistry;
    Ref<SingleAssetRegistry> _singleAssetRegistry;
    /// By the effect's asset: a tier's, or a unit's own, which may share the tier of another unit. Null while
    /// one loads.
    std::map<std::string, Ref<VFXTweener>, std::less<>> _poolTweeners;
    uint64_t _currentVisualTierCategory = 0;
    /// The effect of the unit on show; empty for none.
    std::string _currentVfxAsset;
};

/// For artists: steps a backdrop through a list of tier effects.
class ToggleTier final : public AUnitBackdrop {
public:
    /// Steps to the next effect of the list, and from the last back to the first.
    void tempButton();
    // Each plays the pulse again.
    void tempRightButton() { RestartPulse(); }
    void tempLeftButton() { RestartPulse(); }
    void playCard() { RestartPulse(); }

    SERIALIZED_OPTIONAL(std::vector<Ref<SceneObject>>, UnitTierVFX);
    /// Nothing moves while it is negative.
    SERIALIZED(int, loadTier, -1);

private:
    void OnUpdate() override;

    CALLABLE_BY_NAME(tempButton);
    CALLABLE_BY_NAME(tempRightButton);
    CALLABLE_BY_NAME(tempLeftButton);
    CALLABLE_BY_NAME(playCard);
    /// The effect on show; none at first.
    int currentID = -2;
};

}  // namespace Taviolo
