#include "pve/tower/screen/tower_scene.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "framework/util/ease_util.h"
#include "framework/util/engine_util.h"
#include "framework/views/widget_dependency_container.h"
#include "pve/tower/screen/tower_screen_actions.h"

namespace Taviolo {

REGISTER_TYPE(TowerScene);
REGISTER_TYPE(TowerWorldInputHandler);

namespace {
const AnimatorKey OPEN_TRIGGER{"open"};
const AnimatorKey OPENING_TRIGGER{"opening"};
}  // namespace

// --- The tap catcher

void TowerWorldInputHandler::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatchSystem = dependencies->DispatchSystem();
}

void TowerWorldInputHandler::OnPointerClick(PointerEvent& event) {
    if (_dispatchSystem && !event.Dragging) {
        _dispatchSystem->Dispatch(DTowerWorldClickAction{});
    }
}

// --- The scene

void TowerScene::Initialize() {
    if (_camera) {
        if (const Ref<Animator> animator = _camera->GetComponent<Animator>()) {
            // Only the dolly's sampling moves the camera.
            animator->Controller = nullptr;
        }
    }
    _mainCamera = Camera::Main();
    if (_mainCamera && _camera && _mainCamera != _camera) {
        _mainCamera->SetEnabled(false);
    }
    if (_camera) {
        _camera->GetSceneObject()->SetTag(Camera::MAIN_TAG);
    }
    FrameToTheLens();
    _scrollRect->ValueChanged.Add({this, &TowerScene::ScrollChanged});
    _scrollRect->SetNormalizedPosition({0.0f, 0.0f});
    ScrollChanged({0.0f, 0.0f});
    EngineUtil::SetActive(_victoryBanner, false);
    if (_towerNodeMarkerRoot) {
        _towerNodeMarkerRoot->SetActive(true);
    }
    Show(false);
}

void TowerScene::Shutdown() {
    if (_mainCamera) {
        _mainCamera->SetEnabled(true);
    }
    if (_scrollRect) {
        _scrollRect->ValueChanged.Clear();
    }
    if (_progressionRewardButton) {
        _progressionRewardButton->Clicked.Clear();
    }
    _dispatch = nullptr;
    if (_worldInputHandler) {
        _worldInputHandler->_dispatchSystem = nullptr;
    }
}

void TowerScene::SetDependencies(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatch = dependencies->DispatchSystem();
    _worldInputHandler->_dispatchSystem = _dispatch;
    _victoryBannerText->SetText(dependencies->LocManager()->Localize("TOWER_COMPLETED_BANNER"));
    _progressionRewardButton->Clicked.Add({this, [this] {
                                               if (_dispatch) {
                                                   _dispatch->Dispatch(DTowerSceneProgressionChestAction{});
                                               }
                                           }});
}

float TowerScene::ClipLength() const {
    return _cameraDollyAnimation ? _cameraDollyAnimation->Length() : 0.0f;
}

void TowerScene::ScrollChanged(Vector2 position) {
    if (_cameraDollyAnimation && _camera) {
        _cameraDollyAnimation->Sample(_camera->GetSceneObject(),
                                      ClipLength() * std::clamp(position.y, 0.0f, 1.0f));
    }
}

void TowerScene::SetVerticalPosition(float position) {
    _scrollRect->SetVerticalNormalizedPosition(position);
    ScrollChanged({0.0f, position});
}

float TowerScene::ScrollPosition() const {
    return _scrollRect->VerticalNormalizedPosition();
}

void TowerScene::GoToNodeIndex(int index) {
    if (_towerNodeMarkerGoToAnimTime.empty() || ClipLength() <= 0.0f) {
        return;
    }
    const int last = static_cast<int>(_towerNodeMarkerGoToAnimTime.size()) - 1;
    SetVerticalPosition(_towerNodeMarkerGoToAnimTime[std::clamp(index, 0, last)] / ClipLength());
}

void TowerScene::GoToProgressionLootChest() {
    if (ClipLength() > 0.0f) {
        SetVerticalPosition(_progressionLootGoToAnimTime / ClipLength());
    }
}

void TowerScene::BeginIntroAnimation() {
    GoToProgressionLootChest();
    _playingIntroAnimation = true;
    _introAnimationTimer = 0.0f;
    if (_dispatch) {
        _dispatch->Dispatch(DTowerSceneIntroAnimationAction{DTowerSceneIntroAnimationAction::State::Started});
    }
}

// The markers scroll in a frame as tall as the lens's, near the top of the screen: on a screen taller than
// the lens, the camera sees more below the frame rather than above and below it, so that the floors stand
// over the tower where they stand on any other screen, and a screen's taller shape shows more ground, not the
// floors above that pass under the map's title. The frame may stand lower than the screen's top, below the
// map's title, and the picture is lowered with it.
void TowerScene::FrameToTheLens() {
    if (!_camera || !_camera->Lens.IsUsed || _camera->Lens.SensorSize.y <= 0.0f) {
        return;
    }
    const float aspect = _camera->Aspect();
    if (aspect == _framedAspect || aspect <= 0.0f) {
        return;
    }
    _framedAspect = aspect;
    const Vector2 sensor = _camera->Lens.SensorSize;
    const float sensorAspect = sensor.x / sensor.y;
    // How much of the picture's height the lens's own frame takes, once its width fills the picture.
    const float frameShare = aspect < sensorAspect ? aspect / sensorAspect : 1.0f;
    // The frame's drop below the top, as a share of the picture's height: the frame is `frameShare` of it.
    float dropShare = 0.0f;
    if (const Ref<RectTransform> frame = _scrollRect ? _scrollRect->Viewport() : nullptr;
        frame && frame->SizeDelta().y > 0.0f) {
        dropShare = std::max(-frame->AnchoredPosition().y, 0.0f) * frameShare / frame->SizeDelta().y;
    }
    _camera->Lens.Shift.y = frameShare / 2 - 0.5f + dropShare;
}

void TowerScene::TickUpdate() {
    FrameToTheLens();
    if (!_playingIntroAnimation) {
        return;
    }
    _introAnimationTimer += Chronos::DeltaTimeS();
    // From the top of the tower down to the bottom.
    const float position =
        _introAnimationDurationS > 0.0f
            ? EaseUtil::EaseInOutCubic(std::min(_introAnimationTimer, _introAnimationDurationS), 1.0f, -1.0f,
                                       _introAnimationDurationS)
            : 0.0f;
    SetVerticalPosition(position);
    if (position <= INTRO_END_POSITION) {
        _playingIntroAnimation = false;
        if (_dispatch) {
            _dispatch->Dispatch(
                DTowerSceneIntroAnimationAction{DTowerSceneIntroAnimationAction::State::Ended});
        }
    }
}

void TowerScene::SetProgressionCompleteLootState(ProgressionChestLootState state) {
    switch (state) {
        case ProgressionChestLootState::Open:
            _progressionLootAnimator->SetTrigger(OPEN_TRIGGER);
            break;
        case ProgressionChestLootState::Opening:
            _progressionLootAnimator->SetTrigger(OPENING_TRIGGER);
            break;
        case ProgressionChestLootState::Closed:
            break;
    }
}

void TowerScene::ShowVictoryBanner(bool show) {
    EngineUtil::SetActive(_victoryBanner, show);
}

Ref<RectTransform> TowerScene::ProgressionRewardPointAt() const {
    return _progressionRewardButton ? _progressionRewardButton->GetRectTransform() : nullptr;
}

}  // namespace Taviolo
