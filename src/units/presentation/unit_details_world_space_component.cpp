/*
 * Loads a unit's model onto the showroom's stand and drives the visuals that play on it.
 * Initialize comes first, then LoadVisualSequencers readies the factory, and LoadModel asks for a
 * model whose arrival places it, calls the owner back and starts a first visual. From then on
 * TickUpdate advances one visual a frame, the Play methods switch between them, and drags turn the
 * model. Nearly all of it hangs on the model's transform, which is null until a model arrives, and
 * the methods that need it then do nothing. Shutdown undoes it all.
 */
#include "units/presentation/unit_details_world_space_component.h"

#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/pointer_event.h"
#include "framework/assets/asset_handle.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/controls/drag_handler.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "units/presentation/unit_animator_hash.h"
#include "units/presentation/unit_visual_sequencer_factory.h"

namespace Taviolo {

REGISTER_TYPE(UnitDetailsModelTransformOffset);

namespace {

using enum UnitVisualSequencerType;

// The exact name of the child that is handed to the owner as the head.
constexpr std::string_view HEAD_NAME = "e_head_m";
constexpr float RESET_ROTATION_S = 0.3f;
/// Far above the stage.
constexpr Vector3 CINE_CAMERA_REST{-3.8f, 500.0f, 0.0f};

}  // namespace

void UnitDetailsWorldSpaceComponent::Initialize(const SerializedFields& serializedFields,
                                                bool isOverrideModelDrag) {
    _serializedFields = serializedFields;
    // An owner that overrides the drag handles it alone; otherwise both would turn the model.
    if (!isOverrideModelDrag && _serializedFields.DragHandler) {
        _serializedFields.DragHandler->Drag.Add({Weak{this}, &UnitDetailsWorldSpaceComponent::OnDrag});
    }
}

void UnitDetailsWorldSpaceComponent::LoadVisualSequencers(const Ref<Container>& diContainer,
                                                          Action finished) {
    // These are the four types that StartSequencers creates, so a type added there belongs here
    // too.
    _unitVisualSequencerFactory->Initialize(
        std::move(finished), diContainer, {StoreIdle, StoreIdleImmediate, UpgradeCelebration, SkinEquipped});
}

void UnitDetailsWorldSpaceComponent::LoadModel(const std::string& templateName,
                                               UnitVisualSequencerType initialAnim, ModelLoaded callback) {
    if (templateName == _loadedTemplateName) {
        return;
    }
    // Must come before the transform is cleared, since the visuals are told which object they
    // lose.
    ShutdownSequencers();
    // Set before the request, so that asking again during the load returns early and ShowsOrAwaits
    // already answers true. A handler that ran at once would also find the state ready.
    _loadedTemplateName = templateName;
    _modelTransform = nullptr;
    EngineUtil::SetActive(_serializedFields.LoadingSpinner, true);
    const auto show = [this, initialAnim, callback](const Ref<AssetHandle>& handle) {
        if (const Ref<SceneObject> model = handle ? handle->GetAsset<SceneObject>() : nullptr) {
            // The owner's callback runs in here, with the model in place but before any visual
            // plays on it.
            PlaceModel(model, callback);
            StartSequencers(initialAnim);
        } else {
            // A model that could not be had is asked for again when the unit is shown again.
            _loadedTemplateName.clear();
        }
        // Reached with or without a model, so a failed load does not leave the spinner turning.
        EngineUtil::SetActive(_serializedFields.LoadingSpinner, false);
    };
    _unitModelAssetRegistry->GetAsset(templateName, false, {Weak{this}, show});
}

void UnitDetailsWorldSpaceComponent::PlaceModel(const Ref<SceneObject>& model, const ModelLoaded& callback) {
    const Ref<Transform> root = _modelTransform = model->GetTransform();
    const Ref<Transform> head = EngineUtil::FindNestedChild(root, HEAD_NAME);
    EngineUtil::SetParentAndResetTransform(root, _serializedFields.UnitObjectWorldParent);
    // Has to follow the reset above, which would wipe the offset. A model without the component
    // stays at the stand's origin.
    if (const auto offset = model->GetComponent<UnitDetailsModelTransformOffset>()) {
        root->SetLocalPosition(offset->Position);
        root->SetLocalEulerAngles(offset->Rotation);
        root->SetLocalScale(offset->Scale);
    }
    callback(head ? head : root, root);
}

void UnitDetailsWorldSpaceComponent::StartSequencers(UnitVisualSequencerType initialAnim) {
    if (!_modelTransform) {
        return;
    }
    const auto create = [this](UnitVisualSequencerType type) {
        return _unitVisualSequencerFactory->InstantiateVisualSequencer(type, _modelTransform);
    };
    _idleSequencer = create(StoreIdle);
    _idleSequencerImmediate = create(StoreIdleImmediate);
    _upgradeCelebrationSequencer = create(UpgradeCelebration);
    _skinEquippedSequencer = create(SkinEquipped);

    // The plain idle is the fallback: for a wanted visual that could not be created, and for any
    // other type, UpgradeCelebration included.
    Visual first = _idleSequencer;
    if (initialAnim == SkinEquipped && _skinEquippedSequencer) {
        first = _skinEquippedSequencer;
    } else if (initialAnim == StoreIdleImmediate && _idleSequencerImmediate) {
        first = _idleSequencerImmediate;
    }
    if (first) {
        first->Play(_modelTransform->GetSceneObject());
    }
}

// Only the first visual found playing advances, in the order skin, celebration, immediate idle,
// idle. One further down waits for as long as an earlier one plays.
void UnitDetailsWorldSpaceComponent::TickUpdate() {
    for (const Visual& visual :
         {_skinEquippedSequencer, _upgradeCelebrationSequencer, _idleSequencerImmediate, _idleSequencer}) {
        if (visual && visual->IsPlaying()) {
            visual->TickUpdate(Chronos::DeltaTimeS());
            return;
        }
    }
}

// The visuals go before the factory and the assets they came from, and the transform is cleared
// last because ShutdownSequencers still needs it.
void UnitDetailsWorldSpaceComponent::Shutdown() {
    if (_serializedFields.DragHandler) {
        _serializedFields.DragHandler->Drag.RemoveAllOf(this);
    }
    ShutdownSequencers();
    _unitVisualSequencerFactory->Shutdown();
    _unitModelAssetRegistry->Unload();
    _modelTransform = nullptr;
}

void UnitDetailsWorldSpaceComponent::ShutdownSequencers() {
    // Pointers, so that Remove is handed the members themselves; a list of references by value
    // would hold copies.
    for (Visual* visual : {&_idleSequencer, &_idleSequencerImmediate, &_upgradeCelebrationSequencer,
                           &_skinEquippedSequencer}) {
        if (*visual && _modelTransform) {
            (*visual)->InvalidateSceneObject(_modelTransform->GetSceneObject());
        }
        UnitVisualSequencer::Remove(*visual);
    }
}

void UnitDetailsWorldSpaceComponent::PlayStoreIdle() {
    SwitchTo(_idleSequencer, {_idleSequencerImmediate, _upgradeCelebrationSequencer});
}

void UnitDetailsWorldSpaceComponent::PlayCelebration() {
    SwitchTo(_upgradeCelebrationSequencer, {_idleSequencer, _idleSequencerImmediate});
}

void UnitDetailsWorldSpaceComponent::PlaySkinAnimation() {
    SwitchTo(_skinEquippedSequencer, {_idleSequencer, _idleSequencerImmediate});
}

// Without a model nothing is turned, stopped or played. A visual that was not created is null and
// is passed over, but the others are still stopped.
void UnitDetailsWorldSpaceComponent::SwitchTo(const Visual& next, std::initializer_list<Visual> toStop) {
    if (!_modelTransform) {
        return;
    }
    // Starts a turn of RESET_ROTATION_S that runs on while the next visual already plays.
    ResetUnitRotation();
    for (const Visual& visual : toStop) {
        if (visual) {
            visual->Stop();
        }
    }
    if (next) {
        next->Play(_modelTransform->GetSceneObject());
    }
}

bool UnitDetailsWorldSpaceComponent::IsCelebPlaying() const {
    return _upgradeCelebrationSequencer && _upgradeCelebrationSequencer->IsPlaying();
}

bool UnitDetailsWorldSpaceComponent::IsStoreIdlePlaying() const {
    const Ref<Animator> animator = _modelTransform ? _modelTransform->GetComponent<Animator>() : nullptr;
    if (!animator) {
        return false;
    }
    // In a transition the state being entered decides, so a model on its way out of an idle no
    // longer counts as idle.
    const AnimatorStateInfo state =
        animator->IsInTransition() ? animator->NextState() : animator->CurrentState();
    return state.Is(UnitAnimatorHash::STORE_IDLE) || state.Is(UnitAnimatorHash::CELEBRATION_IDLE);
}

void UnitDetailsWorldSpaceComponent::ResetUnitRotation() {
    if (!_modelTransform) {
        return;
    }
    // Front is the offset's rotation if the model has one, not zero: a model placed at 180 degrees
    // turns back to 180.
    const auto offset = _modelTransform->GetComponent<UnitDetailsModelTransformOffset>();
    Tweens::LocalRotate(_modelTransform, Quaternion::Euler(offset ? offset->Rotation : Vector3{}),
                        RESET_ROTATION_S);
}

void UnitDetailsWorldSpaceComponent::ResetCineCamera() {
    if (_serializedFields.CineCamera) {
        _serializedFields.CineCamera->GetTransform()->SetLocalPosition(CINE_CAMERA_REST);
    }
}

// With a lag of 3, a drag of 30 pixels to the right turns the model by -10 degrees. A lag below 1
// counts as 1, which rules out a division by zero and a reversed turn.
void UnitDetailsWorldSpaceComponent::OnDrag(PointerEvent& event) {
    if (!_modelTransform) {
        return;
    }
    const Vector3 turn{0.0f, -event.Delta.x / std::max(_serializedFields.PlatformRotationLag, 1.0f), 0.0f};
    _modelTransform->Rotate(turn);
    if (_serializedFields.PlatformTransform) {
        _serializedFields.PlatformTransform->Rotate(turn);
    }
}

}  // namespace Taviolo
