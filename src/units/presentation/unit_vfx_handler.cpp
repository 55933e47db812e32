/*
 * Drives the showroom backdrop's pulse and chooses the effect whose colours it follows. A request
 * for a unit settles on an asset name, then shows the pooled effect or loads it; the load's
 * callback pools the result and shows it only if that asset is still the current one. Showing an
 * effect restarts the pulse, and the per-frame update then raises and lowers one shared clock,
 * `_time`, from which colours and card scale are blended. Initialize has to run before effects are
 * requested, since it supplies the registries that load them.
 */
#include "units/presentation/unit_vfx_handler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/lists.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/time.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/gamedata_domain_controller.h"
#include "units/presentation/vfx_tweener.h"

namespace Taviolo {

REGISTER_TYPE(UnitVfxHandler);
REGISTER_TYPE(ToggleTier);

namespace {

constexpr Color DIM_CARD{0.3f, 0.3f, 0.3f};
constexpr Color FAINT_CIRCLE{1.0f, 1.0f, 1.0f, 0.7f};
constexpr float CARD_SWELL = 0.05f;
constexpr Vector3 CARD_BOB{0.02f, 0.5f, 0.1f};
/// The card floats slowly, a few pixels between these; more would show nothing more.
constexpr float CARD_BOB_POSES_A_SECOND = 15.0f;

Ref<SceneObject> ObjectOf(const Ref<AssetHandle>& handle) {
    return handle ? handle->GetAsset<SceneObject>() : nullptr;
}

}  // namespace

// --- The backdrop

void AUnitBackdrop::OnWake() {
    // Until an effect is followed, Rise leaves these colours alone and applies them as they are,
    // so the backdrop starts in its default colour.
    _cardColor = _platformColor = _arcaneColor = _uIBGColor = _defaultColor;
}

// The authored pose is kept as the base for bobbing and swelling. Each new position is computed
// from it, not from the last one, so the card can't drift away.
void AUnitBackdrop::OnStart() {
    _cardPosition = _bGCardMesh->GetTransform()->LocalPosition();
    _cardScale = _bGCardMesh->GetTransform()->LocalScale();
}

void AUnitBackdrop::ShowEffect(const Ref<VFXTweener>& effect) {
    _currentVfxTweener = effect;
    if (effect) {
        effect->init = true;
        effect->GetSceneObject()->SetActive(true);
    }
    RestartPulse();
}

// Both fields must be reset together: Animate enters Rise only while `_isRising` is set and
// `_time` is below `_duration`.
void AUnitBackdrop::RestartPulse() {
    _time = 0.0f;
    _isRising = true;
}

// One pulse rises until `_time` reaches `_duration`, then falls until it is back at zero. After
// that the colours rest, unless `fallsForGood` keeps Fall running on each call. The bobbing goes
// on either way.
void AUnitBackdrop::Animate(bool fallsForGood) {
    if (_isRising && _time < _duration) {
        Rise();
    } else if (_time > 0.0f || fallsForGood) {
        Fall();
    }
    if (!Time::IsTickOf(CARD_BOB_POSES_A_SECOND)) {
        return;
    }
    const float now = Time::NowS();
    const Vector3 bob{std::cos(now) * CARD_BOB.x, std::sin(now) * CARD_BOB.y, std::sin(now) * CARD_BOB.z};
    _bGCardMesh->GetTransform()->SetLocalPosition(_cardPosition + bob);
}

void AUnitBackdrop::Rise() {
    if (const Ref<VFXTweener> effect = GetCurrentTweener()) {
        // The effect's own Duration acts as a rate here. With a Duration of 1 and the default
        // speed of 1.2, `_time` reaches the default limit of 3 after 2.5 seconds. Without an
        // effect it stays at zero and the pulse waits in its rising phase.
        _time += effect->Duration * _speed * Time::DeltaS();
        // The blend starts from `_currentColor`, which ApplyColors sets to the colour last shown,
        // so a new effect takes over from the old colour without a jump.
        _cardColor = Lerp(_currentColor, effect->CardColor, _time / 3.0f);
        _platformColor = Lerp(effect->PlatformTint * Color::Gray(), effect->PlatformTint, _time / 2.0f);
        _arcaneColor = Lerp(effect->ArcaneColor, effect->CardColor * FAINT_CIRCLE, _time / 2.0f);
        _uIBGColor = Lerp(_uIBG->GetColor(), effect->BGColor, _time);
    }
    ApplyColors();
    _uIBG->SetColor(_uIBGColor);
    _bGCardMesh->GetTransform()->SetLocalScale(_cardScale * (1.0f + CARD_SWELL * Math::Clamp01(_time)));
}

void AUnitBackdrop::Fall() {
    // Clearing the flag commits the pulse to falling; otherwise Animate would turn back to Rise as
    // soon as `_time` dropped below `_duration`. The background image is not touched here and
    // keeps the colour that it reached.
    _isRising = false;
    if (const Ref<VFXTweener> effect = GetCurrentTweener()) {
        _time -= effect->Duration * _speed * Time::DeltaS();
        _cardColor = Lerp(effect->CardColor * DIM_CARD, effect->CardColor, _time / 2.0f);
        _platformColor = Lerp(effect->PlatformTint * Color::Gray(), effect->PlatformTint, _time);
        _arcaneColor = Lerp(effect->ArcaneColor, effect->CardColor * FAINT_CIRCLE, _time / 1.5f);
    }
    ApplyColors();
    const Ref<Transform> card = _bGCardMesh->GetTransform();
    // The blend starts from the present scale, so the swell shrinks only once `_time` is below 1,
    // and faster as it nears zero. At 0.5, one call takes a card from 1.05 to 1.025 times its
    // resting scale.
    card->SetLocalScale(Lerp(_cardScale, card->LocalScale(), Math::Clamp01(_time)));
}

void AUnitBackdrop::ApplyColors() {
    if (const Ref<Material> card = _bGCardMesh->OwnMaterial()) {
        card->SetColor("_EmmisiveColor", _cardColor);
    }
    if (const Ref<Material> platform = _platformMesh->OwnMaterial()) {
        platform->SetColor("_EmissiveColor", _platformColor);
    }
    _arcaneCircle->SetColor(_arcaneColor);
    _currentColor = _cardColor;
}

// --- The effects

void UnitVfxHandler::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _assetRegistry = dependencies->Resolve<AssetRegistry>();
    _singleAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
}

// The registries are set together and cleared together, so testing one is enough, and a second
// call finds nothing left to unload.
void UnitVfxHandler::Unload() {
    if (_assetRegistry) {
        std::exchange(_assetRegistry, nullptr)->Unload();
        std::exchange(_singleAssetRegistry, nullptr)->Unload();
    }
    _poolTweeners.clear();
    _spellVfx.clear();
}

void UnitVfxHandler::LoadVfxForUnitType(const Ref<GamedataDomainController>& gameDataDC,
                                        const Gamedata::Unit* unit) {
    const uint64_t category = Require(unit).VisualTierCategory();
    // The unit's own override comes first; the tier's template is looked up only when there is
    // none and the category isn't zero.
    std::string_view assetId = Str(unit->VfxTemplateOverride());
    if (assetId.empty() && category != 0) {
        if (const Gamedata::UnitTierVisualDef* tier = gameDataDC->GetUnitVisualTierDef(category)) {
            assetId = Str(tier->VfxTemplateName());
        }
    }
    // A unit of the tier on show may still have an effect of its own, which it shows instead.
    if (category == _currentVisualTierCategory && assetId == _currentVfxAsset) {
        return;
    }
    _currentVisualTierCategory = category;
    _currentVfxAsset = assetId;
    if (assetId.empty()) {
        ToggleVFXTweener(nullptr);
        return;
    }
    if (const auto pooled = _poolTweeners.find(assetId); pooled != _poolTweeners.end()) {
        ToggleVFXTweener(pooled->second);
        return;
    }
    // The null entry marks the load as under way. A repeated request finds it in the pool and
    // shows no effect for now, instead of loading the asset twice. It has to be in place before
    // the request, whose callback replaces or erases it.
    _poolTweeners.emplace(assetId, nullptr);
    // The callback owns a copy of the name, because a view might not outlive the load.
    const auto add = [this, asset = std::string(assetId)](const Ref<AssetHandle>& handle) {
        AddTierEffect(asset, ObjectOf(handle));
    };
    _assetRegistry->GetAsset(assetId, false, {Weak{this}, add});
}

void UnitVfxHandler::AddTierEffect(const std::string& assetId, const Ref<SceneObject>& effect) {
    if (!effect) {
        // Asked for again when it comes back. Meanwhile the unit on show has no effect, rather than that of
        // the unit before it.
        _poolTweeners.erase(assetId);
        if (assetId == _currentVfxAsset) {
            ToggleVFXTweener(nullptr);
        }
        return;
    }
    effect->GetTransform()->SetParent(_unitMarker);
    // The local pose is cleared after parenting, since it is relative to the parent; the effect
    // then sits exactly on the marker.
    effect->GetTransform()->SetLocalPosition({});
    effect->GetTransform()->SetLocalRotation({});
    const Ref<VFXTweener> tweener = effect->GetComponentInChildren<VFXTweener>();
    // An effect without a tweener is pooled as null, so later requests for it show none and don't
    // load it again.
    _poolTweeners[assetId] = tweener;
    // Another unit may be on show by now.
    if (assetId == _currentVfxAsset) {
        ToggleVFXTweener(tweener);
    }
}

void UnitVfxHandler::LoadVfxForSpell(bool isEnable) {
    if (_spellVfx.empty() || !_spellVfx.front()) {
        return;
    }
    const Ref<VFXTweener> spell = _spellVfx.front()->GetComponent<VFXTweener>();
    if (isEnable) {
        ToggleVFXTweener(spell);
        return;
    }
    _spellVfx.front()->SetActive(false);
    // A hidden effect never moves on, so a backdrop that followed it would stand still in its colours. The
    // tier's effect, if one shows, stays the one followed; after the spells' own, the next tier is shown
    // afresh even if it is the one shown before them.
    if (_currentVfxTweener == spell) {
        _currentVfxTweener = nullptr;
        // Zero and an empty name are also the starting state. A unit with neither tier nor effect
        // matches them and returns early, which fits, as nothing is followed by then.
        _currentVisualTierCategory = 0;
        _currentVfxAsset.clear();
    }
}

// An unlock effect is neither pooled nor followed by the backdrop; it is only attached to the
// marker and its particles started.
void UnitVfxHandler::PlayUnlockVfx(std::string_view templateToLoad) {
    if (templateToLoad.empty()) {
        return;
    }
    const auto play = [this](const Ref<AssetHandle>& handle) {
        const Ref<SceneObject> effect = ObjectOf(handle);
        if (!effect) {
            return;
        }
        effect->GetTransform()->SetParent(_unitMarker);
        if (const Ref<ParticleSystem> particles = effect->GetComponentInChildren<ParticleSystem>()) {
            particles->Play();
        }
    };
    _singleAssetRegistry->GetAsset(templateToLoad, false, {Weak{this}, play});
}

// The flags are cleared before the new effect is shown, because that effect is usually in the pool
// itself and would otherwise lose the flag that ShowEffect has just set.
void UnitVfxHandler::ToggleVFXTweener(const Ref<VFXTweener>& current) {
    for (const auto& [category, tweener] : _poolTweeners) {
        if (tweener) {
            tweener->init = false;
        }
    }
    ShowEffect(current);
}

// --- The artists' preview

void ToggleTier::tempButton() {
    // With three effects the index runs 0, 1, 2, 0. From the initial -1 it goes to 0, and an empty
    // list also gives 0, which OnUpdate then rejects as an index.
    loadTier = IsValidIndex(UnitTierVFX, loadTier + 1) ? loadTier + 1 : 0;
}

void ToggleTier::OnUpdate() {
    if (loadTier < 0) {
        return;
    }
    // The effect is switched only when the index changes; doing so on each update would keep
    // resetting the pulse to its start.
    if (loadTier != currentID && IsValidIndex(UnitTierVFX, loadTier)) {
        currentID = loadTier;
        for (const Ref<SceneObject>& effect : UnitTierVFX) {
            if (const Ref<VFXTweener> tweener = effect ? effect->GetComponent<VFXTweener>() : nullptr) {
                tweener->init = false;
            }
        }
        const Ref<SceneObject>& shown = UnitTierVFX[std::clamp<size_t>(currentID, 0, UnitTierVFX.size() - 1)];
        ShowEffect(shown ? shown->GetComponent<VFXTweener>() : nullptr);
    }
    Animate(true);
}

}  // namespace Taviolo
