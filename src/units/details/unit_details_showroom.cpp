// The showroom half of the unit details view: the model on its stand, the cameras that film it, cinema mode
// and the celebrations.

#include "app/services/feature_lock_controller.h"
#include "app/services/graphics_settings.h"
#include "engine/scene/time.h"
#include "engine/tween/tweens.h"
#include "framework/controls/drag_handler.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "home/model/hud_config.h"
#include "units/details/unit_details_view.h"
#include "units/presentation/unit_store_cine_camera_transform.h"
#include "units/presentation/unit_vfx_handler.h"

namespace Taviolo {

namespace {

using Feature = Gamedata::LockableFeature;

// Set as a bool on the Animator of rotCamHolder, so the controller there needs a parameter of
// exactly this name.
constexpr AnimatorKey ROTATE_CAMERA_PARAMETER{"StoreCineModeRotateCamera"};
constexpr float FADE_DURATION_S = 0.5f;

/// A fade that is not slowed or sped by the time scale.
void DoFade(const Ref<CanvasGroup>& group, float alpha) {
    Tweens::Sequence(group)->Append(Tweens::Fade(group, alpha, FADE_DURATION_S))->Unscaled();
}

// Copies what the three light setups have in common. Range and the spot angles are left to
// ApplyLightSetup. The pose is written in local space, so it counts from the light's parent.
void PlaceLight(const Ref<Light>& light, const UnitSerialization::LightSetupBase& setup) {
    light->Color = setup.Color;
    light->Intensity = setup.Intensity;
    const Ref<Transform> transform = light->GetTransform();
    transform->SetLocalPosition(setup.Transform.Pos);
    transform->SetLocalEulerAngles(setup.Transform.Rotation);
    transform->SetLocalScale(setup.Transform.Scale);
}

}  // namespace

REGISTER_TYPE(UnitDetailsTimelineSignals);

// Like the other signals here, this one looks for the view component among the parents at the
// moment it is raised, so a signal raised outside a view does nothing. The view itself listens
// through the events it hooks in Initialize.
void UnitDetailsTimelineSignals::EnableCineModeCam() {
    if (const auto view = GetComponentInParent<UnitDetailsViewComponent>()) {
        view->EnableCineModeCam();
    }
}

void UnitDetailsTimelineSignals::EnableCineModeTouch() {
    if (const auto view = GetComponentInParent<UnitDetailsViewComponent>()) {
        view->EnableCineModeTouch();
    }
}

void UnitDetailsTimelineSignals::DisableCineModeTouch() {
    if (const auto view = GetComponentInParent<UnitDetailsViewComponent>()) {
        view->DisableCineModeTouch();
    }
}

void UnitDetailsTimelineSignals::PlayUnitCelebration() {
    if (const auto view = GetComponentInParent<UnitDetailsViewComponent>()) {
        view->PlayUnitCelebration();
    }
}

void UnitDetailsView::Initialize(Action finished) {
    SerializedFields& fields = Fields();
    // The world space component must exist before LoadUnitModelAndVisuals is called, which returns
    // without loading while it is null. The callback goes on to LoadVisualSequencers, and the
    // hooks below are added without waiting for it.
    _worldSpaceComponent =
        WidgetDependencies()->Resolve<Container>()->Instantiate<UnitDetailsWorldSpaceComponent>();
    _worldSpaceComponent->Initialize(fields.WorldSpaceFields, true);
    _worldSpaceComponent->LoadVisualSequencers(WidgetDependencies()->Resolve<Container>(), finished);

    const auto component = Cast<UnitDetailsViewComponent>(_component);
    // The signal can only switch the orbit on. ModelLoaded and LeaveCineMode switch it off again.
    // All three hooks are cleared in ViewShuttingDown.
    component->OnEnableCineModeCam.Add({this, [this] { SetCineModeCamState(true); }});
    component->OnEnableDisableCineModeTouch.Add({this, &UnitDetailsView::OnEnableDisableCineModeTouch});
    component->OnPlayUnitCelebration.Add({this, &UnitDetailsView::PlayUnlockModelPart});

    // Paired with UnsetUiSrp in ViewShuttingDown.
    _graphicsSettings->SetUiSrp();
    // The cinema button starts out invisible. OnEnableDisableCineModeTouch fades it in when the
    // touch signal arrives.
    fields.CanvasGrpToggleCineView->SetAlpha(0);
}

void UnitDetailsView::TickUpdate() {
    if (_worldSpaceComponent) {
        _worldSpaceComponent->TickUpdate();
    }
}

Ref<Transform> UnitDetailsView::ModelTransform() const {
    return _modelTransform;
}

// --- Loading the model

void UnitDetailsView::LoadUnitModelAndVisuals(const Serverproto::Unit* unit, const Gamedata::Unit* definition,
                                              bool playFullIntroAnimation, int skinIndex) {
    // Picks the template and the skin it belongs to, drops the request if that model is already
    // there or on its way, and otherwise chooses the opening animation and loads. ModelLoaded
    // continues from there.
    if (definition == nullptr || !_worldSpaceComponent) {
        return;
    }
    std::string templateName;
    uint64_t skinItemId = 0;
    const auto skins = List(definition->Skins());
    if (skinIndex >= 0 && skinIndex < static_cast<int>(skins.size())) {
        templateName = Str(skins[skinIndex]->Template());
        skinItemId = skins[skinIndex]->SkinItemId();
    }
    // Reached when the index lies outside the skins or the skin names no template. The skin id is
    // replaced together with the template, so that the key below describes the model really asked
    // for: the worn skin, or 0 for a unit the player does not own.
    if (templateName.empty()) {
        templateName = GamedataExtensions::GetTemplateSafe(definition, unit);
        skinItemId = unit != nullptr ? unit->skin_item_id() : 0;
    }
    const std::pair<uint64_t, uint64_t> wanted{definition->Id(), skinItemId};
    // The model of the unit shown whose load failed is asked for again, and comes in as a first one does.
    const bool isAgain = _displayedUnitTemplate == wanted;
    // Binding one unit asks for its model twice, once in SetUnitInstanceData and once through
    // ShowSkinsPreviewContainer(false). Without this return the second request would load it again
    // and restart its opening.
    if (isAgain && _worldSpaceComponent->ShowsOrAwaits(templateName)) {
        return;
    }
    // With {7, 0} displayed, a request for {7, 31} is the same unit in another skin and opens with
    // SkinEquipped. A request for {8, 0} is another unit, so playFullIntroAnimation decides
    // between StoreIdle and StoreIdleImmediate. So it does for {7, 0} asked for again after a
    // failed load.
    const UnitVisualSequencerType initial =
        !isAgain && _displayedUnitTemplate.first == definition->Id() ? UnitVisualSequencerType::SkinEquipped
        : playFullIntroAnimation                                     ? UnitVisualSequencerType::StoreIdle
                                 : UnitVisualSequencerType::StoreIdleImmediate;
    // Recorded before the load starts, so that a request made while the model is still awaited is
    // compared with this one and not with the model it replaces.
    _displayedUnitTemplate = wanted;
    _worldSpaceComponent->LoadModel(
        templateName, initial,
        {this, [this](const Ref<Transform>&, const Ref<Transform>& root) { ModelLoaded(root); }});
}

// Runs for each model that arrives, skin previews included. It stops the running timelines, takes
// the new model's rest pose, places lights and cameras for it, and leaves the screen in the store
// view with the zoom waiting for the idle animation.
void UnitDetailsView::ModelLoaded(const Ref<Transform>& root) {
    SerializedFields& fields = Fields();
    fields.directorStore->Stop();
    fields.directorUnlockUnitEffect->Stop();
    RenderBackgroundWithCineCamera();
    _modelTransform = root;
    // The rest pose to which LeaveCineMode and CoStartReset return. It has to be read before a
    // drag can turn the new model.
    _modelInitRot = root->LocalRotation();
    if (fields.WorldSpaceFields.PlatformTransform) {
        _platformInitRot = fields.WorldSpaceFields.PlatformTransform->LocalRotation();
    }
    _unitStoreCineCameraTransform =
        root->GetComponentInChildren<UnitStoreCineCameraTransform>(Search::IncludeInactive);
    // A model that names no places for the cameras stands where the showroom's own placement puts them, so
    // that the cinema, which its button offers, circles every unit.
    if (!_unitStoreCineCameraTransform) {
        _unitStoreCineCameraTransform = fields.ShowroomCameraPlacement;
    }
    // The showroom's placement may be unset as well. Lights and cameras then stay as they are, and
    // ToggleCinematics and OnDrag do nothing.
    if (_unitStoreCineCameraTransform) {
        ApplyLightSetup();
        PlaceStoreCameras();
    }
    // Takes the cinema button away until the timeline raises its touch signal again.
    OnEnableDisableCineModeTouch(false);
    SetCineModeCamState(false);
    ZoomStoreCamIn();
}

// Needs _unitStoreCineCameraTransform to be set, as does PlaceStoreCameras. ModelLoaded calls both
// inside its null test.
void UnitDetailsView::ApplyLightSetup() {
    const UnitSerialization::LightSetup& setup = _unitStoreCineCameraTransform->Properties.LightSetup;
    SerializedFields& fields = Fields();
    PlaceLight(fields.DirectionalLight, setup.DirectionalLight);
    PlaceLight(fields.PointLight, setup.PointLight);
    fields.PointLight->Range = setup.PointLight.Range;
    PlaceLight(fields.SpotLight, setup.SpotLight);
    fields.SpotLight->Range = setup.SpotLight.Range;
    fields.SpotLight->InnerSpotAngle = setup.SpotLight.InnerSpotAngle;
    fields.SpotLight->SpotAngle = setup.SpotLight.SpotAngle;
}

void UnitDetailsView::PlaceStoreCameras() {
    const auto& properties = _unitStoreCineCameraTransform->Properties;
    SerializedFields& fields = Fields();
    // The offsets are added to the model's local position and written as local camera positions,
    // which fits as long as model and cameras share a parent space. A model at (0, 0, 2) with
    // StoreStartPos (0, 1, -6) puts the start camera at (0, 1, -4).
    const Vector3 model = _modelTransform->LocalPosition();
    fields.storeVcam->GetTransform()->SetLocalPosition(model + properties.StoreStartPos);
    fields.storeVcam->FieldOfView = properties.StoreStartFov;

    const Vector3 target = model + properties.StoreTargetPos;
    fields.storeZoomVcam->GetTransform()->SetLocalPosition(target);
    fields.storeZoomVcam->GetTransform()->SetLocalEulerAngles(properties.TargetAngle);
    Vector3 noRotation = target;
    // When the target is angled, the camera without rotation keeps the start camera's x instead of
    // moving sideways. With a start x of 0 and a target x of 0.8 it stays at 0, while with no
    // angle it takes 0.8 like the other zoom camera. This reads storeVcam, so that one must be
    // placed first.
    if (properties.TargetAngle != Vector3{}) {
        noRotation.x = fields.storeVcam->GetTransform()->LocalPosition().x;
    }
    fields.storeNoRotZoomVcam->GetTransform()->SetLocalPosition(noRotation);
    fields.storeZoomVcam->FieldOfView = properties.StoreTargetFov;
    fields.storeNoRotZoomVcam->FieldOfView = properties.StoreTargetFov;
}

void UnitDetailsView::RenderBackgroundWithCineCamera() {
    if (Fields().BgCanvas && Fields().cineCamera) {
        Fields().BgCanvas->SetWorldCamera(Fields().cineCamera);
    }
}

void UnitDetailsView::ZoomStoreCamIn() {
    // Returns at once. The zoom itself plays later, from the routine, and without a component
    // there is nothing to run it on.
    if (_component) {
        _component->StartRoutine(WaitForStoreIdleThenZoom());
    }
}

Routine UnitDetailsView::WaitForStoreIdleThenZoom() {
    co_await Wait::EndOfFrame{};
    // The null test also ends the wait when ViewShuttingDown drops the world space component, so a
    // closed view does not leave the routine polling. HasFields below then decides whether there
    // is still a timeline to play.
    while (_worldSpaceComponent && !_worldSpaceComponent->IsStoreIdlePlaying()) {
        co_await Wait::EndOfFrame{};
    }
    if (!HasFields()) {
        co_return;
    }
    Fields().directorStore->Play();
    RenderBackgroundWithCineCamera();
}

// --- Cinema mode

void UnitDetailsView::SetCineModeCamState(bool enable) {
    if (const auto animator = Fields().rotCamHolder->GetComponent<Animator>()) {
        animator->SetBool(ROTATE_CAMERA_PARAMETER, enable);
    }
}

void UnitDetailsView::OnEnableDisableCineModeTouch(bool enable) {
    SerializedFields& fields = Fields();
    // Input is switched at once while the alpha takes FADE_DURATION_S, so a button that is still
    // fading out can no longer be tapped.
    fields.CanvasGrpToggleCineView->SetInteractable(enable);
    DoFade(fields.CanvasGrpToggleCineView, enable ? 1.0f : 0.0f);
    fields.StartCineViewIcon->GetSceneObject()->SetActive(enable);
}

// One button both starts and leaves the cinema. Whether the director is playing is the record of
// which of the two a tap means.
void UnitDetailsView::ToggleCinematics() {
    if (!_unitStoreCineCameraTransform) {
        return;
    }
    SerializedFields& fields = Fields();
    // Must be read before EnterCineMode or LeaveCineMode, which start and stop this director. True
    // means that the cinema is being left, so the store cameras' parent and DisableObjects come
    // back on. False switches them off.
    const bool stop = fields.director->IsPlaying();
    RenderBackgroundWithCineCamera();
    if (const Ref<Transform> parent = fields.storeVcam->GetTransform()->Parent()) {
        parent->GetSceneObject()->SetActive(stop);
    }
    if (stop) {
        LeaveCineMode();
    } else {
        EnterCineMode();
    }
    for (const Ref<SceneObject>& object : fields.DisableObjects) {
        object->SetActive(stop);
    }
}

void UnitDetailsView::EnterCineMode() {
    SerializedFields& fields = Fields();
    // The cinema's timeline offers its button again once it runs: a second tap of a double one reaches
    // nothing rather than leaving the cinema at once.
    OnEnableDisableCineModeTouch(false);
    // The skins' page stands over the unit and outside the sections that the cinema puts away.
    ShowSkinsPreviewContainer(false);
    SetDragging(true);
    // Copies the pose of storeZoomVcam, so PlaceStoreCameras has to have run for the current
    // model.
    InitCineCams();
    UiSectionOutro();
    fields.directorStore->Stop();
    fields.directorUnlockUnitEffect->Stop();
    fields.director->Play();
}

void UnitDetailsView::LeaveCineMode() {
    SerializedFields& fields = Fields();
    SetDragging(false);
    OnEnableDisableCineModeTouch(false);
    fields.director->Stop();
    SetCineModeCamState(false);
    UiSectionIntro();
    // A reset still running would go on writing its own in-between rotations over the rest poses
    // set below.
    StopReset();
    if (fields.WorldSpaceFields.PlatformTransform) {
        fields.WorldSpaceFields.PlatformTransform->SetLocalRotation(_platformInitRot);
    }
    if (_modelTransform) {
        _modelTransform->SetLocalRotation(_modelInitRot);
    }
    if (_worldSpaceComponent) {
        _worldSpaceComponent->PlayStoreIdle();
    }
    // The zoom waits for the store idle, which therefore has to be started first.
    ZoomStoreCamIn();
}

void UnitDetailsView::InitCineCams() {
    // Starts the back camera at the store zoom's pose, centres the orbit holder on the model,
    // moves the orbit camera out to its distance, and finally gives the back camera the orbit
    // camera's height and depth.
    if (!_unitStoreCineCameraTransform || !_modelTransform) {
        return;
    }
    SerializedFields& fields = Fields();
    const auto& rotation = _unitStoreCineCameraTransform->Properties.RotCamSettings;
    const Ref<Transform> back = fields.CenterCamBack->GetTransform();
    back->SetLocalPosition(fields.storeZoomVcam->GetTransform()->LocalPosition());
    back->SetLocalRotation(fields.storeZoomVcam->GetTransform()->LocalRotation());
    fields.CenterCamBack->FieldOfView = rotation.Fov;
    fields.CenterCamBack->LookAtTarget = nullptr;

    const Ref<Transform>& holder = fields.rotCamHolder;
    // The holder has to be unturned before TransformPoint is used below, or the rotation of an
    // earlier orbit would end up in the back camera's position.
    holder->SetLocalRotation(Quaternion::Identity());
    if (const auto animator = holder->GetComponent<Animator>()) {
        animator->Speed = rotation.Speed;
    }
    // The world position centres the holder on the model. Its local height is then overwritten
    // with the one the camera transform gives.
    holder->SetPosition(_modelTransform->Position());
    Vector3 holderPosition = holder->LocalPosition();
    holderPosition.y = _unitStoreCineCameraTransform->GetRotCamHeightFromModel();
    holder->SetLocalPosition(holderPosition);
    fields.rotCamTarget->SetLocalPosition(holder->LocalPosition());

    const Ref<Transform> rotCam = fields.rotCam->GetTransform();
    rotCam->SetLocalPosition(back->LocalPosition());
    rotCam->SetLocalRotation(back->LocalRotation());
    Vector3 rotCamPosition = rotCam->LocalPosition();
    // The distance is negated to put the camera on the holder's negative z side: a distance of 5
    // gives a local z of -5.
    rotCamPosition.z = -_unitStoreCineCameraTransform->GetZdistanceFromModel();
    rotCam->SetLocalPosition(rotCamPosition);

    if (const Ref<Transform> holderParent = holder->Parent()) {
        // Takes the orbit camera from the holder's space into that of the holder's parent. With an
        // unscaled holder at (0, 1.2, 2) and the camera at (0, 0.3, -5) the result is (0, 1.5,
        // -3), so the back camera gets y 1.5 and z -3 and keeps its own x.
        const Vector3 inParent =
            holderParent->InverseTransformPoint(holder->TransformPoint(rotCam->LocalPosition()));
        Vector3 backPosition = back->LocalPosition();
        backPosition.y = inParent.y;
        backPosition.z = inParent.z;
        back->SetLocalPosition(backPosition);
    }
    fields.rotCam->FieldOfView = rotation.Fov;
}

// --- Dragging, which turns the model only in cinema mode

void UnitDetailsView::SetDragging(bool hooked) {
    const Ref<DragHandler>& dragHandler = Fields().WorldSpaceFields.DragHandler;
    // Makes repeated calls harmless. Hooking twice would run OnDrag twice for one event and turn
    // the model at double speed.
    if (!dragHandler || hooked == _isDragHooked) {
        return;
    }
    _isDragHooked = hooked;
    if (hooked) {
        dragHandler->Drag.Add({this, &UnitDetailsView::OnDrag});
        dragHandler->EndDrag.Add(
            {this, [this](PointerEvent& event, DragHandler::Swipe, Vector2) { OnDragEnd(event); }});
    } else {
        dragHandler->Drag.Clear();
        dragHandler->EndDrag.Clear();
    }
}

void UnitDetailsView::OnDrag(PointerEvent& event) {
    if (!_unitStoreCineCameraTransform || !_modelTransform) {
        return;
    }
    // A finger back on the model cancels the pending or running turn back, which would otherwise
    // pull against the drag.
    StopReset();
    const auto& fields = Fields().WorldSpaceFields;
    // A drag of 30 to the right with a lag of 3 turns the model by -10 degrees. Lags below 1 count
    // as 1, so a lag of 0 gives -30 and no division by zero.
    const float degrees = -event.Delta.x / std::max(fields.PlatformRotationLag, 1.0f);
    _modelTransform->Rotate({0, degrees, 0});
    if (fields.PlatformTransform) {
        fields.PlatformTransform->Rotate({0, degrees, 0});
    }
}

void UnitDetailsView::OnDragEnd(PointerEvent&) {
    if (_unitStoreCineCameraTransform && _component) {
        // Ends the earlier routine before its handle is overwritten, so that no two resets run
        // side by side.
        StopReset();
        _coStartReset = _component->StartRoutine(CoStartReset());
    }
}

void UnitDetailsView::StopReset() {
    _coStartReset.Stop();
}

/// Turns model and platform back with a smooth step, once the player has let go for a while.
Routine UnitDetailsView::CoStartReset() {
    const auto& fields = Fields().WorldSpaceFields;
    float waited = 0.0f;
    while (waited < fields.WaitBeforeReset) {
        co_await Wait::EndOfFrame{};
        waited += Time::DeltaS();
    }
    if (!_unitStoreCineCameraTransform || !_modelTransform) {
        co_return;
    }
    const Ref<Transform> platform = fields.PlatformTransform;
    // The starting poses are taken after the wait, when the turn begins. A new drag during the
    // wait stops this routine through StopReset.
    const Quaternion modelStart = _modelTransform->LocalRotation();
    const Quaternion platformStart = platform ? platform->LocalRotation() : Quaternion::Identity();
    const float duration = fields.RotationResetDuration;
    for (float elapsed = 0.0f; elapsed < duration; elapsed += Time::DeltaS()) {
        const float t = elapsed / duration;
        // Smooth step, slow at both ends: t = 0.25 gives about 0.16, 0.5 gives 0.5 and 0.75 gives
        // about 0.84.
        const float s = t * t * (3.0f - 2.0f * t);
        _modelTransform->SetLocalRotation(Slerp(modelStart, _modelInitRot, s));
        if (platform) {
            platform->SetLocalRotation(Slerp(platformStart, _platformInitRot, s));
        }
        co_await Wait::EndOfFrame{};
        // The model may have gone during the frame just waited for.
        if (!_modelTransform) {
            co_return;
        }
    }
    // The loop ends without having drawn t = 1, so the exact rest pose is set here. With a
    // duration of 0 the loop is skipped and this alone turns the model back.
    _modelTransform->SetLocalRotation(_modelInitRot);
    if (platform) {
        platform->SetLocalRotation(_platformInitRot);
    }
}

// --- The interface around the model

DHudConfig UnitDetailsView::ScreenHud() {
    DHudConfig hud = DHudConfig::Default();
    hud.PveEnergy = false;
    hud.UnitTrainingMaterials = true;
    return hud;
}

void UnitDetailsView::UiSectionIntro() {
    SerializedFields& fields = Fields();
    _dispatchSystem->Dispatch(DHudShowAction{ScreenHud()});
    for (const Ref<CanvasGroup>& section : fields.UiSections) {
        // Input returns at once, before the fade has finished. UiSectionOutro takes it away in the
        // same manner.
        section->SetInteractable(true);
        section->SetBlocksRaycasts(true);
        DoFade(section, 1.0f);
    }
    // The outro faded the cinema's icon away: the button that starts the cinema again shows it again.
    Tweens::Fade(fields.StartCineViewIcon, 1.0f, FADE_DURATION_S);
    Tweens::Fade(fields.StopCineViewIcon, 0.0f, FADE_DURATION_S);
    // The outro hid both containers outright. They are refreshed instead of simply shown, because
    // a locked feature, or for the stone a missing unit, must keep them hidden.
    RefreshFavoriteContainer();
    RefreshThaumarStoneContainer();
}

void UnitDetailsView::UiSectionOutro() {
    SerializedFields& fields = Fields();
    _dispatchSystem->Dispatch(DHudShowAction{DHudConfig::NoCurrencyAndEnergy()});
    for (const Ref<CanvasGroup>& section : fields.UiSections) {
        section->SetInteractable(false);
        section->SetBlocksRaycasts(false);
        DoFade(section, 0.0f);
    }
    Tweens::Fade(fields.StartCineViewIcon, 0.0f, FADE_DURATION_S);
    // The same button leaves the cinema, and says so.
    Tweens::Fade(fields.StopCineViewIcon, 1.0f, FADE_DURATION_S);
    fields.FavoriteContainer->SetActive(false);
    fields.ThaumarStoneContainer->SetActive(false);
}

// --- Celebrations

void UnitDetailsView::PlayUnitCelebration(CelebrationType type) {
    SerializedFields& fields = Fields();
    // The unlock is staged by a timeline. Its model animation, effects and sound effect come from
    // PlayUnlockModelPart when the timeline raises its signal, so only the other audio is played
    // here.
    if (type == CelebrationType::Unlock) {
        PlayUnlockSequence();
        PlayCelebrationAudio(type);
        return;
    }
    fields.directorStore->Stop();
    if (_worldSpaceComponent) {
        _worldSpaceComponent->PlayCelebration();
    }
    // Starts the store timeline again once the world space component reports the store idle as
    // playing, which puts it after the celebration.
    ZoomStoreCamIn();
    if (type == CelebrationType::GearTierUp) {
        TryPlayUnitUnlockCelebration();
    } else if (type == CelebrationType::Train && fields.TrainCelebrationVfx) {
        fields.TrainCelebrationVfx->Play();
    } else if (type == CelebrationType::EquipAll && fields.EquipAllCelebrationVfx) {
        fields.EquipAllCelebrationVfx->Play();
    }
    PlayCelebrationAudio(type);
    PlayCelebrationSfxAudio();
}

void UnitDetailsView::PlayUnlockSequence() {
    SerializedFields& fields = Fields();
    // Keeps a second tap from starting the sequence again. SetPromotionData sets the button's
    // state anew when a unit is bound.
    fields.UnlockButton->SetInteractable(false);
    SetDragging(false);
    OnEnableDisableCineModeTouch(false);
    InitCineCams();
    UiSectionOutro();
    fields.director->Stop();
    fields.directorStore->Stop();
    fields.directorUnlockUnitEffect->Play(fields.unlockUnitEffectTransIn, TimelineDirector::WrapMode::None);
    _component->StartRoutine(WaitForUnlockTransIn());
}

Routine UnitDetailsView::WaitForUnlockTransIn() {
    co_await Wait::EndOfFrame{};
    while (HasFields() && Fields().directorUnlockUnitEffect->IsPlaying()) {
        co_await Wait::EndOfFrame{};
    }
    if (!HasFields()) {
        co_return;
    }
    // The interface stays away for the whole of the first timeline and comes back as the closing
    // one starts.
    UiSectionIntro();
    Fields().directorUnlockUnitEffect->Play(Fields().unlockUnitEffectTransOut,
                                            TimelineDirector::WrapMode::Hold);
}

/// Raised by the unlock timeline at the moment the lock breaks.
void UnitDetailsView::PlayUnlockModelPart() {
    SerializedFields& fields = Fields();
    fields.directorUnlockUnitEffect->SetTimeline(fields.unlockUnitEffectTransIn);
    fields.directorStore->Stop();
    if (_worldSpaceComponent) {
        _worldSpaceComponent->PlayCelebration();
    }
    ZoomStoreCamIn();
    if (fields.UnitVfxHandler && _unitDef != nullptr) {
        // A category of 0 stands for no visual tier. That case and a tier that is not found both
        // reach the handler as an empty template name.
        const Gamedata::UnitTierVisualDef* tier =
            _unitDef->VisualTierCategory() != 0
                ? _gamedataDC->GetUnitVisualTierDef(_unitDef->VisualTierCategory())
                : nullptr;
        fields.UnitVfxHandler->PlayUnlockVfx(tier != nullptr ? Str(tier->UnlockVfxTemplateName())
                                                             : std::string_view{});
    }
    PlayCelebrationSfxAudio();
}

Ref<Audio::AudioClipGroup> UnitDetailsView::PickAudio(const Ref<Audio::AudioClipGroup>& hero,
                                                      const Ref<Audio::AudioClipGroup>& villain) {
    if (_unitDef == nullptr) {
        return nullptr;
    }
    const Gamedata::Constants& constants = _gamedataDC->Constants();
    // Hero is tested first, so a unit in both categories gets the hero clip. A unit in neither is
    // logged and yields null, which the callers take as nothing to play.
    if (GamedataExtensions::ExistsInCategory(_unitDef, constants.HeroUnitCategory())) {
        return hero;
    }
    if (GamedataExtensions::ExistsInCategory(_unitDef, constants.VillainUnitCategory())) {
        return villain;
    }
    LogWarning(Format("Unit {0} is neither hero nor villain", _unitDef->Id()));
    return nullptr;
}

void UnitDetailsView::PlayCelebrationAudio(CelebrationType type) {
    SerializedFields& fields = Fields();
    Ref<Audio::AudioClipGroup> clip;
    switch (type) {
        case CelebrationType::Unlock:
            clip = PickAudio(fields.UnlockAudioHero, fields.UnlockAudioVillain);
            break;
        case CelebrationType::Promote:
            clip = PickAudio(fields.PromoteAudioHero, fields.PromoteAudioVillain);
            break;
        case CelebrationType::Train:
            clip = PickAudio(fields.TrainAudioHero, fields.TrainAudioVillain);
            break;
        // Equipping all gear has no clips of its own and shares those of a gear tier.
        case CelebrationType::GearTierUp:
        case CelebrationType::EquipAll:
            clip = PickAudio(fields.GearTierUpAudioHero, fields.GearTierUpAudioVillain);
            break;
    }
    if (clip) {
        DispatchAudioPlay(clip);
    }
}

void UnitDetailsView::PlayCelebrationSfxAudio() {
    if (const auto clip = PickAudio(Fields().CelebrationSfxAudioHero, Fields().CelebrationSfxAudioVillain)) {
        DispatchAudioPlay(clip);
    }
}

}  // namespace Taviolo
