#include <mutex>

#include "engine/assets/bundle_archive.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/assets/text_asset.h"
#include "engine/core/encoding.h"
#include "engine/core/files.h"
#include "engine/core/stepped_clock.h"
#include "engine/device/application.h"
#include "engine/di/container.h"
#include "engine/net/loopback_server.h"
#include "engine/scene/runtime.h"
#include "framework/assets/asset_handle.h"
#include "framework/assets/asset_loader.h"
#include "framework/assets/asset_manager.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/assets_installer.h"
#include "framework/bundles/bundle_manager.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/http/http_service.h"
#include "framework/states/game_state_actions.h"
#include "framework/time/procrastinator.h"

namespace Tessark {
namespace {

using testing::ElementsAre;

struct Witness final : Object, Handles<DFatalAction, DTutorialAssetsDownloadCompletedAction> {
    void HandleDispatchAction(DFatalAction action) override { fatalReasons.push_back(action.Reason); }
    void HandleDispatchAction(DTutorialAssetsDownloadCompletedAction) override { ++tutorialCompletions; }

    std::vector<DFatalAction::ReasonType> fatalReasons;
    int tutorialCompletions = 0;
};

/// The asset system over a content server with the bundles "hero", which needs "shared", and "intro".
class AssetSystem : public testing::Test {
protected:
    AssetSystem() {
        Application::Profile().Reachability = NetworkReachability::LocalArea;
        Publish();
        Start();
    }

    void TearDown() override { Stop(); }

    void Publish(uint32_t crcDamage = 0) {
        const std::scoped_lock lock(_mutex);
        const auto manifest = New<BundleManifest>();
        AssetBundleMetadata::Builder metadata;
        for (const std::string name : {"hero", "shared", "intro"}) {
            const std::string& bytes = _files[name] =
                BundleArchive{name, {{"Note.txt", "from " + name}}}.Pack();
            manifest->Add(name, ContentHash::Of(bytes), std::vector<std::string>(name == "hero", "shared"));
            metadata.AddBundleInfo(name, bytes.size(), Encoding::Crc32(bytes) ^ crcDamage, name == "shared",
                                   name == "intro");
        }
        _files["manifest"] =
            BundleArchive{"manifest", {{std::string(BundleManifest::FILE_NAME), manifest->ToJson()}}}.Pack();
        _files["metadata"] = metadata.Metadata()->SerializeAsString();
    }

    void Start() {
        app = New<Container>();
        app->Bind<DispatchSystem>();
        app->Bind<HttpService>();
        app->Bind<Procrastinator>();
        InstallAssets(*app);
        app->Resolve<DispatchSystem>()->Register(witness.Get());
        app->Resolve<AssetManager>()->Initialize();
    }

    void Stop() {
        app->Resolve<AssetManager>()->Shutdown();
        app->Dispose();
        _runtime.Step();
    }

    void Run(int frames = 20) {
        for (int frame = 0; frame < frames; ++frame) {
            _clock.WaitUntilIdle();
            _runtime.Step(0.1f);
            app->Resolve<Procrastinator>()->TickUpdate();
            app->Resolve<BundleManager>()->TickUpdate();
            app->Resolve<AAssetLoader>()->TickUpdate();
            app->Resolve<AssetManager>()->TickUpdate();
            app->Resolve<IAssetDownloader>()->TickUpdate();
        }
    }

    bool LoadManifest(const std::string& version = "v1") {
        bool success = false;
        app->Resolve<AssetManager>()->LoadManifest(_server.Url(), version,
                                                   {Unowned, [&](bool ok) { success = ok; }});
        Run();
        TakeRequests();
        return success;
    }

    std::string LoadNote(const Ref<SingleAssetRegistry>& registry, const std::string& bundle) {
        registry->GetAsset(bundle + "/Note", false, nullptr);
        Run();
        const Ref<TextAsset> note = registry->GetLoadedAsset<TextAsset>();
        return note ? note->Text() : "none";
    }

    std::vector<std::string> TakeRequests() {
        const std::scoped_lock lock(_mutex);
        return std::exchange(_requests, {});
    }

private:
    HttpResponse Serve(const HttpRequest& request) {
        const std::scoped_lock lock(_mutex);
        const std::string& name = _requests.emplace_back(request.Url.substr(request.Url.rfind('/') + 1));
        if (request.Url.find("/assets/v1-Android/") == std::string::npos) {
            return {.Status = 404};
        }
        return {.Status = HttpStatus::OK, .Body = _files[name]};
    }

    SteppedClock _clock;
    Runtime _runtime;
    std::mutex _mutex;
    std::map<std::string, std::string> _files;
    std::vector<std::string> _requests;
    LoopbackServer _server{
        {.request = [this](const HttpRequest& request, const LoopbackServer::Respond& respond) {
            respond(Serve(request));
        }}};

protected:
    Ref<Container> app;
    Ref<Witness> witness = New<Witness>();
};

TEST_F(AssetSystem, BundlesDownloadOnceAndComeFromTheCacheOnASecondStart) {
    ASSERT_TRUE(LoadManifest());
    const auto registry = app->Resolve<SingleAssetRegistry>();
    EXPECT_EQ(LoadNote(registry, "hero"), "from hero");
    EXPECT_THAT(TakeRequests(), testing::UnorderedElementsAre("hero", "shared"));
    EXPECT_TRUE(app->Resolve<BundleManager>()->IsBundleLoaded("shared"));
    registry->Unload();
    EXPECT_TRUE(app->Resolve<BundleManager>()->IsBundleUnloaded("shared"));

    Stop();
    Start();
    ASSERT_TRUE(LoadManifest());
    EXPECT_EQ(LoadNote(app->Resolve<SingleAssetRegistry>(), "hero"), "from hero");
    EXPECT_THAT(TakeRequests(), ElementsAre());
}

TEST_F(AssetSystem, ABadCrcIsFetchedTwiceMoreAndThenFatal) {
    Publish(1);
    ASSERT_TRUE(LoadManifest());

    EXPECT_EQ(LoadNote(app->Resolve<SingleAssetRegistry>(), "intro"), "none");
    EXPECT_THAT(TakeRequests(), ElementsAre("intro", "intro", "intro"));
    EXPECT_THAT(witness->fatalReasons, ElementsAre(DFatalAction::ReasonType::AssetBundleFail));
}

TEST_F(AssetSystem, AFullDiskIsFatal) {
    ASSERT_TRUE(LoadManifest());
    const Files::SimulatedFullDisk fullDisk;

    EXPECT_EQ(LoadNote(app->Resolve<SingleAssetRegistry>(), "intro"), "none");
    EXPECT_THAT(witness->fatalReasons, ElementsAre(DFatalAction::ReasonType::AssetBundleFail));
}

TEST_F(AssetSystem, AVersionWhoseManifestFailedIsNotRemembered) {
    ASSERT_TRUE(LoadManifest());
    EXPECT_EQ(app->Resolve<AssetManager>()->DownloadedManifestVersion(), "v1");
    EXPECT_FALSE(LoadManifest("v2"));
    EXPECT_EQ(app->Resolve<AssetManager>()->DownloadedManifestVersion(), "");
}

TEST_F(AssetSystem, TheTutorialQueueReportsAndTheBackgroundQueueFetchesTheRestInOrder) {
    ASSERT_TRUE(LoadManifest());
    const auto downloader = app->Resolve<IAssetDownloader>();
    downloader->StartTutorialAssetsDownloads();
    Run();
    EXPECT_THAT(TakeRequests(), ElementsAre("intro"));
    EXPECT_EQ(witness->tutorialCompletions, 1);

    downloader->StartBackgroundDownloads();
    Run(15);
    EXPECT_THAT(TakeRequests(), ElementsAre("shared"));
    Run(40);
    EXPECT_THAT(TakeRequests(), ElementsAre("hero"));
}

TEST_F(AssetSystem, AnUnloadedRequestNeverAnswersAndReleasesItsBundlesAndTheLock) {
    ASSERT_TRUE(LoadManifest());
    const auto registry = app->Resolve<AssetRegistry>();
    bool isLocked = false;
    registry->GetAssets({"hero/Note", "intro/Note"}, [] { ADD_FAILURE() << "answered after Unload"; });
    app->Resolve<AssetManager>()->Lock({Unowned, [&] { isLocked = true; }});
    registry->Unload();
    EXPECT_FALSE(isLocked);
    Run();

    EXPECT_TRUE(isLocked);
    EXPECT_TRUE(app->Resolve<BundleManager>()->IsBundleUnloaded("hero"));
    app->Resolve<AssetManager>()->Unlock();
}

TEST_F(AssetSystem, ALoadThatEndsAfterItsSingleRegistryLetGoHoldsNothing) {
    ASSERT_TRUE(LoadManifest());
    // Let go before the bundle is fetched, and once it is open while the asset is still to be read: the load
    // takes two frames.
    for (const int framesBeforeUnload : {0, 1}) {
        SCOPED_TRACE(framesBeforeUnload);
        const auto registry = app->Resolve<SingleAssetRegistry>();
        bool answered = false;
        registry->GetAsset("hero/Note", false, {Unowned, [&](const Ref<AssetHandle>&) { answered = true; }});
        Run(framesBeforeUnload);
        ASSERT_FALSE(answered);
        registry->Unload();
        Run();

        EXPECT_FALSE(answered);
        EXPECT_EQ(registry->GetLoadedAsset<TextAsset>(), nullptr);
        EXPECT_FALSE(AssetHandle::LiveCountsByAsset().contains("hero/Note"));
        EXPECT_TRUE(app->Resolve<BundleManager>()->IsBundleUnloaded("hero"));
    }
}

}  // namespace
}  // namespace Tessark
