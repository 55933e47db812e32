/*
 * Implements two widgets that keep their place on screen over a point of the scene. A podium place
 * takes its marker and player data, loads the unit's model, sets it on the marker and plays its
 * idle sequence, then projects the marker to the screen on each late update. Initialize has to run
 * before SetData, and the marker must be set before the model arrives, or the model is not placed.
 * A chest slot plays the chest's opening on a tap and reports it after a fixed delay.
 */
#include "events/arena/celebration/lta_pvp_celebration_slots.h"

#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/text/literal_text.h"
#include "engine/tween/tweens.h"
#include "events/arena/model/lta_actions.h"
#include "framework/assets/asset_handle.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "home/widgets/player_avatar.h"
#include "units/presentation/unit_visual_sequencer_factory.h"

namespace Taviolo {

REGISTER_TYPE(LtaPvpRankUnitSlot);
REGISTER_TYPE(LtaPvpChestSlot);

// --- Podium place

void LtaPvpRankUnitSlot::Initialize(const Ref<WidgetDependencyContainer>& dependencies, Action finished) {
    _unitVisualSequencerFactory = dependencies->Resolve<UnitVisualSequencerFactory>();
    // The registry belongs to this place alone, so a unit loaded for another place does not
    // destroy the model standing here.
    _unitTemplateAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _profileImageRegistry = dependencies->CreateNewSingleAssetRegistry();
    _gamedataDc = dependencies->Resolve<GamedataDomainController>();
    _dispatch = dependencies->DispatchSystem();
    // Shutdown removes this handler again with RemoveAllOf.
    _playerProfileButton->Clicked.Add({this, &LtaPvpRankUnitSlot::ProfileClicked});
    _playerAvatar->Initialize(dependencies);
    // Last: with no sequence to load the factory is ready at once, and the place must be whole by then.
    _unitVisualSequencerFactory->Initialize(std::move(finished), dependencies->DiContainer(),
                                            {UnitVisualSequencerType::SquadSelect});
}

void LtaPvpRankUnitSlot::SetRankMarker(const LtaSquadSelectScene::PvpRankMarker& rankMarker) {
    // Only the marker's root is kept. While it is null, UnitLoaded places no model and
    // OnLateUpdate leaves the widget where it is.
    _worldUnitSlotRoot = rankMarker.Root;
}

void LtaPvpRankUnitSlot::SetRankLabel(const std::string& rankLabel) {
    _rankLabel->SetText(rankLabel);
}

void LtaPvpRankUnitSlot::SetData(const Ref<Camera>& sceneCamera,
                                 const Serverproto::PlayerProfileSimple& playerProfile,
                                 uint64_t unitDefinitionId, uint64_t displayUnitSkinItemId, Action finished) {
    _sceneCamera = sceneCamera;
    _playerProfileId = playerProfile.id();
    // A place without a player has no profile to open.
    _playerProfileButton->SetEnabled(!_playerProfileId.empty());
    // A unit that the game data lacks leaves the one shown before.
    if (const Gamedata::Unit* unit = _gamedataDc->GetUnitDefinition(unitDefinitionId)) {
        _unit = unit;
    }
    _displayUnitSkinItemId = displayUnitSkinItemId;
    _playerNameLabel->SetText(LiteralText(playerProfile.username()));
    _clubNameLabel->SetText(LiteralText(playerProfile.club_name()));
    _playerAvatar->SetData(playerProfile);
    // The old sequence goes first, because the load below destroys the model it plays on.
    UnitVisualSequencer::Remove(_idleSequencer);
    // This path still goes through UnitLoaded, with a null model, so that `finished` is reported
    // to a caller that waits for it.
    if (_unit == nullptr) {
        // No unit has been known on this place yet, so there is no model to stand on it.
        UnitLoaded(nullptr, finished);
        return;
    }
    const std::string assetId(GamedataExtensions::GetTemplateSafe(_unit, _displayUnitSkinItemId));
    // A null handle becomes a null model: no unit is placed, but `finished` still runs.
    _unitTemplateAssetRegistry->GetAsset(
        assetId, false, {this, [this, finished](const Ref<AssetHandle>& handle) {
                             UnitLoaded(handle ? handle->GetAsset<SceneObject>() : nullptr, finished);
                         }});
}

void LtaPvpRankUnitSlot::UnitLoaded(const Ref<SceneObject>& model, const Action& finished) {
    // Either one missing skips the placement only; the report at the end is made in both cases.
    if (model && _worldUnitSlotRoot) {
        // The registry owns the model, and destroys it with the next load or unload.
        const Ref<Transform> transform = model->GetTransform();
        transform->SetParent(_worldUnitSlotRoot->GetTransform(), Keep::Local);
        // The reset puts a model without an offset component exactly on the marker. An offset then
        // replaces these values and is not added to them: an offset scale of 2 gives a local scale
        // of 2.
        transform->SetLocalPosition({0, 0, 0});
        transform->SetLocalRotation(Quaternion::Identity());
        transform->SetLocalScale({1, 1, 1});
        if (const Ref<SquadSelectModelTransformOffset> offset =
                model->GetComponent<SquadSelectModelTransformOffset>()) {
            transform->SetLocalPosition(offset->Position);
            transform->SetLocalRotation(Quaternion::Euler(offset->Rotation));
            transform->SetLocalScale(offset->Scale);
        }
        _idleSequencer = _unitVisualSequencerFactory->InstantiateVisualSequencer(
            UnitVisualSequencerType::SquadSelect, transform);
        if (_idleSequencer) {
            _idleSequencer->Play(model);
        }
    }
    if (finished) {
        finished();
    }
}

void LtaPvpRankUnitSlot::ProfileClicked() {
    // Also covers a tap before SetData has given this place a player, when the button has not been
    // disabled yet.
    if (_playerProfileId.empty()) {
        return;
    }
    DLtaCelebrateEventViewAction action{DLtaCelebrateEventViewAction::Type::PlayerProfileClicked};
    action.ProfilePlayerId = _playerProfileId;
    _dispatch->Dispatch(action);
}

void LtaPvpRankUnitSlot::OnLateUpdate() {
    if (_idleSequencer) {
        // The sequence advances only when it is ticked, so it gets the frame's time here.
        _idleSequencer->TickUpdate(Time::DeltaS());
    }
    if (_worldUnitSlotRoot && _sceneCamera) {
        // Projected anew on each late update, so the widget follows a moving camera or marker.
        // Only x and y are used: a point at (640, 360, 12) puts the widget at (640, 360, 0).
        const Vector3 screen =
            _sceneCamera->WorldToScreenPoint(_worldUnitSlotRoot->GetTransform()->Position());
        GetTransform()->SetPosition({screen.x, screen.y, 0});
    }
}

void LtaPvpRankUnitSlot::Shutdown() {
    // Removed before the registry unloads the model that the sequence plays on. The null checks
    // below cover a place that was never initialized.
    UnitVisualSequencer::Remove(_idleSequencer);
    if (_profileImageRegistry) {
        _profileImageRegistry->Unload();
        _profileImageRegistry = nullptr;
    }
    if (_unitTemplateAssetRegistry) {
        _unitTemplateAssetRegistry->Unload();
    }
    if (_unitVisualSequencerFactory) {
        _unitVisualSequencerFactory->Shutdown();
    }
    if (_playerProfileButton) {
        _playerProfileButton->Clicked.RemoveAllOf(this);
    }
    if (_playerAvatar) {
        _playerAvatar->Shutdown();
    }
    // Without the root and the camera, a later OnLateUpdate no longer moves the widget.
    _worldUnitSlotRoot = nullptr;
    _sceneCamera = nullptr;
}

// --- Reward chest

void LtaPvpChestSlot::SetData(bool alreadyOpened, Action openedFinish, const std::string& name,
                              const std::optional<LtaSquadSelectScene::PvpChest>& chest,
                              const Ref<Camera>& sceneCamera) {
    _sceneCamera = sceneCamera;
    _rectTransform = GetSceneObject()->GetComponent<RectTransform>();
    _chest = chest;
    _openFinished = std::move(openedFinish);
    _label->SetText(name);
    // SetData may run more than once. Dropping the earlier handler leaves one at most, and none on
    // an opened chest.
    _button->Clicked.RemoveAllOf(this);
    _isOpening = false;
    // The opened chest shows the animation's end and takes no taps: a tap on it would do nothing.
    _button->SetEnabled(!alreadyOpened);
    if (alreadyOpened) {
        if (_chest && _chest->Director) {
            // Playing from the end shows the final pose without repeating the opening: a director
            // of 3 seconds starts at 3.
            _chest->Director->SetTimeS(_chest->Director->Duration());
            _chest->Director->Play();
        }
        if (_chest && _chest->OpenVfxRoot) {
            _chest->OpenVfxRoot->SetActive(false);
        }
        return;
    }
    _button->Clicked.Add({this, &LtaPvpChestSlot::Open});
}

void LtaPvpChestSlot::Open() {
    // A second tap while the chest opens would report it, and so claim it, twice.
    if (_isOpening) {
        return;
    }
    _isOpening = true;
    // Nothing more follows a tap while it opens.
    _button->SetEnabled(false);
    if (_chest && _chest->OpenVfxRoot) {
        _chest->OpenVfxRoot->SetActive(true);
    }
    if (_chest && _chest->Director) {
        // Rewound first, so a second try after a failed claim plays the opening from its start.
        _chest->Director->SetTimeS(0);
        _chest->Director->Play();
    }
    // The report depends on this delay and not on the length of the director: with 1.0, a tap at 5
    // s is reported at about 6 s, even if the animation is still running.
    Tweens::After(this, OPEN_REPORT_DELAY_S, {this, [this] {
                                                  // A claim that fails may be tried again.
                                                  _isOpening = false;
                                                  _button->SetEnabled(true);
                                                  // Called after the flag and the button are restored,
                                                  // so a callback that changes the slot has the last
                                                  // word. In the reverse order, a button it disabled
                                                  // would be enabled again.
                                                  if (_openFinished) {
                                                      _openFinished();
                                                  }
                                              }});
}

void LtaPvpChestSlot::OnLateUpdate() {
    // With the chest or the camera missing there is nothing to follow, and the slot stays where it
    // is.
    if (!_chest || !_chest->Root || !_sceneCamera || !_rectTransform) {
        return;
    }
    const Vector3 screen = _sceneCamera->WorldToScreenPoint(_chest->Root->Position());
    const Vector3 own = _rectTransform->Position();
    // Only x follows the chest, while height and depth stay as laid out: a chest at screen (500,
    // 300, 8) and a slot at (0, 120, 0) give (500, 120, 0).
    _rectTransform->SetPosition({screen.x, own.y, own.z});
}

void LtaPvpChestSlot::Shutdown() {
    // Without a chest, OnLateUpdate returns early and the slot stops following the scene.
    _chest.reset();
    if (_button) {
        _button->Clicked.RemoveAllOf(this);
    }
}

}  // namespace Taviolo
