/*
 * Shows the dungeon map's doors and feeds the door animations with objects of the running screen.
 * Initialize loads the map and builds the title's fade. A pick then goes through SetSelectedDoor,
 * which must come before an animation plays, since the sequencer asks the view for that door. The
 * sequencer pairs its runtime slots with its bindings in its own Initialize and has the view fill
 * them in ApplyOverrides. The map, the title, the result label and the sequencers may be absent,
 * and the view goes on without them.
 */
#include "social/club/dungeon/club_dungeon_door_select_view.h"

#include "engine/tween/tweens.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/engine_util.h"
#include "social/club/dungeon/club_dungeon_door_select_controller.h"
#include "social/club/dungeon/club_dungeon_map_widget.h"

namespace Taviolo {

REGISTER_VIEW(ClubDungeonDoorSelectView);
REGISTER_TYPE(ClubDungeonDoorSelectViewSequencer);

namespace {
constexpr float TITLE_FADE_S = 0.25f;
}  // namespace

// --- Sequencer

void ClubDungeonDoorSelectViewSequencer::Initialize(const ActionCallback& actionPreInitializeCallback) {
    ViewSequencer::Initialize(actionPreInitializeCallback);
    const std::span bindings = Bindings();
    // A slot keeps a pointer into the storage behind Bindings(), so that storage must not be
    // reallocated while the slots are in use. A definition without a binding leaves null, which
    // ApplyOverrides skips.
    for (RuntimeBinding& slot : _runtimeBindings) {
        const auto found = std::ranges::find_if(
            bindings, [&](const auto& binding) { return binding.IsBoundTo(slot.Definition); });
        slot.Binding = found != bindings.end() ? &*found : nullptr;
    }
}

void ClubDungeonDoorSelectViewSequencer::ApplyOverrides(const Ref<AView>& view) {
    ViewSequencer::ApplyOverrides(view);
    const auto doorView = Cast<ClubDungeonDoorSelectView>(view);
    if (!doorView) {
        Log::Error(LogCategory::Ui, "Incorrect view type passed to ClubDungeonDoorSelectViewSequencer");
        return;
    }
    // A slot's position in the serialized list is its meaning: index 0 is read as Door, index 2 as
    // CenterPos. Reordering the list or the enum alone would put values into the wrong bindings.
    // An index past 4 matches no case in the view and changes nothing.
    for (size_t index = 0; index < _runtimeBindings.size(); ++index) {
        if (Tessark::Sequencer::Binding* binding = _runtimeBindings[index].Binding) {
            doorView->ApplySequencerOverrides(static_cast<RuntimeBindingType>(index), *binding);
        }
    }
}

// --- View

void ClubDungeonDoorSelectView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    const auto& fields = Fields();
    using Type = DClubDungeonDoorSelectViewAction::Type;
    fields.ContinueButton->Clicked.Add(
        {this, [this] { _dispatchSystem->Dispatch(DClubDungeonDoorSelectViewAction{Type::Continue}); }});
    // Both buttons start hidden; the sequencer gets their scene objects through its bindings, so
    // an animation can switch them on.
    fields.ContinueButton->GetSceneObject()->SetActive(false);
    fields.FullScreenInput->Clicked.Add({this, [this] {
                                             _dispatchSystem->Dispatch(
                                                 DClubDungeonDoorSelectViewAction{Type::SkipAnimation});
                                             // One tap sends one skip: the input takes itself away
                                             // until something shows it again.
                                             Fields().FullScreenInput->GetSceneObject()->SetActive(false);
                                         }});
    fields.FullScreenInput->GetSceneObject()->SetActive(false);
    if (fields.ResultLabel) {
        fields.ResultLabel->GetSceneObject()->SetActive(false);
    }
}

void ClubDungeonDoorSelectView::ViewShuttingDown() {
    // The widget lives on an object from the map registry, so it shuts down before the registry
    // unloads that asset.
    if (_mapWidget) {
        _mapWidget->Shutdown();
    }
    _mapWidget = nullptr;
    if (_mapRegistry) {
        _mapRegistry->Unload();
    }
    _mapRegistry = nullptr;
    _selectedDoor = nullptr;
    // Shutdown can come before the view has its fields, and then there are no buttons to detach
    // from.
    if (HasFields()) {
        Fields().ContinueButton->Clicked.Clear();
        Fields().FullScreenInput->Clicked.Clear();
    }
    if (_hideTitleSequence) {
        _hideTitleSequence->Kill();
    }
    _hideTitleSequence = nullptr;
    AStandardView::ViewShuttingDown();
}

void ClubDungeonDoorSelectView::Initialize(const std::vector<uint64_t>& failedDoors,
                                           const std::string& mapTemplate, Action finished) {
    _mapRegistry = WidgetDependencies()->CreateNewSingleAssetRegistry();
    // The list, the template name and the callback are captured by value, because the load may end
    // after the caller's references are gone. A failed load passes a null map on, and finished
    // still runs.
    _mapRegistry->GetAsset(mapTemplate, false,
                           {this, [this, failedDoors, mapTemplate, finished](const Ref<AssetHandle>& handle) {
                                MapLoaded(handle ? handle->GetAsset<SceneObject>() : nullptr, failedDoors,
                                          mapTemplate);
                                if (finished) {
                                    finished();
                                }
                            }});
}

void ClubDungeonDoorSelectView::MapLoaded(const Ref<SceneObject>& map,
                                          const std::vector<uint64_t>& failedDoors,
                                          const std::string& mapTemplate) {
    const auto& fields = Fields();
    if (map) {
        EngineUtil::SetParentAndResetTransform(map->GetTransform(), fields.MapParent->GetTransform());
        map->SetActive(true);
        _mapWidget = map->GetComponent<ClubDungeonMapWidget>();
        // A map without the widget is shown but counts as no map for the controller: MapWidget()
        // stays null, and the back button then leads home.
        if (_mapWidget) {
            _mapWidget->Initialize(fields.WorldCamera, DClubDungeonNodeVisuals{}, WidgetDependencies());
            _mapWidget->SetMapDoors(failedDoors);
        } else {
            LogError("Expected ClubDungeonMapWidget from " + mapTemplate + " for door select");
        }
    }
    BuildTitleTween();
}

void ClubDungeonDoorSelectView::BuildTitleTween() {
    const Ref<Label>& title = Fields().Title;
    // A second call keeps the sequence already built. Without a title it stays null, and HideTitle
    // does nothing.
    if (_hideTitleSequence || !title) {
        return;
    }
    _hideTitleSequence = Tweens::Sequence(this)->Reusable();
    // The fade of zero length puts the title at full opacity at 0 s, so a restart begins from
    // there whatever the last run left; the title is then gone at 0.25 s.
    _hideTitleSequence->Insert(0.0f, Tweens::Fade(title, 1.0f, 0.0f));
    _hideTitleSequence->Append(Tweens::Fade(title, 0.0f, TITLE_FADE_S)->SetEase(Ease::Linear));
}

void ClubDungeonDoorSelectView::SetSelectedDoor(const Ref<SceneObject>& door, int32_t doorIndex) {
    _selectedDoor = door;
    HideTitle();
    if (_mapWidget) {
        _mapWidget->HideOtherDoors(doorIndex);
    }
}

void ClubDungeonDoorSelectView::HideTitle() {
    if (_hideTitleSequence) {
        _hideTitleSequence->Restart();
    }
}

void ClubDungeonDoorSelectView::ShowResult(bool correctDoor) {
    const Ref<Label>& label = Fields().ResultLabel;
    if (!label) {
        return;
    }
    label->SetText(WidgetDependencies()->LocManager()->Localize(correctDoor ? "CLUB_DUNGEON_DOOR_RIGHT"
                                                                            : "CLUB_DUNGEON_DOOR_WRONG"));
    label->GetSceneObject()->SetActive(true);
}

void ClubDungeonDoorSelectView::ApplySequencerOverrides(
    ClubDungeonDoorSelectViewSequencer::RuntimeBindingType type, Tessark::Sequencer::Binding& binding) {
    using Type = ClubDungeonDoorSelectViewSequencer::RuntimeBindingType;
    const auto& fields = Fields();
    switch (type) {
        case Type::Door:
            binding.ObjectValue = _selectedDoor;
            break;
        case Type::DoorOriginalPos:
            // With no door picked, the binding keeps the vector it had, while the Door case above
            // writes null.
            if (_selectedDoor) {
                binding.Vector3Value = _selectedDoor->GetTransform()->Position();
            }
            break;
        case Type::CenterPos:
            binding.Vector3Value = fields.CenterPos->Position();
            break;
        case Type::ContinueButton:
            binding.ObjectValue = fields.ContinueButton->GetSceneObject();
            break;
        case Type::FullscreenInput:
            binding.ObjectValue = fields.FullScreenInput->GetSceneObject();
            break;
    }
}

// Null both before the view's fields exist and when the optional sequencer is not set; the
// controller's PlayDoorVisual answers null by returning to the dungeon.
Ref<ClubDungeonDoorSelectViewSequencer> ClubDungeonDoorSelectView::TrySequencer() const {
    return HasFields() ? Fields().TrySequencer : nullptr;
}

Ref<ClubDungeonDoorSelectViewSequencer> ClubDungeonDoorSelectView::SuccessSequencer() const {
    return HasFields() ? Fields().SuccessSequencer : nullptr;
}

Ref<ClubDungeonDoorSelectViewSequencer> ClubDungeonDoorSelectView::FailSequencer() const {
    return HasFields() ? Fields().FailSequencer : nullptr;
}

}  // namespace Taviolo
