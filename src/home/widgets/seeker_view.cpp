/*
 * Places an animated figure beside a target and plays its arrival and departure. Configure
 * positions it and either starts loading its assets or, when they are already there, replays the
 * appearance; TakeAssets finishes the first case once the load completes. Whether the figure
 * counts as on screen is read from the active state of its image root, which Configure switches on
 * and DisappearAndHideView switches off. Hiding may wait for the particles, and the loaded assets
 * outlive it until HandleGameStateExited or UnloadSeeker lets them go.
 */
#include "home/widgets/seeker_view.h"

#include "engine/render/render_texture.h"
#include "framework/assets/asset_registry.h"
#include "framework/time/procrastinator.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"

namespace Taviolo {
namespace {

constexpr const char* DEFAULT_ANIMATION = "idle";
constexpr float START_SCALE = 0.1f;

}  // namespace

REGISTER_VIEW(SeekerView);

void SeekerView::ViewAssetLoaded() {
    AView::ViewAssetLoaded();
    _seekerAssetNames = {std::string(Str(_gamedataDc->Constants().SeekerTemplate())),
                         std::string(Str(_gamedataDc->Constants().SeekerRenderTexture()))};
    EngineUtil::SetActive(Fields().SeekerImageRoot, false);
    Fields().SeekerImageRootCanvasGroup->SetAlpha(0.0f);
    // They play when the figure appears, jumps or goes, and not whenever their objects wake.
    for (const auto& particles : {Fields().AppearParticles, Fields().DisappearParticles}) {
        if (particles) {
            particles->PlayOnWake = false;
        }
    }
    // Built once, kept and paused, since PlaySeekerAppear restarts this same tween for each
    // appearance. It runs on unscaled time, so a changed time scale doesn't slow it.
    _seekerAppearTween = Tweens::Scale(Fields().SeekerImageRoot, 1.0f, Fields().SeekerAppearTweenDurationS)
                             ->From(Vector3::One() * START_SCALE)
                             ->SetEase(Fields().SeekerAppearEase)
                             ->SetDelay(Fields().SeekerAppearTweenDelayS)
                             ->Unscaled()
                             ->Keep();
    _seekerAppearTween->Pause();
    // Nothing is loaded yet; this puts the picture and the camera into their empty state.
    UnloadSeeker();
}

void SeekerView::ViewShuttingDown() {
    _seekerAssetRegistry->Unload();
    KillTween(_seekerAppearTween);
    AView::ViewShuttingDown();
}

void SeekerView::Configure(const Gamedata::SeekerPointAt& pointAtData,
                           const Ref<RectTransform>& pointAtTarget) {
    using GamedataExtensions::ToVector2;
    _animation = Str(pointAtData.Animation());
    _pointAtTarget = pointAtTarget;
    // Both values are read before the image root is activated and the positioner moves; later, the
    // figure would always seem to be on screen and its old place would be lost.
    const bool isJumping = IsOnScreen();
    const Vector3 oldPlace = Fields().AppearParticles->GetTransform()->Position();

    TickUpdate();
    EngineUtil::SetActive(Fields().SeekerImageRoot, true);
    RectTransform& positioner = *Fields().SeekerPositionerRoot;
    positioner.SetAnchors(ToVector2(pointAtData.Anchor()), ToVector2(pointAtData.Anchor()));
    positioner.SetPivot(ToVector2(pointAtData.Pivot()));
    positioner.SetAnchoredPosition(ToVector2(pointAtData.PositionOffset()));

    // The first placement ends here, and TakeAssets plays the appearance when the figure arrives.
    if (!_seekerInstance) {
        LoadSeeker();
        return;
    }
    if (isJumping && Fields().DisappearParticles) {
        PuffAt(oldPlace);
    }
    PlaySeekerAppear();
}

void SeekerView::LoadSeeker() {
    // A load under way serves the newest placement as well, because Configure has already stored
    // the new animation and position by now.
    if (_seekerAssetRegistry->HasActiveRequest()) {
        return;
    }
    const std::string figureId = _seekerAssetNames[0];
    const std::string textureId = _seekerAssetNames[1];
    const auto loaded = [=, this](const Ref<AssetCollection>& assets) {
        // Either asset may be missing, and null is then passed on for that one alone.
        const Ref<AssetHandle> figure = assets->Get(figureId);
        const Ref<AssetHandle> texture = assets->Get(textureId);
        TakeAssets(figure ? figure->GetAsset<SceneObject>() : nullptr,
                   texture ? texture->GetAsset<RenderTexture>() : nullptr);
    };
    _seekerAssetRegistry->Unload();
    _seekerAssetRegistry->GetAssets({figureId, textureId}, {this, loaded});
}

void SeekerView::TakeAssets(const Ref<SceneObject>& figure, const Ref<RenderTexture>& texture) {
    _seekerInstance = figure;
    _seekerInstanceAnimator = figure ? figure->GetComponent<Animator>() : nullptr;
    _renderTextureInstance = texture;
    if (figure) {
        PlaySeekerAppear();
        // Reparenting resets the transform, so the figure's own local position is saved first and
        // put back under the camera.
        const Vector3 place = figure->GetTransform()->LocalPosition();
        EngineUtil::SetParentAndResetTransform(figure->GetTransform(), Fields().WorldCamera->GetTransform());
        figure->GetTransform()->SetLocalPosition(place);
    }
    // Without a figure the picture is transparent, and without a texture the camera is off, so
    // neither shows or draws anything stale.
    Fields().SeekerImageRootCanvasGroup->SetAlpha(figure ? 1.0f : 0.0f);
    Fields().SeekerRawImage->SetTexture(texture);
    Fields().WorldCamera->SetTargetTexture(texture);
    Fields().WorldCamera->SetEnabled(static_cast<bool>(texture));
}

void SeekerView::UnloadSeeker() {
    _seekerAssetRegistry->Unload();
    _stateTransitionCount = 0;
    TakeAssets(nullptr, nullptr);
}

void SeekerView::HandleGameStateExited() {
    // Exits count only while a figure is loaded, those during a showing included. The fifth exit
    // unloads it if the view is hidden; if the view is showing then, the first later exit that
    // finds it hidden does.
    if (_seekerInstance && ++_stateTransitionCount >= NUM_STATE_TRANSITIONS_BEFORE_CLEANUP && !IsShowing()) {
        UnloadSeeker();
    }
}

void SeekerView::PlaySeekerAppear() {
    // The scale is set by hand as well, because the tween has a start delay and the figure should
    // be small during it.
    Fields().SeekerImageRoot->SetLocalScale(Vector3::One() * START_SCALE);
    _seekerAppearTween->Restart();
    if (_seekerInstanceAnimator) {
        _seekerInstanceAnimator->SetTrigger(_animation.empty() ? DEFAULT_ANIMATION : _animation);
    }
    Fields().AppearParticles->Play();
}

void SeekerView::TickUpdate() {
    RectTransform& proxy = *Fields().PointAtProxy;
    // With no target the proxy returns to its parent's origin.
    if (_pointAtTarget) {
        proxy.SetPosition(_pointAtTarget->Position());
        proxy.SetSizeDelta(_pointAtTarget->SizeDelta());
    } else {
        proxy.SetLocalPosition({});
    }
}

void SeekerView::DisappearAndHideView() {
    if (!IsShowing()) {
        return;
    }
    // Switching the root off marks the figure as gone, which the delayed check below relies on.
    EngineUtil::SetActive(Fields().SeekerImageRoot, false);
    if (!Fields().DisappearParticles) {
        Show(false);
        return;
    }
    PuffAt(Fields().AppearParticles->GetTransform()->Position());
    // Configure may place the figure again during the delay. If it leaves at 0 s and is placed
    // again at 1 s, the check at the default 2 s finds the image root active and keeps the view.
    const auto hideUnlessPlacedAgain = [this] {
        if (HasFields() && !IsOnScreen()) {
            Show(false);
        }
    };
    _procrastinator->Delay({Weak{this}, hideUnlessPlacedAgain}, Fields().DisappearHideDelayS);
}

void SeekerView::PuffAt(Vector3 place) {
    Fields().DisappearParticles->GetTransform()->SetPosition(place);
    Fields().DisappearParticles->Play();
}

}  // namespace Taviolo
