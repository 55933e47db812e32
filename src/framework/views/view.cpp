/*
 * Carries a view from the loading of its template to its shutdown. Initialize requests the asset;
 * when it arrives, TakeTemplate adopts the instance and SetUp prepares canvas, fonts, labels and
 * audio events before the view is announced as shown. Until then _component is null, which many
 * methods check before they touch the scene object. Showing, hiding, the back button and audio
 * leave here as actions through the dispatch system.
 */
#include "framework/views/view.h"

#include <atomic>

#include "engine/core/lists.h"
#include "engine/core/reflection.h"
#include "engine/core/strings.h"
#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "framework/assets/asset_registry.h"
#include "framework/audio/audio_actions.h"
#include "framework/fonts/font_manager.h"
#include "framework/fonts/text_render_extensions.h"
#include "framework/util/engine_util.h"
#include "framework/views/point_at_field.h"
#include "framework/views/view_census.h"

namespace Tessark::UI {
namespace {

/// The app's, or the preview tool's. Feature scenes come and go, and would take their views with them.
Ref<Scene> FindMainScene() {
    // Tried in this order; a scene that is found but not yet loaded is passed over.
    for (const char* name : {"main", "vossel_main"}) {
        if (const Ref<Scene> scene = Scene::Find(name); scene && scene->IsLoaded()) {
            return scene;
        }
    }
    return nullptr;
}

// Raised by TakeTemplate once an instance has arrived, so a failed load does not count.
std::atomic<uint64_t> s_viewsBuilt = 0;

}  // namespace

uint64_t ViewCensus::Built() {
    return s_viewsBuilt.load();
}

void ViewCensus::NoteBuilt() {
    ++s_viewsBuilt;
}

Ref<SceneObject> AView::GetSceneObject() const {
    return _component ? _component->GetSceneObject() : nullptr;
}

bool AView::IsShowing() const {
    return _component && GetSceneObject()->IsActiveInHierarchy();
}

void AView::Show(bool show) {
    // A call for the state that the view is already in sends no action.
    if (IsShowing() == show) {
        return;
    }
    GetSceneObject()->SetActive(show);
    if (show) {
        ViewShown();
    } else {
        ViewHidden();
    }
}

bool AView::HandleBackButton() {
    // The qualified call uses this class's own test, even if a subclass were to answer IsShowing
    // differently.
    if (!AView::IsShowing() || !WillHandleBackButton()) {
        return false;
    }
    ProcessBackButton();
    return true;
}

Ref<RectTransform> AView::GetPointAtObject(std::string_view pointAtId) {
    if (pointAtId.empty()) {
        return nullptr;
    }
    // A field of that name on the component wins. GetDynamicPointAtObject is asked only when there
    // is none or it holds no control, and PointAtObjectTriggered runs only for a target that was
    // found.
    Ref<RectTransform> target = _component ? PointAtField(*_component, pointAtId) : nullptr;
    if (!target) {
        target = GetDynamicPointAtObject(pointAtId);
    }
    if (target) {
        PointAtObjectTriggered(target);
    }
    return target;
}

Ref<Camera> AView::GetPointAtObjectWorldCamera(std::string_view pointAtId) {
    return GetDynamicPointAtObjectWorldCamera(pointAtId);
}

Ref<RectTransform> AView::GetDynamicPointAtObject(std::string_view) {
    return nullptr;
}

Ref<Camera> AView::GetDynamicPointAtObjectWorldCamera(std::string_view) {
    return nullptr;
}

void AView::DispatchAudioPlay(const Ref<Audio::AudioClipGroup>& group) {
    _dispatchSystem->Dispatch(DAudioEventPlayAction{group});
}

void AView::DispatchAudioStop(const Ref<Audio::AudioClipGroup>& group) {
    _dispatchSystem->Dispatch(DAudioEventStopAction{group});
}

void AView::DispatchMusicPlay(const Ref<Audio::AudioClipGroup>& group) {
    _dispatchSystem->Dispatch(DAudioMusicEventPlayAction{group});
}

void AView::SetMainCanvasDepth() {
    if (IgnoreDepthSorting() || !_component || !Fields().MainCanvas) {
        return;
    }
    Canvas& canvas = *Fields().MainCanvas;
    canvas.SetSortingOrder(_sortingOrder);
    canvas.SetSortingLayer(Depth() == ViewDepth::Backdrop ? BACKDROP_SORTING_LAYER : DEFAULT_SORTING_LAYER);
    if (MainCanvasRenderMode() != RenderMode::ScreenSpaceCamera) {
        return;
    }
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    // A camera that the canvas already has is kept.
    if (!canvas.WorldCamera()) {
        canvas.SetWorldCamera(Camera::Main());
    }
    if (const Ref<Camera> camera = canvas.WorldCamera()) {
        // A higher _zDepth brings the canvas nearer to the camera, and the + 1 keeps depth 0 in
        // front of the far plane. With a far clip of 1000 and a separation of 10, say, a _zDepth
        // of 2 would give 970.
        canvas.SetPlaneDistance(camera->FarClip -
                                static_cast<float>(_zDepth + 1) * SCREEN_SPACE_Z_SEPARATION);
    }
}

void AView::InjectBundledFallbackFont() {
    if (!_component || Fields().FontsForBundledFallbackInjection.empty()) {
        return;
    }
    const Ref<Font> primary = _fontManager->GetPrimaryFontAsset();
    // Inactive labels are included, since they may be shown later. Labels whose font is not listed
    // keep it.
    for (const Ref<Label>& label : _component->GetComponentsInChildren<Label>(Search::IncludeInactive)) {
        if (Lists::Contains(Fields().FontsForBundledFallbackInjection, label->GetFont())) {
            TextRenderExtensions::SwapFont(label, primary);
        }
    }
}

void AView::ViewShown() {
    _dispatchSystem->Dispatch(DViewShownAction{this});
}

void AView::ViewHidden() {
    _dispatchSystem->Dispatch(DViewHiddenAction{this});
}

void AView::ProcessBackButton() {
    _dispatchSystem->Dispatch(DViewAction{DViewAction::Type::Back, this});
}

void AView::Initialize(bool startActive, Action success, Action failure) {
    const auto finish = [this, startActive, success, failure](const Ref<AssetHandle>& handle) {
        // With no handle, no instance or no AViewComponent on it, _component stays null, SetUp is
        // skipped and failure runs.
        TakeTemplate(handle ? handle->GetAsset<SceneObject>() : nullptr);
        // A view that throws as it is set up has failed too; otherwise input would stay blocked for good.
        const bool isReady = _component && Guarded([&] { SetUp(startActive); }, TypeName());
        (isReady ? success : failure)();
    };
    const std::string name = TemplateName();
    // The bundle is named after the template in lower case: a template ShopView is asked for as
    // the prefix followed by shopview/ShopView.
    _assetRegistry->GetAsset(Format("{0}{1}/{2}", VIEW_BUNDLE_PREFIX, Strings::ToLower(name), name), false,
                             {Weak{this}, finish});
}

void AView::TakeTemplate(const Ref<SceneObject>& instance) {
    if (!instance) {
        return;
    }
    ViewCensus::NoteBuilt();
    _component = instance->GetComponent<AViewComponent>();
    instance->InjectFrom(Scope());
    if (const Ref<Scene> scene = FindMainScene()) {
        scene->Add(instance);
    } else {
        // The view still comes up without a main scene; its instance just stays in the scene where
        // it was made.
        Log::Warning(LogCategory::Ui, "Could not move view sceneobjects to main scene");
    }
}

void AView::SetUp(bool startActive) {
    _widgetDependencyContainer = New<WidgetDependencyContainer>(&Scope(), _dispatchSystem, _lm);
    // Has to come before SetMainCanvasDepth, which does nothing without a main canvas.
    if (!Fields().MainCanvas) {
        Fields().MainCanvas = _component->GetComponentInChildren<Canvas>(Search::IncludeInactive);
    }
    SetMainCanvasDepth();
    InjectBundledFallbackFont();
    LocalizeLabels();
    _component->PlayAudioEvent.Add({this, &AView::DispatchAudioPlay});
    _component->StopAudioEvent.Add({this, &AView::DispatchAudioStop});
    _component->PlayAudioMusicEvent.Add({this, &AView::DispatchMusicPlay});
    if (Fields().MainCanvas) {
        EngineUtil::ForceCanvasScale(Fields().MainCanvas);
    }

    // Runs once labels, fonts and canvas scale are in place, and before the shown action, so
    // whoever receives that action meets a view that is fully set up.
    ViewAssetLoaded();
    // Set directly and not through Show, which would return early for an instance that is already
    // active and never announce it.
    GetSceneObject()->SetActive(startActive);
    if (startActive) {
        ViewShown();
    }
}

void AView::LocalizeLabels() {
    for (const Ref<Label>& label : _component->GetComponentsInChildren<Label>(Search::IncludeInactive)) {
        label->LocalizeKey(*_lm);
    }
    // Comes after the labels' own keys, so an entry here has the last word on its label. An
    // incomplete entry is logged and skipped.
    for (const auto& entry : Fields().AutoLocalizedFields) {
        if (entry.Label && !entry.LocKey.empty()) {
            entry.Label->SetText(_lm->Localize(entry.LocKey));
            continue;
        }
        LogWarning("Invalid AutoLocalizedLabel for {0} , label={1} , locKey={2}", TemplateName(),
                   entry.Label ? entry.Label->Name() : "null", entry.LocKey.empty() ? "null" : entry.LocKey);
    }
}

void AView::Shutdown() {
    if (_component) {
        // Undoes the three subscriptions made in SetUp.
        _component->PlayAudioEvent.RemoveAllOf(this);
        _component->StopAudioEvent.RemoveAllOf(this);
        _component->PlayAudioMusicEvent.RemoveAllOf(this);
        // Guarded, so that a view that throws here still has its assets unloaded and still
        // expires.
        Guarded([this] { ViewShuttingDown(); }, TypeName());
    }
    _assetRegistry->Unload();
    // Expiry waits for the end of the frame, so the view outlasts the calls that are still under
    // way when it is shut down.
    Runtime::On(FramePhase::EndOfFrame).Add({this, [this] { Expire(); }});
}

}  // namespace Tessark::UI
