// Components by which a template animates or tints its materials. Only templates name them.

#include "app/kit/components/rt_copy_to_texture.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/time.h"
#include "engine/ui/raw_image.h"
#include "framework/logging/log.h"
#include "framework/time/chronos.h"

namespace Taviolo {

/// Scrolls one texture of one of its renderer's materials.
class ScrollingUVs final : public Component {
    void OnStart() override {
        CacheMaterial();
        if (!_cachedMaterial) {
            // Stops the late updates, which use the material without a check.
            SetEnabled(false);
            Log::Error(LogCategory::Common, "ScrollingUV material is null for {0}", Name());
        }
    }

    void OnLateUpdate() override {
        // The rate is per second: at the default (1, 0), a frame of 0.02 s moves the offset by
        // 0.02 along x.
        _uvOffset += _uvAnimationRate * Time::DeltaS();
        _cachedMaterial->SetTextureOffset(_textureName, _uvOffset);
    }

    // Leaves `_cachedMaterial` null on either failure, which `OnStart` then takes as the sign to
    // switch the component off.
    void CacheMaterial() {
        const Ref<Renderer> renderer = GetComponent<Renderer>();
        if (!renderer) {
            Log::Error(LogCategory::Common, "ScrollingUV no renderer for {0}", Name());
        } else if (_materialIndex < 0 || _materialIndex >= std::ssize(renderer->SharedMaterials())) {
            Log::Error(LogCategory::Common,
                       "ScrollingUV index out of range of renderer material array for {0}", Name());
        } else {
            _cachedMaterial = renderer->OwnMaterials()[_materialIndex];
        }
    }

    SERIALIZED(int, _materialIndex);
    SERIALIZED(Vector2, _uvAnimationRate, 1.0f, 0.0f);
    SERIALIZED(std::string, _textureName, "_MainTex");
    Vector2 _uvOffset;
    Ref<Material> _cachedMaterial;
};
REGISTER_TYPE(ScrollingUVs);

/// Scrolls its renderer's main texture, keeping the offset between 0 and 1.
class TextureOffsetScroller final : public Component {
    // Wraps by a whole texture and keeps the remainder, so that a repeating texture shows no jump:
    // 0.99 moved by 0.02 gives 1.01 and then 0.01, and 0.01 moved by -0.02 gives 0.99. It wraps
    // once a call, which holds the range as long as a frame scrolls by less than one texture.
    static float Scrolled(float offset, float speed) {
        offset += speed * Time::DeltaS();
        if (speed > 0.0f && offset > 1.0f) {
            return offset - 1.0f;
        }
        return speed < 0.0f && offset < 0.0f ? offset + 1.0f : offset;
    }

    void OnWake() override {
        myMaterial = GetComponent<Renderer>()->OwnMaterial();
        // Starts from the offset that the material already has, so that the first frame does not
        // jump.
        const Vector2 offset = myMaterial->GetTextureOffset(Material::MAIN_TEXTURE);
        xOffset = offset.x;
        yOffset = offset.y;
    }

    void OnUpdate() override {
        xOffset = Scrolled(xOffset, XScrollSpeed);
        yOffset = Scrolled(yOffset, YScrollSpeed);
        myMaterial->SetTextureOffset(Material::MAIN_TEXTURE, {xOffset, yOffset});
    }

    SERIALIZED(float, XScrollSpeed);
    SERIALIZED(float, YScrollSpeed);
    Ref<Material> myMaterial;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
};
REGISTER_TYPE(TextureOffsetScroller);
// Registered here, as its class is defined whole in its header.
REGISTER_TYPE(RTCopy2Texture2D);

/// Keeps a shared material's animation running whatever the time scale.
class UnscaledTimeMaterial final : public Component {
    static constexpr PropertyId UNSCALED_TIME = Shader::PropertyToId("_UnscaledTime");

    void OnEnable() override {
        // A renderer goes before a graphic, and either one's material replaces the authored
        // `_material`, which stays only where the object has neither.
        if (const Ref<Renderer> renderer = GetComponent<Renderer>()) {
            _material = renderer->SharedMaterial();
        } else if (const Ref<Graphic> graphic = GetComponent<Graphic>()) {
            _material = graphic->GetMaterial();
        }
    }

    void OnUpdate() override {
        // A material whose shader lacks the property is left alone.
        if (_material && _material->HasProperty(UNSCALED_TIME)) {
            _material->SetFloat(UNSCALED_TIME, Chronos::UnscaledEngineClockS());
        }
    }

    /// For an object with neither a renderer nor a graphic.
    SERIALIZED_OPTIONAL(Ref<Material>, _material);
};
REGISTER_TYPE(UnscaledTimeMaterial);

/// Gives one colour to the particles below it, to a light in the UI and to the rims of a unit.
class ColorizeParticleChild final : public Component {
public:
    // Works on the colour as it stands at the call. It runs by itself only on waking, so a later
    // change of `ParticleColor` shows after another call.
    void ColorizeParticle() {
        for (const Ref<ParticleSystem>& particles : GetComponentsInChildren<ParticleSystem>()) {
            particles->StartColor = ParticleColor;
        }
        const Ref<Material> shared = _topLight->GetMaterial();
        // Tints a copy, so that whatever else uses the light's material keeps its colour. A light
        // without a material gets a new one with the UI shader.
        const Ref<Material> tinted = shared ? shared->Copy() : New<Material>(Shader::UI);
        tinted->SetColor("_TintColor", ParticleColor);
        _topLight->SetMaterial(tinted);
        for (const Ref<Renderer>& renderer : _unitParent->GetComponentsInChildren<Renderer>()) {
            // Looks at the shared material first, so that `OwnMaterial` is asked for only on
            // renderers with the unit shader; others below `_unitParent` stay as they are.
            if (renderer->SharedMaterial() && renderer->SharedMaterial()->ShaderName() == Shader::UNIT) {
                renderer->OwnMaterial()->SetColor("RimColor", ParticleColor);
            }
        }
    }

private:
    void OnWake() override { ColorizeParticle(); }

    SERIALIZED(Color, ParticleColor);
    SERIALIZED(Ref<RawImage>, _topLight);
    SERIALIZED(Ref<SceneObject>, _unitParent);
};
REGISTER_TYPE(ColorizeParticleChild);

/// Fades a ground grid from fine lines to coarse ones, and then away, as the camera rises.
class GridDrawer final : public Component {
    static constexpr std::string_view GRID_SHADER_NAME = Shader::GRID_PLANE;
    // Heights in world units: the fine lines are full up to 8 and gone at 18, the coarse ones
    // begin to fade at 80 and are gone at 100.
    static constexpr float SMALL_GRID_RAMP_OUT_START = 8.0f;
    static constexpr float SMALL_GRID_RAMP_OUT_LENGTH = 10.0f;
    static constexpr float LARGE_GRID_RAMP_OUT_START = 80.0f;
    static constexpr float LARGE_GRID_RAMP_OUT_LENGTH = 20.0f;
    static constexpr float GRID_LINE_WIDTH_SCALE = 0.006f;

    // Is 1 up to `rampStart`, 0 from `rampStart + rampLength` on, and falls evenly between: for
    // the fine lines, a height of 13 gives 1 - (13 - 8) / 10 = 0.5. `rampLength` must not be 0.
    static float GetRampOutAlpha(float value, float rampStart, float rampLength) {
        return 1.0f - Math::Clamp01((value - rampStart) / rampLength);
    }

    void OnStart() override {
        // An authored camera or renderer wins; the main camera and the object's own renderer only
        // fill in.
        _camera = _camera ? _camera : Camera::Main();
        _gridRenderer = _gridRenderer ? _gridRenderer : GetComponent<Renderer>();
    }

    void OnUpdate() override {
        const Ref<Material> material = _gridRenderer ? _gridRenderer->OwnMaterial() : nullptr;
        // The values below are meant for the grid's shader alone, so a material with another one
        // is not written to.
        if (!_camera || !material || material->ShaderName() != GRID_SHADER_NAME) {
            return;
        }
        // Only the vertical distance counts, and it is the same from above as from below the grid.
        const float height = std::abs(GetTransform()->Position().y - _camera->GetTransform()->Position().y);
        const float small = GetRampOutAlpha(height, SMALL_GRID_RAMP_OUT_START, SMALL_GRID_RAMP_OUT_LENGTH);
        const float large = GetRampOutAlpha(height, LARGE_GRID_RAMP_OUT_START, LARGE_GRID_RAMP_OUT_LENGTH);
        material->SetFloat("_SmallGridAlpha", small);
        // The coarse lines come in only as the fine ones go: at a height of 8 they are at 0, at 13
        // both are at 0.5, from 18 to 80 the coarse ones are full, and at 90 they are back at 0.5.
        material->SetFloat("_LargeGridAlpha", std::min(large, 1.0f - small));
        // Widens the lines in step with the height, 0.06 at 10 and 0.3 at 50, to make up for their
        // looking thinner from further away.
        material->SetFloat("_GridLineWidth", height * GRID_LINE_WIDTH_SCALE);
    }

    SERIALIZED_OPTIONAL(Ref<Camera>, _camera);
    SERIALIZED_OPTIONAL(Ref<Renderer>, _gridRenderer);
};
REGISTER_TYPE(GridDrawer);

}  // namespace Taviolo
