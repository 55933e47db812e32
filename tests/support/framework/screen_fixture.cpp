#include "support/framework/screen_fixture.h"

#include <set>

#include "engine/core/strings.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "framework/assets/asset_loader.h"
#include "framework/assets/asset_manager.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/device/haptic_controller.h"
#include "framework/dialogs/i_system_dialog_manager.h"
#include "framework/input/input_system.h"
#include "framework/input/ui_input_react_controller.h"
#include "framework/popups/i_contextual_message_controller.h"
#include "framework/prefs/account_prefs.h"
#include "framework/screens_installer.h"
#include "framework/states/game_state_machine.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "framework/states/game_state_roles.h"
#include "framework/time/procrastinator.h"
#include "support/engine/test_content.h"

namespace Tessark {

/// Serves the test's templates and scenes a frame after they were asked for.
class TestAssetLoader final : public AAssetLoader {
public:
    Ref<IAsyncRequest> LoadAssetAsync(std::string_view assetId, bool, AssetLoaded finished) override {
        return _requests.emplace_back(New<Request>(AssetId{std::string(assetId)}, std::move(finished)));
    }

    void UnloadAsset(const Ref<AssetHandle>& handle) override { AssetHandle::Factory::Destroy(*handle); }

    void TickUpdate() override {
        // The whole queue is taken out first, because a finished load may ask for another and held
        // ones are put back: both go into the fresh queue and wait for the next tick, and the
        // vector being walked is not altered.
        for (const Ref<Request>& request : std::exchange(_requests, {})) {
            if (request->IsDone()) {
                continue;
            }
            // Checked again on each tick, so a request made before its id was held waits as well,
            // and one let go is served on the next tick.
            if (Held.contains(request->Id.ToString())) {
                _requests.push_back(request);
                continue;
            }
            request->Finished.CallOnce(Load(request->Id));
        }
    }

    std::map<std::string, Ref<Object>> Templates;
    /// Loads of these ids wait until they are let go.
    std::set<std::string> Held;
    std::map<std::string, Callback<void(Scene&)>> Scenes;

private:
    struct Request final : Object, IAsyncRequest {
        Request(AssetId id, AssetLoaded finished) : Id(std::move(id)), Finished(std::move(finished)) {}

        bool IsDone() const override { return !Finished; }
        // The callback is cleared first, so the request already counts as done when `aborted`
        // runs, and the next tick drops it without loading.
        void Abort(Action aborted) override {
            Finished = nullptr;
            aborted();
        }

        AssetId Id;
        AssetLoaded Finished;
    };

    // An id with a scene filler is served as a scene, ahead of any template under the same id.
    // Each load creates a new scene and fills it afresh.
    Ref<AssetHandle> Load(const AssetId& id) {
        if (const auto fill = Lists::ValueOr(Scenes, id.ToString())) {
            const Ref<Scene> scene = Scene::Create(id.ToString());
            fill(*scene);
            return AssetHandle::Factory::CreateScene(id, scene);
        }
        return AssetHandle::Factory::CreateAsset(id, Lists::ValueOr(Templates, id.ToString()), false);
    }

    std::vector<Ref<Request>> _requests;
};

/// Has its manifest, and nothing to download.
class IdleDownloader final : public Object, public IAssetDownloader {
public:
    bool IsManifestLoaded() const override { return true; }
    const std::string& DownloadedManifestVersion() const override { return _version; }
    void Initialize() override {}
    void Shutdown() override {}
    void TickUpdate() override {}
    void LoadManifest(const std::string&, const std::string&, ManifestLoaded finished) override {
        finished(true);
    }
    void LoadManifest(const std::string&, ManifestLoaded finished) override { finished(true); }
    void StartBackgroundDownloads() override {}
    void StopBackgroundDownloads() override {}
    void TryShowLargeDownloadPrompt(Action finished) override { finished(); }
    bool NeedsToDownloadTutorialAssets() const override { return false; }
    uint64_t GetTutorialAssetsDownloadSizeBytes() const override { return {}; }
    void StartTutorialAssetsDownloads() override {}

private:
    std::string _version = "test";
};

/// Stands in for all that the framework asks of the game.
class TestApp final : public Object,
                      public IFeatureLockController,
                      public IContextualMessageController,
                      public ISystemDialogManager,
                      public ILocalizationService {
public:
    // Types are open unless the test lists them in `LockedTypes`; the overload for game data
    // features has no such list.
    bool IsUnlocked(Type type, bool) override { return !Lists::Contains(Answers.LockedTypes, type); }
    bool IsUnlocked(Gamedata::LockableFeature, bool) override { return true; }
    bool IsCurrentMessageShowing() const override { return Answers.IsMessageShowing; }
    // Nothing in this class closes the dialog: the flag stays set until the test clears it through
    // `App()`.
    void Show(const Ref<DialogContext>& dialog) override {
        Answers.IsDialogShowing = true;
        Answers.Dialog = dialog;
    }
    bool IsAnyDialogShowing() const override { return Answers.IsDialogShowing; }

    // Answers before it returns, with the same table for every language, and never calls the
    // failure action.
    void GetLocalization(GameLanguage, const std::string&, const std::string&, TextLoaded finished,
                         Action) override {
        finished(Texts);
    }
    void GetFallback(GameLanguage, TextLoaded finished) override { finished(Texts); }

    ScreenFixture::Answers Answers;
    std::string Texts;
};

// An object named "EventSystem" must already exist, as it is found and destroyed without a check.
// Services are bound before any is fetched, and the tick is hooked last, so that no frame runs on
// services that are not yet initialized.
ScreenFixture::ScreenFixture() {
    SceneObject::Find("EventSystem")->DestroyNow();
    const Ref<SceneObject> camera = Scene::Create("main")->CreateObject("Main Camera");
    camera->SetTag(Camera::MAIN_TAG);
    camera->AddComponent<Camera>();

    Testing::UseTheme();
    BindServices();
    Get<InputSystem>()->Initialize();
    Get<UiInputReactController>()->Initialize();
    Get<UI::ViewController>()->Initialize(_container);
    Get<GameStateMachine>()->Initialize();
    Get<GameStateMachineNavigationTracker>()->Initialize();
    Runtime::On(FramePhase::Update).Add({Unowned, [this] { Tick(); }});
}

// The order matters: after the state machine shuts down, one more frame runs with the tick still
// hooked, so that the services can act on it. The hook holds `this` and fetches services from the
// container, so it is cleared before the container is disposed.
ScreenFixture::~ScreenFixture() {
    EXPECT_THAT(_errors, testing::IsEmpty());
    Get<GameStateMachine>()->Shutdown();
    Step();
    Runtime::On(FramePhase::Update).Clear();
    Get<DispatchSystem>()->Shutdown();
    _container->Dispose();
}

void ScreenFixture::BindServices() {
    _container->MakeDefault();
    // Bound under its own type as well as the interfaces, so that the fixture can reach its
    // answers and texts.
    _container->Bind<TestApp>()
        .AlsoAs<IFeatureLockController, IContextualMessageController, ISystemDialogManager,
                ILocalizationService>();
    _container->Bind<TestAssetLoader>().AlsoAs<AAssetLoader>();
    _container->Bind<IAssetDownloader, IdleDownloader>();
    _container->Bind<AssetManager>();
    _container->Bind<AssetRegistry>().Transient();
    _container->Bind<SingleAssetRegistry>().Transient();
    _container->Bind<AccountPrefs>();
    _container->Bind<DispatchSystem>();
    _container->Bind<Procrastinator>();
    _container->Bind<LocalizationManager>();
    _container->Bind<IHapticController, NoopHapticController>();
    _container->Bind<GameStateMachine>();
    _container->Bind<GameStateRoles>();
    InstallViews(*_container);
    InstallScreens(*_container);
}

// The loader ticks ahead of the asset manager and the view controller, so both see a finished load
// in the same frame. A load asked for during the view controller's tick is served in the next
// frame.
void ScreenFixture::Tick() {
    Get<UiInputReactController>()->TickUpdate();
    Get<GameStateMachine>()->TickUpdate();
    Get<Procrastinator>()->TickUpdate();
    Get<TestAssetLoader>()->TickUpdate();
    Get<AssetManager>()->TickUpdate();
    Get<UI::ViewController>()->TickUpdate();
}

void ScreenFixture::AddViewTemplate(const std::string& viewName, const std::string& xml) {
    // Only the bundle part is lowered: "ShopView" is stored under the prefix, then
    // "shopview/ShopView". A lookup with other casing would miss it.
    const std::string bundleName = std::string(UI::AView::VIEW_BUNDLE_PREFIX) + Strings::ToLower(viewName);
    Get<TestAssetLoader>()->Templates[bundleName + "/" + viewName] = Testing::LoadTemplate(xml);
}

void ScreenFixture::AddAsset(const std::string& assetId, const Ref<Object>& asset) {
    Get<TestAssetLoader>()->Templates[assetId] = asset;
}

void ScreenFixture::HoldAsset(const std::string& assetId, bool held) {
    if (held) {
        Get<TestAssetLoader>()->Held.insert(assetId);
    } else {
        Get<TestAssetLoader>()->Held.erase(assetId);
    }
}

void ScreenFixture::AddScene(const std::string& assetId, Callback<void(Scene&)> fill) {
    Get<TestAssetLoader>()->Scenes[assetId] = std::move(fill);
}

void ScreenFixture::SetTexts(const std::string& table) {
    Get<TestApp>()->Texts = table;
    Get<LocalizationManager>()->Initialize(nullptr);
}

Ref<UI::WidgetDependencyContainer> ScreenFixture::Dependencies() const {
    return New<UI::WidgetDependencyContainer>(_container, Get<DispatchSystem>(), Get<LocalizationManager>());
}

// A reference to the live answers, so a change made through it holds from the framework's next
// question on.
ScreenFixture::Answers& ScreenFixture::App() const {
    return Get<TestApp>()->Answers;
}

void ScreenFixture::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        _runtime.Step();
    }
}

// Rounded to whole frames: at a rate of 60, 0.5 seconds would be 30 frames, and less than half a
// frame steps none.
void ScreenFixture::Wait(float seconds) {
    Step(Math::RoundToInt(seconds * Runtime::DEFAULT_FRAME_RATE));
}

// Must come before the claims that a test wants to judge, as they are counted from these two
// recordings.
void ScreenFixture::RecordScrimClaims() {
    _scrimTakes = Record<DTakeScrimAction>();
    _scrimReleases = Record<DReleaseScrimAction>();
}

// The holders that took the scrim, less those that released it: with takes by 7 and 9 and a
// release by 7, only 9 stands. Without recordings the test fails here, rather than pass on an
// empty list.
std::vector<uint64_t> ScreenFixture::StandingScrimClaims() const {
    if (!_scrimTakes) {
        ADD_FAILURE() << "The claims on the scrim are not recorded";
        return {};
    }
    std::vector<uint64_t> standing = Lists::Transform(_scrimTakes->Actions, &DTakeScrimAction::Holder);
    for (const DReleaseScrimAction& release : _scrimReleases->Actions) {
        Lists::Remove(standing, release.Holder);
    }
    return standing;
}

}  // namespace Tessark
