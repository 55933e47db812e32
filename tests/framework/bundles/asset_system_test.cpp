#include <functional>
#include <mutex>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_archive.h"
#include "engine/assets/bundle_cache.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/assets/text_asset.h"
#include "engine/core/encoding.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/stepped_clock.h"
#include "engine/device/application.h"
#include "engine/device/folders.h"
#include "engine/di/container.h"
#include "engine/net/loopback_server.h"
#include "engine/render/bitmap.h"
#include "engine/render/texture.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/raw_image.h"
#include "framework/assets/asset_handle.h"
#include "framework/assets/asset_loader.h"
#include "framework/assets/asset_manager.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/assets_installer.h"
#include "framework/bundles/bundle_manager.h"
#include "framework/dialogs/i_system_dialog_manager.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/http/http_service.h"
#include "framework/localization/localization_manager.h"
#include "framework/states/game_state_actions.h"
#include "framework/time/procrastinator.h"
#include "support/engine/stalled_waits.h"

namespace Tessark {
namespace {

using testing::ElementsAre;

// Records the dispatched actions for the tests to read. The fixture keeps one instance for the
// whole test, so the records pile up across a restart of the services, and a test that loops over
// cases clears what it counts.
struct Witness final : Object,
                       Handles<DFatalAction, DTutorialAssetsDownloadCompletedAction, DBundleDownloadStatus> {
    void HandleDispatchAction(DFatalAction action) override { fatalReasons.push_back(action.Reason); }
    void HandleDispatchAction(DTutorialAssetsDownloadCompletedAction) override { ++tutorialCompletions; }
    void HandleDispatchAction(DBundleDownloadStatus action) override { downloads.push_back(action); }

    std::vector<DFatalAction::ReasonType> fatalReasons;
    int tutorialCompletions = 0;
    std::vector<DBundleDownloadStatus> downloads;
};

/// Keeps the dialogs that it is asked to show.
struct Dialogs final : Object, ISystemDialogManager {
    void Show(const Ref<DialogContext>& context) override { shown.push_back(context); }
    // Stays true after a button was clicked, since nothing takes a dialog out of `shown` but a
    // test that clears it.
    bool IsAnyDialogShowing() const override { return !shown.empty(); }

    std::vector<Ref<DialogContext>> shown;
};

/// The built-in texts that the downloader's prompt needs; nothing is ever downloaded.
struct Texts final : Object, ILocalizationService {
    // Reports failure at once, which leaves `GetFallback` as the source of texts.
    void GetLocalization(GameLanguage, const std::string&, const std::string&, TextLoaded,
                         Action error) override {
        error();
    }
    void GetFallback(GameLanguage, TextLoaded finished) override {
        // One text to a line, its key before the bar. The `{0}` takes the size in megabytes, so a
        // pending download of 10 MiB reads "10 MB to fetch".
        finished("DOWNLOAD_PROMPT_TITLE|Download\nDOWNLOAD_PROMPT_TEXT|{0} MB to fetch\nDIALOG_OK|OK");
    }
};

/// The asset system over a content server with the bundles "hero", which needs "shared", and "intro".
class AssetSystem : public testing::Test {
protected:
    // The content is published before the services start, and the network is reported as reachable
    // before anything could ask for it.
    AssetSystem() {
        Application::Profile().Reachability = NetworkReachability::LocalArea;
        Publish();
        Start();
    }

    void TearDown() override {
        // A test may leave the cache not ready, for one when an assertion ends it early. The cache
        // is reached through a static accessor and not through the container, so it is set back
        // here rather than left to the next test.
        BundleCache::Default().SetReady(true);
        Stop();
    }

    /// A bundle as the content server lists it: a size of 0 lists its real size.
    struct Listing {
        // Tests fill the first five fields by position, as in `{"a", 0, false, {"b"}, 6 *
        // MEBIBYTE}`, so their order matters. The three kinds after them are set by name; with
        // none of them set the bundle holds a text.
        std::string name;
        int order = 0;
        bool isTutorialAsset = false;
        std::vector<std::string> dependencies;
        uint64_t size = 0;
        bool isScene = false;
        bool isPicture = false;
        bool isTemplate = false;
    };

    // The default content. `shared` has download order 1 and the others 0, which the queues treat
    // as "after the numbered ones", and `intro` is the one tutorial bundle.
    void Publish(uint32_t crcDamage = 0) {
        Publish({{"hero", 0, false, {"shared"}}, {"shared", 1}, {"intro", 0, true}}, crcDamage);
    }

    // Builds the bundles and the two files that describe them. The damage is XORed into each
    // listed CRC: 0 leaves it right, while 1 flips its lowest bit, so that it can no longer match
    // the bytes served. Bundles of an earlier call stay in `_files` and can still be served, but
    // the new manifest and metadata do not name them.
    void Publish(const std::vector<Listing>& listings, uint32_t crcDamage = 0) {
        // The test and the server's handler share the maps, so each access to them takes this
        // lock. It is not recursive: a helper that holds it must not call another that takes it.
        const std::scoped_lock lock(_mutex);
        const auto manifest = New<BundleManifest>();
        AssetBundleMetadata::Builder metadata;
        for (const Listing& listing : listings) {
            const std::string& name = listing.name;
            // Stores the archive and keeps a reference to the stored bytes, so that hash, size and
            // CRC below are taken from exactly what the server will send. The kinds are tried in
            // the order picture, template, scene, text.
            const std::string& bytes = _files[name] =
                listing.isPicture ? BundleArchive{name, {{"Icon.png", Picture()}}}.Pack()
                : listing.isTemplate
                    ? BundleArchive{name, {{"Crate.xml", "<Object><Object name='Lid'/></Object>"}}}.Pack()
                : listing.isScene
                    ? BundleArchive{name, {{"Yard.scene", "<Scene><Object name='Gate'/></Scene>"}}}.Pack()
                    : BundleArchive{name, {{"Note.txt", "from " + name}}}.Pack();
            // The hash follows the content, so publishing the same bytes again gives the same hash
            // and a cached copy stays good, while other bytes under the same name count as another
            // version.
            manifest->Add(name, ContentHash::Of(bytes), listing.dependencies);
            // A listed size other than 0 replaces the real one, which lets a test announce
            // gigabytes without serving them.
            metadata.AddBundleInfo(name, listing.size != 0 ? listing.size : bytes.size(),
                                   Encoding::Crc32(bytes) ^ crcDamage, listing.order,
                                   listing.isTutorialAsset);
        }
        // The manifest travels as JSON inside a bundle of its own, while the metadata is a bare
        // serialized message. That is why damage to one and to the other is met at different
        // stages of a manifest load.
        _files["manifest"] =
            BundleArchive{"manifest", {{std::string(BundleManifest::FILE_NAME), manifest->ToJson()}}}.Pack();
        _files["metadata"] = metadata.Metadata()->SerializeAsString();
    }

    /// Serves `bytes` for the file of that name, until the next `Publish`.
    void Replace(const std::string& name, std::string bytes) {
        const std::scoped_lock lock(_mutex);
        _files[name] = std::move(bytes);
    }

    // Returns a copy made under the lock, so the caller can go on using it after a later `Publish`
    // or `Replace`.
    std::string Published(const std::string& name) {
        const std::scoped_lock lock(_mutex);
        return _files[name];
    }

    static std::string Picture() {
        const std::vector<uint8_t> png = Bitmap(2, 2).EncodePng();
        return {png.begin(), png.end()};
    }

    /// The next `count` requests of the bundle are answered with a missing file.
    void Fail(const std::string& name, int count) {
        const std::scoped_lock lock(_mutex);
        _failures[name] = count;
    }

    // Builds a fresh container, so that no service remembers anything of an earlier start. The
    // dialogs, the texts and the witness are the fixture's own objects and carry over. The witness
    // is registered before the managers are initialized, so that it also hears what is dispatched
    // from then on.
    void Start() {
        app = New<Container>();
        app->Bind<DispatchSystem>();
        app->Bind<HttpService>();
        app->Bind<Procrastinator>();
        app->BindInstance<ISystemDialogManager>(dialogs);
        app->Bind<LocalizationManager>();
        app->BindInstance<ILocalizationService>(texts);
        InstallAssets(*app);
        // The dispatcher is handed a plain pointer; the fixture's own reference is what keeps the
        // witness alive.
        app->Resolve<DispatchSystem>()->Register(witness.Get());
        app->Resolve<LocalizationManager>()->Initialize(nullptr);
        app->Resolve<AssetManager>()->Initialize();
    }

    // The manager is shut down while the container can still resolve its services, and disposal
    // comes after. A test that calls this itself must call `Start` again, because `TearDown`
    // resolves the manager from `app` once more.
    void Stop() {
        app->Resolve<AssetManager>()->Shutdown();
        app->Dispose();
        _runtime.Step();
    }

    /// `stepped` runs after the engine's step of each frame, before the services' ticks.
    void Run(int frames = 20, const std::function<void()>& stepped = nullptr) {
        for (int frame = 0; frame < frames; ++frame) {
            // Waits for work in flight to settle before time moves on, so that what a frame sees
            // does not depend on how fast a reply came. In this void function a failed assertion
            // ends just `Run`; the calling test carries on.
            ASSERT_TRUE(Engine::Testing::WaitUntilIdleShowingWhatHoldsIt(_clock));
            _runtime.Step(0.1f);
            if (stepped) {
                stepped();
            }
            // The order is part of what the tests pin down: the bundles tick before the loader
            // that reads assets from them, then the manager, and the downloader last. Expectations
            // that count single frames, as with `Run(1)`, depend on it.
            app->Resolve<Procrastinator>()->TickUpdate();
            app->Resolve<BundleManager>()->TickUpdate();
            app->Resolve<AAssetLoader>()->TickUpdate();
            app->Resolve<AssetManager>()->TickUpdate();
            app->Resolve<IAssetDownloader>()->TickUpdate();
        }
    }

    // Loads a manifest and gives its result as a return value. A load that has not answered within
    // the 20 frames counts as failed, since `success` starts out false.
    bool LoadManifest(const std::string& version = "v1") {
        bool success = false;
        app->Resolve<AssetManager>()->LoadManifest(_server.Url(), version,
                                                   {Unowned, [&](bool ok) { success = ok; }});
        Run();
        // Drops the requests for the metadata and the manifest, so that a test then sees bundles
        // alone. Tests that want to see those two requests call the manager directly.
        TakeRequests();
        return success;
    }

    // Loads the text of a bundle through the registry: for "hero" it asks for `hero/Note`, which
    // is the file `Note.txt` without its extension, and returns "from hero". No callback is given,
    // so the outcome is read from the registry afterwards, and a load that failed gives "none".
    std::string LoadNote(const Ref<SingleAssetRegistry>& registry, const std::string& bundle) {
        registry->GetAsset(bundle + "/Note", false, nullptr);
        Run();
        const Ref<TextAsset> note = registry->GetLoadedAsset<TextAsset>();
        return note ? note->Text() : "none";
    }

    std::string Url() const { return _server.Url(); }

    std::vector<std::string> TakeRequests() {
        const std::scoped_lock lock(_mutex);
        return std::exchange(_requests, {});
    }

private:
    // Answers one request by the last part of its URL, so ".../assets/v1-Android/hero" serves the
    // file "hero".
    HttpResponse Serve(const HttpRequest& request) {
        const std::scoped_lock lock(_mutex);
        // Noted before the decision to refuse, so refused requests show up in `TakeRequests` too
        // and repeats can be counted.
        const std::string& name = _requests.emplace_back(request.Url.substr(request.Url.rfind('/') + 1));
        // A path for another version is refused without using up a failure, because the second
        // test is then skipped. With a count of 3 the comparison sees 3, 2 and 1 and refuses; it
        // then sees 0 and serves. Later requests push the count below zero, which serves as well.
        if (request.Url.find("/assets/v1-Android/") == std::string::npos || _failures[name]-- > 0) {
            return {.Status = 404};
        }
        return {.Status = HttpStatus::OK, .Body = _files[name]};
    }

    SteppedClock _clock;
    Runtime _runtime;
    std::mutex _mutex;
    std::map<std::string, std::string> _files;
    std::map<std::string, int> _failures;
    std::vector<std::string> _requests;
    // Declared after the mutex and the maps because members are destroyed in reverse order: the
    // server goes first, while everything that its handler touches still exists.
    LoopbackServer _server{
        {.request = [this](const HttpRequest& request, const LoopbackServer::Respond& respond) {
            respond(Serve(request));
        }}};

protected:
    Ref<Container> app;
    Ref<Witness> witness = New<Witness>();
    Ref<Dialogs> dialogs = New<Dialogs>();
    Ref<Texts> texts = New<Texts>();
};

TEST_F(AssetSystem, BundlesDownloadOnceAndComeFromTheCacheOnASecondStart) {
    ASSERT_TRUE(LoadManifest());
    const auto registry = app->Resolve<SingleAssetRegistry>();
    EXPECT_EQ(LoadNote(registry, "hero"), "from hero");
    // The order is left open, as `hero` and the bundle that it needs are fetched for one and the
    // same load.
    EXPECT_THAT(TakeRequests(), testing::UnorderedElementsAre("hero", "shared"));
    EXPECT_TRUE(app->Resolve<BundleManager>()->IsBundleLoaded("shared"));
    registry->Unload();
    EXPECT_TRUE(app->Resolve<BundleManager>()->IsBundleUnloaded("shared"));

    // The new container knows nothing of the earlier downloads. That no bundle is requested below
    // therefore shows that the copies come from the cache, matched by hashes that have not
    // changed.
    Stop();
    Start();
    ASSERT_TRUE(LoadManifest());
    EXPECT_EQ(LoadNote(app->Resolve<SingleAssetRegistry>(), "hero"), "from hero");
    EXPECT_THAT(TakeRequests(), ElementsAre());
}

TEST_F(AssetSystem, ABadCrcIsFetchedTwiceMoreAndThenFatal) {
    // Publishes the same bundles with wrong CRCs. The manifest still loads, since the damage is
    // only in the entries that describe the bundles.
    Publish(1);
    ASSERT_TRUE(LoadManifest());

    EXPECT_EQ(LoadNote(app->Resolve<SingleAssetRegistry>(), "intro"), "none");
    // The first fetch and two repeats, each with the same mismatch. The fatal action comes once
    // for the whole series and not once for each attempt.
    EXPECT_THAT(TakeRequests(), ElementsAre("intro", "intro", "intro"));
    EXPECT_THAT(witness->fatalReasons, ElementsAre(DFatalAction::ReasonType::AssetBundleFail));
}

TEST_F(AssetSystem, AFullDiskIsFatal) {
    ASSERT_TRUE(LoadManifest());
    // Starts after the manifest has loaded, so that only the bundle's download meets the full
    // disk. It lasts until the test's scope ends.
    const Files::SimulatedFullDisk fullDisk;

    EXPECT_EQ(LoadNote(app->Resolve<SingleAssetRegistry>(), "intro"), "none");
    EXPECT_THAT(witness->fatalReasons, ElementsAre(DFatalAction::ReasonType::AssetBundleFail));
}

TEST_F(AssetSystem, AVersionWhoseManifestFailedIsNotRemembered) {
    ASSERT_TRUE(LoadManifest());
    EXPECT_EQ(app->Resolve<AssetManager>()->DownloadedManifestVersion(), "v1");
    // The server refuses whatever is not under v1. The failed attempt also clears the version that
    // had loaded before, so "v1" is not reported any longer.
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
    // `shared` has order 1 and goes before `hero` with order 0. 15 frames are enough for this one
    // request and no second, as the queue does not ask for everything at once. `intro` is passed
    // over because the tutorial queue has already brought it.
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
    // Unloading does not finish the dropped load within the call. The lock is granted in a later
    // frame, once that load has wound down, so a caller must not count on holding it right after
    // `Unload`.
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
        // Makes sure that the load is still under way. If it had ended already, the unload below
        // would be an ordinary one and would prove nothing about a load that ends late.
        ASSERT_FALSE(answered);
        registry->Unload();
        Run();

        EXPECT_FALSE(answered);
        EXPECT_EQ(registry->GetLoadedAsset<TextAsset>(), nullptr);
        // The live counts show whether a handle was created for the late result and then left
        // behind, which the registry's own answer would not tell.
        EXPECT_FALSE(AssetHandle::LiveCountsByAsset().contains("hero/Note"));
        EXPECT_TRUE(app->Resolve<BundleManager>()->IsBundleUnloaded("hero"));
    }
}

// A new manifest forgets the bundles of the one before, with the references that its assets held on them: an
// asset that outlives its manifest must not let go of the bundle that a later asset has opened since.
TEST_F(AssetSystem, AnAssetOfAnEarlierManifestLeavesTheBundleOfALaterOneOpen) {
    ASSERT_TRUE(LoadManifest());
    const auto earlier = app->Resolve<SingleAssetRegistry>();
    ASSERT_EQ(LoadNote(earlier, "hero"), "from hero");
    const Ref<TextAsset> earlierNote = earlier->GetLoadedAsset<TextAsset>();

    ASSERT_TRUE(LoadManifest());
    ASSERT_NE(earlierNote, nullptr) << "the old bundles go, and what was loaded from them stays";
    const auto later = app->Resolve<SingleAssetRegistry>();
    ASSERT_EQ(LoadNote(later, "hero"), "from hero");
    const auto bundles = app->Resolve<BundleManager>();
    ASSERT_TRUE(bundles->IsBundleLoaded("hero"));

    // At this point only the later asset holds `hero` under the new manifest. Were this release
    // counted against that bundle, its references would fall from one to zero, and `hero` and
    // `shared` would close under an asset still in use.
    earlier->Unload();
    Run();
    EXPECT_TRUE(bundles->IsBundleLoaded("hero"));
    EXPECT_TRUE(bundles->IsBundleLoaded("shared")) << "and its dependency";
    const Ref<TextAsset> laterNote = later->GetLoadedAsset<TextAsset>();
    ASSERT_NE(laterNote, nullptr);
    EXPECT_EQ(laterNote->Text(), "from hero");

    // The counterpart: the release that does belong to the open bundles closes both, so the
    // earlier one has not upset their counts.
    later->Unload();
    Run();
    EXPECT_TRUE(bundles->IsBundleUnloaded("hero"));
    EXPECT_TRUE(bundles->IsBundleUnloaded("shared"));
}

TEST_F(AssetSystem, TheBackgroundQueueFollowsTheDownloadOrderAndTriesAFailedBundleLast) {
    Publish({{"a", 2}, {"b", 0}, {"c", 1}, {"d", 2}});
    // Exactly as many refusals as one download makes attempts, so the first try of `c` fails as a
    // whole and the next one succeeds.
    Fail("c", 3);
    ASSERT_TRUE(LoadManifest());
    const auto downloader = app->Resolve<IAssetDownloader>();
    EXPECT_FALSE(downloader->NeedsToDownloadTutorialAssets());
    downloader->StartBackgroundDownloads();
    Run(120);

    // The order runs upwards from 1, and 0 means last. So `c` (1) is tried first and refused three
    // times, `a` and `d` (both 2) follow as listed, then `b` (0), and `c` comes again at the very
    // end.
    EXPECT_THAT(TakeRequests(), ElementsAre("c", "c", "c", "a", "d", "b", "c"));
    EXPECT_TRUE(witness->fatalReasons.empty()) << "background downloads fail in silence";
    EXPECT_EQ(witness->tutorialCompletions, 0);
}

TEST_F(AssetSystem, ALargePendingDownloadIsAnnouncedOnceForEachManifest) {
    constexpr uint64_t MEBIBYTE = 1024 * 1024;
    const auto downloader = app->Resolve<IAssetDownloader>();
    int answers = 0;
    const auto prompt = [&] { downloader->TryShowLargeDownloadPrompt({Unowned, [&] { ++answers; }}); };

    // 6 MiB and 4 MiB less one byte make 10,485,759 bytes, one short of the threshold of
    // 10,485,760. `b` is listed and is also needed by `a`, yet counts once: twice would come to
    // nearly 14 MiB and bring up the dialog.
    Publish({{"a", 0, false, {"b"}, 6 * MEBIBYTE}, {"b", 0, false, {}, 4 * MEBIBYTE - 1}});
    ASSERT_TRUE(LoadManifest());
    prompt();
    EXPECT_EQ(answers, 1) << "one byte short of 10 MiB";
    EXPECT_TRUE(dialogs->shown.empty());

    // With the missing byte the sum is exactly 10 MiB, so the threshold itself already counts as
    // large.
    Publish({{"a", 0, false, {"b"}, 6 * MEBIBYTE}, {"b", 0, false, {}, 4 * MEBIBYTE}});
    ASSERT_TRUE(LoadManifest());
    prompt();
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0]->TitleText, "Download");
    EXPECT_EQ(dialogs->shown[0]->Text, "10 MB to fetch");
    EXPECT_EQ(dialogs->shown[0]->ButtonOneText, "OK");
    EXPECT_EQ(answers, 1) << "the player answers first";
    dialogs->shown[0]->ButtonOneClicked();
    EXPECT_EQ(answers, 2);

    // The same manifest has been announced, so the prompt answers within the call and shows
    // nothing.
    prompt();
    EXPECT_EQ(answers, 3);
    EXPECT_EQ(dialogs->shown.size(), 1);
    ASSERT_TRUE(LoadManifest());
    prompt();
    EXPECT_EQ(dialogs->shown.size(), 2) << "a new manifest may announce it again";
}

// Sums of 64-bit sizes wrap around. Here the plain sums would come out as 0, as 1 and as 5 bytes,
// each far below the threshold, and the player would not be asked. The total has to stay large
// instead of wrapping.
TEST_F(AssetSystem, FarSizedEntriesStillAnnounceALargeDownload) {
    constexpr uint64_t HALF = uint64_t{1} << 63;
    const auto downloader = app->Resolve<IAssetDownloader>();
    struct Case {
        const char* what;
        std::vector<Listing> listings;
    };
    const std::vector<Case> cases{
        {"two halves of the range, which wrap to nothing",
         {{"a", 0, false, {}, HALF}, {"b", 0, false, {}, HALF}}},
        {"the largest size and a little more",
         {{"a", 0, false, {}, UINT64_MAX}, {"b", 0, false, {}, 1}, {"c", 0, false, {}, 1}}},
        {"a dependency that takes the sum past the range",
         {{"a", 0, false, {"b"}, UINT64_MAX - 4}, {"b", 0, false, {}, 10}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Each case looks for exactly one dialog, so that of the case before is dropped. The newly
        // loaded manifest is what allows another announcement.
        dialogs->shown.clear();
        Publish(each.listings);
        ASSERT_TRUE(LoadManifest());
        int answers = 0;
        downloader->TryShowLargeDownloadPrompt({Unowned, [&] { ++answers; }});
        ASSERT_EQ(dialogs->shown.size(), 1) << "the player is asked before so much is fetched";
        EXPECT_EQ(answers, 0);
        dialogs->shown[0]->ButtonOneClicked();
        EXPECT_EQ(answers, 1);
    }
}

TEST_F(AssetSystem, AnAbortedSceneLoadUnloadsItsSceneAndEndsATickLater) {
    Publish({{.name = "yard", .isScene = true}});
    ASSERT_TRUE(LoadManifest());
    bool aborted = false;
    const Ref<IAsyncRequest> request = app->Resolve<AssetManager>()->GetAssetAsync(
        "yard/Yard", false,
        {Unowned, [](const Ref<AssetHandle>&) { ADD_FAILURE() << "answered after Abort"; }});
    // No abort yet. Frames are counted from 1, so `abortedAtFrame + 1`, which is 0 for now,
    // matches no frame until the abort has been made.
    int abortedAtFrame = -1;
    int frame = 0;
    Run(20, [&] {
        ++frame;
        // The object from the scene file shows that the scene is in place while the request has
        // not answered yet. This is the moment at which an abort has a scene to take away.
        if (abortedAtFrame < 0 && SceneObject::Find("Gate")) {
            request->Abort({Unowned, [&] { aborted = true; }});
            abortedAtFrame = frame;
        }
        // This hook runs before the services tick, so one whole round of ticks has passed since
        // the abort, and its callback must still not have been called.
        if (frame == abortedAtFrame + 1) {
            EXPECT_FALSE(aborted) << "the scene is let go first";
        }
    });

    // Without this the test could pass although the scene was never seen and nothing was aborted.
    ASSERT_GT(abortedAtFrame, 0);
    EXPECT_TRUE(aborted);
    EXPECT_FALSE(SceneObject::Find("Gate"));
    EXPECT_TRUE(app->Resolve<BundleManager>()->IsBundleUnloaded("yard"));
}

TEST_F(AssetSystem, ATemplateLandsInTheSceneActiveWhenItWasAskedForWhileItIsLoaded) {
    // As a scene that another load brings becomes the active one before the template's load ends.
    struct Case {
        std::string name;
        bool askerLeaves;
        std::string expected;
    };
    for (const Case& c : {Case{"the asker's scene stays", false, "Asker"},
                          Case{"the asker's scene is unloaded", true, "Intruder"}}) {
        SCOPED_TRACE(c.name);
        Publish({{.name = "crate", .isTemplate = true}});
        ASSERT_TRUE(LoadManifest());
        const Ref<Scene> before = Scene::Active();
        const Ref<Scene> asker = Scene::Create("Asker");
        const Ref<Scene> intruder = Scene::Create("Intruder");
        Scene::SetActive(asker);
        Ref<AssetHandle> crate;
        const auto assets = app->Resolve<AssetManager>();
        assets->GetAssetAsync("crate/Crate", false, {Unowned, [&](const Ref<AssetHandle>& h) { crate = h; }});
        // The active scene changes after the request and before the first frame, so the load is
        // certain to end under another active scene than the one it was asked in.
        Scene::SetActive(intruder);
        if (c.askerLeaves) {
            asker->UnloadNow();
        }
        Run();

        ASSERT_TRUE(crate && crate->GetAsset<SceneObject>());
        // The template goes to the scene that was active at the time of the request. Only when
        // that scene is gone does it go to the one that is active when the load ends.
        EXPECT_EQ(crate->GetAsset<SceneObject>()->GetScene()->Name(), c.expected);
        assets->UnloadAsset(crate);
        Run();
        // The earlier scene becomes active again before the two made here are unloaded, since the
        // intruder is the active one until then.
        Scene::SetActive(before);
        for (const Ref<Scene>& scene : {asker, intruder}) {
            // In the second case the asker has been unloaded already, and the check keeps it from
            // being unloaded twice.
            if (scene) {
                scene->UnloadNow();
            }
        }
    }
}

TEST_F(AssetSystem, DamagedMetadataFailsTheManifestLoadWithoutAFatalErrorAndARetryLoadsIt) {
    const std::string metadata = Published("metadata");
    const std::pair<const char*, std::string> damages[] = {
        {"a web page", "<html>Not here</html>"},
        {"cut half-way", metadata.substr(0, metadata.size() / 2)},
    };
    const auto downloader = app->Resolve<IAssetDownloader>();
    for (const auto& [damage, bytes] : damages) {
        SCOPED_TRACE(damage);
        Replace("metadata", bytes);
        // Empty until the callback comes, so the comparison with `false` below fails for a load
        // that never answered as well as for one that succeeded.
        std::optional<bool> loaded;
        app->Resolve<AssetManager>()->LoadManifest(Url(), "v1", {Unowned, [&](bool ok) { loaded = ok; }});
        Run();
        EXPECT_EQ(loaded, false);
        EXPECT_FALSE(downloader->IsManifestLoaded());
        EXPECT_EQ(downloader->DownloadedManifestVersion(), "");
        // The metadata comes first, and its failure ends the load. It is requested once, as a file
        // that arrived whole but cannot be read is not fetched again here.
        EXPECT_THAT(TakeRequests(), ElementsAre("metadata")) << "no manifest bundle is fetched";
        EXPECT_FALSE(downloader->NeedsToDownloadTutorialAssets());
    }
    EXPECT_TRUE(witness->fatalReasons.empty());

    Replace("metadata", metadata);
    ASSERT_TRUE(LoadManifest());
    EXPECT_TRUE(downloader->NeedsToDownloadTutorialAssets());
    EXPECT_EQ(LoadNote(app->Resolve<SingleAssetRegistry>(), "hero"), "from hero");
}

TEST_F(AssetSystem, APackagedBundleServesOnlyTheVersionThatTheManifestAsksFor) {
    // The app ships "shared" as the server publishes it, and an older "hero".
    const std::filesystem::path shipped = Folders::Packaged();
    Folders::SetPackaged(Folders::Data() / "packaged");
    const std::string shared = Published("shared");
    const std::string oldHero = BundleArchive{"hero", {{"Note.txt", "from the old hero"}}}.Pack();
    const auto included = New<BundleManifest>();
    included->Add("shared", ContentHash::Of(shared));
    // The hash of the older bytes differs from the one in the server's manifest for the same name.
    // That difference is what makes the packaged `hero` unusable, while `shared` matches and is
    // taken as it is.
    included->Add("hero", ContentHash::Of(oldHero), {"shared"});
    const std::filesystem::path bundles = Folders::Packaged() / "bundles";
    Files::Write(
        bundles / "included_manifest",
        BundleArchive{"included_manifest", {{std::string(BundleManifest::FILE_NAME), included->ToJson()}}}
            .Pack());
    Files::Write(bundles / "shared", shared);
    Files::Write(bundles / "hero", oldHero);

    ASSERT_TRUE(LoadManifest());
    const auto bundleManager = app->Resolve<BundleManager>();
    // Counts as downloaded though nothing was requested for it: the packaged copy with the right
    // hash is enough.
    EXPECT_TRUE(bundleManager->IsBundleDownloaded("shared"));
    EXPECT_FALSE(bundleManager->IsBundleDownloaded("hero"));
    EXPECT_EQ(LoadNote(app->Resolve<SingleAssetRegistry>(), "hero"), "from hero");
    // `shared` is needed to open `hero` but is missing here, because it was read from the package.
    EXPECT_THAT(TakeRequests(), ElementsAre("hero"));

    ASSERT_FALSE(witness->downloads.empty());
    for (const DBundleDownloadStatus& download : witness->downloads) {
        EXPECT_EQ(download.BundleName, "hero") << "a packaged bundle and the manifest show no progress";
        EXPECT_EQ(download.TotalBytes, Published("hero").size());
    }
    // Progress starts with a downloading report and ends with a finished one, whose byte count has
    // reached the total from the metadata.
    EXPECT_EQ(witness->downloads.front().DownloadStatus, DBundleDownloadStatus::Status::Downloading);
    EXPECT_EQ(witness->downloads.back().DownloadStatus, DBundleDownloadStatus::Status::Finished);
    EXPECT_EQ(witness->downloads.back().BytesDownloaded, witness->downloads.back().TotalBytes);
    Folders::SetPackaged(shipped);
}

TEST_F(AssetSystem, TwoOpensOfABundleShareOneLoadAndTheLaterOpenerHearsFirst) {
    ASSERT_TRUE(LoadManifest());
    const auto bundleManager = app->Resolve<BundleManager>();
    std::vector<std::string> answers;
    const auto open = [&](const char* opener) {
        return bundleManager->OpenBundle(
            "intro",
            {Unowned,
             [&answers, opener](const Ref<AssetBundle>& bundle) {
                 // The opener is captured by value, because the callback runs long after the call
                 // of `open` has returned.
                 answers.push_back(std::string(opener) + (bundle ? "" : " none"));
             }},
            false);
    };
    open("first");
    open("second");
    Run();
    EXPECT_THAT(TakeRequests(), ElementsAre("intro"));
    EXPECT_THAT(answers, ElementsAre("second", "first"));
    // Each open holds its own reference although they shared one load: the first close takes the
    // count from two to one and leaves the bundle loaded, the second takes it to zero.
    bundleManager->CloseBundle("intro", true);
    EXPECT_TRUE(bundleManager->IsBundleLoaded("intro"));
    bundleManager->CloseBundle("intro", true);
    EXPECT_TRUE(bundleManager->IsBundleUnloaded("intro"));
}

// The last argument of `OpenBundle` asks for silence. Alone, the silent opener gets a null bundle,
// with no fatal action and no progress. When a second opener joins without asking for silence,
// both are answered with null, progress is shown and one fatal action follows.
TEST_F(AssetSystem, ASilentDownloadFailsQuietlyUntilAnOpenerWantsToHearOfIt) {
    Publish(1);
    ASSERT_TRUE(LoadManifest());
    const auto bundleManager = app->Resolve<BundleManager>();
    for (const bool loudToo : {false, true}) {
        SCOPED_TRACE(loudToo);
        witness->fatalReasons.clear();
        witness->downloads.clear();
        int answers = 0;
        const BundleOpened answered{Unowned, [&answers](const Ref<AssetBundle>& bundle) {
                                        EXPECT_FALSE(bundle);
                                        ++answers;
                                    }};
        bundleManager->OpenBundle("intro", answered, true);
        if (loudToo) {
            bundleManager->OpenBundle("intro", answered, false);
        }
        Run();

        EXPECT_EQ(answers, loudToo ? 2 : 1);
        EXPECT_EQ(witness->fatalReasons.size(), loudToo ? 1u : 0u);
        EXPECT_EQ(witness->downloads.empty(), !loudToo);
        // A failed download leaves no reference behind, so the openers have nothing to close.
        EXPECT_TRUE(bundleManager->IsBundleUnloaded("intro"));
    }
}

TEST_F(AssetSystem, TrailingSlashesOfAnAssetUrlAreDropped) {
    std::vector<std::string> lines;
    // The success of the load would not show whether the slashes went: the server looks at the
    // last part of the path and would serve the longer URL too. The logged address tells the two
    // apart.
    const LogHook hook([&](LogSeverity, std::string_view text) {
        if (text.find("bundle metadata at") != std::string_view::npos) {
            lines.emplace_back(text);
        }
    });
    bool loaded = false;
    app->Resolve<BundleManager>()->LoadManifest(Url() + "/assets/v1-Android///",
                                                {Unowned, [&](bool success) { loaded = success; }});
    Run();
    EXPECT_TRUE(loaded);
    EXPECT_THAT(lines, ElementsAre(testing::HasSubstr(Url() + "/assets/v1-Android/metadata.")));
}

TEST_F(AssetSystem, ACollectionPoolsEveryLoadOfAnIdAndLacksWhatFailed) {
    ASSERT_TRUE(LoadManifest());
    const auto assets = app->Resolve<AssetManager>();
    Ref<AssetCollection> collection;
    assets->GetAssetCollectionAsync(
        {"hero/Note", "hero/Note", "none/Note"},
        {Unowned, [&](const Ref<AssetCollection>& loaded) { collection = loaded; }});
    Run();
    ASSERT_TRUE(collection);
    // One handle for each time that an id was listed, so `hero/Note` counts twice, and the failed
    // `none/Note` does not count.
    EXPECT_EQ(collection->NumAssets(), 2);

    std::vector<std::string> errors;
    // Installed after the load, so that the errors seen are those of the pool and not those of the
    // asset that could not be loaded.
    const LogHook hook([&](LogSeverity severity, std::string_view text) {
        if (severity == LogSeverity::Error) {
            errors.emplace_back(text);
        }
    });
    const Ref<AssetHandle> first = collection->Get("hero/Note");
    const Ref<AssetHandle> second = collection->Get("hero/Note");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // Both handles are out, so there is nothing to give. With `false` that is told by the null
    // result alone; the next call leaves the argument out and also logs an error.
    EXPECT_FALSE(collection->Get("hero/Note", false));
    EXPECT_FALSE(collection->Get("hero/Note"));
    collection->Return(first);
    EXPECT_EQ(collection->Get("hero/Note"), first);
    // This handle did not come from the pool, so returning it is refused with an error and does
    // not enlarge the pool.
    collection->Return(collection->GetUnpooledHandle("none/Note"));
    EXPECT_THAT(errors, ElementsAre(testing::HasSubstr("Asset [hero/Note] tapped out of pool"),
                                    testing::HasSubstr("Returned asset handle not managed by this pool")));

    assets->UnloadAssets(collection);
    EXPECT_TRUE(app->Resolve<BundleManager>()->IsBundleUnloaded("hero"));
    // Unloading the collection destroys the handles that are still out as well, so a caller must
    // not use them afterwards.
    EXPECT_TRUE(first->IsDestroyed() && second->IsDestroyed());
}

TEST_F(AssetSystem, AnAbortedCollectionNeverAnswersAndKeepsNothing) {
    ASSERT_TRUE(LoadManifest());
    int aborts = 0;
    const Ref<IAsyncRequest> request = app->Resolve<AssetManager>()->GetAssetCollectionAsync(
        {"hero/Note", "intro/Note", "none/Note"}, [] { ADD_FAILURE() << "answered after Abort"; });
    request->Abort({Unowned, [&] { ++aborts; }});
    // The second abort is accepted but its callback is never called; only the first one hears that
    // the request has ended.
    request->Abort({Unowned, [&] { ADD_FAILURE() << "aborted twice"; }});
    Run();

    EXPECT_EQ(aborts, 1);
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(app->Resolve<BundleManager>()->IsBundleUnloaded("hero"));
    EXPECT_TRUE(app->Resolve<BundleManager>()->IsBundleUnloaded("intro"));
    EXPECT_FALSE(AssetHandle::LiveCountsByAsset().contains("hero/Note"));
}

TEST_F(AssetSystem, ASingleRegistryAnswersARepeatOfItsAssetOnTheNextTickWithoutLoading) {
    ASSERT_TRUE(LoadManifest());
    const auto registry = app->Resolve<SingleAssetRegistry>();
    EXPECT_EQ(LoadNote(registry, "hero"), "from hero");
    const Ref<TextAsset> held = registry->GetLoadedAsset<TextAsset>();
    TakeRequests();

    std::vector<Ref<AssetHandle>> answers;
    // Two repeats in a row, the first without a callback. The one answer expected below belongs to
    // the second.
    registry->GetAsset("hero/Note", false, nullptr);
    registry->GetAsset("hero/Note", false,
                       {Unowned, [&](const Ref<AssetHandle>& handle) { answers.push_back(handle); }});
    EXPECT_TRUE(answers.empty()) << "never within the call";
    Run(1);
    ASSERT_EQ(answers.size(), 1);
    // The same text object as before, so the repeat was served from what the registry holds.
    EXPECT_EQ(answers[0]->GetAsset<TextAsset>(), held);
    EXPECT_TRUE(registry->IsLoaded("hero/Note"));

    EXPECT_EQ(LoadNote(registry, "intro"), "from intro");
    EXPECT_FALSE(registry->IsLoaded("hero/Note"));
    EXPECT_TRUE(app->Resolve<BundleManager>()->IsBundleUnloaded("hero")) << "the old asset went first";
    EXPECT_EQ(answers.size(), 1);
}

// A failed load is no asset held: asked for again, as a row bound again to its entry does, it is fetched
// again, and a network that has come back brings it.
TEST_F(AssetSystem, ASingleRegistryFetchesAgainAnAssetWhoseLoadFailed) {
    ASSERT_TRUE(LoadManifest());
    const auto registry = app->Resolve<SingleAssetRegistry>();
    // Far more refusals than one load can use up, so the load fails for good and some of the count
    // is left over.
    Fail("hero", 100);
    EXPECT_EQ(LoadNote(registry, "hero"), "none");
    EXPECT_FALSE(registry->IsLoaded("hero/Note"));

    // Clears the refusals that are left. Without it the next load would be refused as well.
    Fail("hero", 0);
    TakeRequests();
    EXPECT_EQ(LoadNote(registry, "hero"), "from hero");
    // Asks only for `hero` to be among the requests; whether its dependency has to be fetched
    // again is left open.
    EXPECT_THAT(TakeRequests(), testing::Contains("hero"));
    EXPECT_TRUE(registry->IsLoaded("hero/Note"));
}

TEST_F(AssetSystem, TextureHelpersHideAnImageUntilItsPictureIsThere) {
    Publish({{.name = "icons", .isPicture = true}});
    ASSERT_TRUE(LoadManifest());
    const auto registry = app->Resolve<AssetRegistry>();
    const Ref<RawImage> image = SceneObject::Create("Image")->AddComponent<RawImage>();
    int shown = 0;
    AssetUtil::LoadTextureAssetIntoRawImage("", registry, image, 0.8f, {Unowned, [&] { ++shown; }}, false);
    // Checked before any frame has run, so the image is hidden within the call.
    EXPECT_EQ(image->Alpha(), 0.0f) << "an empty path hides an image that has no picture yet";
    AssetUtil::LoadTextureAssetIntoRawImage("icons/Icon", registry, image, 0.8f, {Unowned, [&] { ++shown; }},
                                            false);
    Run();
    // Two calls carry this counter, the one with the empty path and the one with the picture, and
    // together they may report once.
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(image->GetTexture());
    EXPECT_FLOAT_EQ(image->Alpha(), 0.8f);

    const Ref<RawImage> framed = SceneObject::Create("Framed")->AddComponent<RawImage>();
    const Ref<SceneObject> placeholder = SceneObject::Create("Placeholder");
    placeholder->SetActive(false);
    AssetUtil::LoadTextureWithPlaceholder("icons/Icon", registry, framed, placeholder);
    // Placeholder and image trade places: the placeholder shows from the moment of the call, and a
    // finished load turns both around.
    EXPECT_TRUE(placeholder->IsActiveSelf());
    EXPECT_FALSE(framed->GetSceneObject()->IsActiveSelf());
    Run();
    EXPECT_FALSE(placeholder->IsActiveSelf());
    EXPECT_TRUE(framed->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(framed->GetTexture(), image->GetTexture());

    // An image that went while its picture loaded is only warned about.
    const Ref<RawImage> gone = SceneObject::Create("Gone")->AddComponent<RawImage>();
    AssetUtil::LoadTextureAssetIntoRawImage("icons/Icon", registry, gone, 1.0f, {Unowned, [&] { ++shown; }});
    // The image goes after the load was asked for and before a frame has run, so the load ends
    // with nothing to show its picture in. The callback must not run then, and `shown` stays at 1.
    gone->GetSceneObject()->Destroy();
    Run();
    EXPECT_EQ(shown, 1);
    registry->Unload();
    EXPECT_TRUE(app->Resolve<BundleManager>()->IsBundleUnloaded("icons"));
}

TEST_F(AssetSystem, ABundleWaitsForTheCacheWithoutProgressAndLoadsAtTheNextHandleTick) {
    ASSERT_TRUE(LoadManifest());
    const auto bundleManager = app->Resolve<BundleManager>();
    // Set after the manifest has loaded, so that it is the opening of the bundle that has to wait.
    BundleCache::Default().SetReady(false);
    bool opened = false;
    bundleManager->OpenBundle(
        "intro", {Unowned, [&](const Ref<AssetBundle>& bundle) { opened = bundle != nullptr; }}, false);
    Run(10);
    EXPECT_FALSE(opened);
    // The wait comes before the download: nothing is asked of the server and no progress is shown
    // until the cache is ready.
    EXPECT_THAT(TakeRequests(), ElementsAre());
    EXPECT_TRUE(witness->downloads.empty());
    EXPECT_FALSE(bundleManager->IsBundleLoaded("intro"));

    BundleCache::Default().SetReady(true);
    Run(10);
    EXPECT_TRUE(opened);
    EXPECT_THAT(TakeRequests(), ElementsAre("intro"));
    EXPECT_FALSE(witness->downloads.empty());
    bundleManager->CloseBundle("intro", true);
}

TEST_F(AssetSystem, AManifestLoadWaitsForTheStoppedBackgroundDownloadAndThenStartsTheQueueAgain) {
    ASSERT_TRUE(LoadManifest());
    const auto downloader = app->Resolve<IAssetDownloader>();
    // The first background download, "shared", cannot get on while the cache is not ready.
    BundleCache::Default().SetReady(false);
    downloader->StartBackgroundDownloads();
    Run(5);
    bool loaded = false;
    app->Resolve<AssetManager>()->LoadManifest(Url(), "v1",
                                               {Unowned, [&](bool success) { loaded = success; }});
    Run(10);
    EXPECT_FALSE(loaded) << "the manifest waits for the download that was asked to stop";
    // Not even the metadata has been asked for, so the wait comes ahead of the whole manifest load
    // and not between its steps.
    EXPECT_THAT(TakeRequests(), ElementsAre());

    BundleCache::Default().SetReady(true);
    Run(100);
    EXPECT_TRUE(loaded);
    // The queue starts again without a second call to start it. `shared` came with the stopped
    // download, so only `hero` and `intro`, both of order 0, are left to fetch.
    EXPECT_THAT(TakeRequests(), ElementsAre("shared", "metadata", "manifest", "hero", "intro"))
        << "the stopped download ends, the manifest loads, and the queue goes on without what is cached";

    // The tutorial's bundle came in the background; its queue opens it from the cache.
    downloader->StartTutorialAssetsDownloads();
    Run();
    EXPECT_FALSE(downloader->NeedsToDownloadTutorialAssets());
    EXPECT_EQ(witness->tutorialCompletions, 1);
    EXPECT_THAT(TakeRequests(), ElementsAre());
}

// At the end, a background download that cannot get on is stopped with the bundle it was opening, and only a
// load that somebody still waits for is told of as work left unfinished.
TEST_F(AssetSystem, AShutdownStopsTheBackgroundDownloadAndWarnsOnlyOfAWaitedForLoad) {
    struct Case {
        std::string_view name;
        bool waitsForALoad;
    };
    for (const Case c : {Case{"a background download alone", false}, Case{"and a load waited for", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LoadManifest());
        // Keeps the download, and the load in the second case, from ending, so that they are still
        // open when the services stop.
        BundleCache::Default().SetReady(false);
        app->Resolve<IAssetDownloader>()->StartBackgroundDownloads();
        const auto registry = app->Resolve<SingleAssetRegistry>();
        if (c.waitsForALoad) {
            registry->GetAsset("hero/Note", false, nullptr);
        }
        Run(5);
        std::vector<std::string> warnings;
        {
            // The hook lives just for the shutdown, so the warnings gathered are those of stopping
            // and of nothing before it.
            const LogHook hook([&](LogSeverity, std::string_view text) {
                if (text.find("Shutting down while") != std::string_view::npos) {
                    warnings.emplace_back(text);
                }
            });
            Stop();
        }
        EXPECT_EQ(!warnings.empty(), c.waitsForALoad) << testing::PrintToString(warnings);
        BundleCache::Default().SetReady(true);
        // The next case needs running services, and so does `TearDown` after the last one.
        Start();
        TakeRequests();
    }
}

TEST_F(AssetSystem, ATutorialDownloadThatAManifestLoadCutOffIsFetchedAgainAndTheQueueEnds) {
    ASSERT_TRUE(LoadManifest());
    const auto downloader = app->Resolve<IAssetDownloader>();
    downloader->StartTutorialAssetsDownloads();
    // One frame is enough to start the download but not to end it, which the assertion after it
    // confirms.
    Run(1);
    ASSERT_TRUE(downloader->NeedsToDownloadTutorialAssets()) << "the tutorial's intro is on its way";
    // A content check finds the assets again while it is: the new manifest drops the bundle requests.
    ASSERT_TRUE(LoadManifest());
    Run(40);
    EXPECT_FALSE(downloader->NeedsToDownloadTutorialAssets());
    EXPECT_EQ(witness->tutorialCompletions, 1) << "the new player's title does not wait forever";
}

// A bundle list that names a bundle which the manifest lacks, as a publish done wrong: no request could ever
// open it, so neither queue waits for it, and a new player's title does not wait for the tutorial's forever.
TEST_F(AssetSystem, ABundleThatTheManifestLacksIsNotQueuedAndTheTutorialQueueEnds) {
    // Adds an entry to the metadata while the manifest bundle stays as it was, so the two disagree
    // about `ghost`. The message owns the entry that it hands out, so nothing has to be freed
    // here.
    const auto listed = ParseMessage<Serverproto::AssetBundleMetadata>(Published("metadata"));
    Serverproto::BundleInfo* ghost = listed->add_bundle_info();
    ghost->set_bundle_name("ghost");
    ghost->set_download_size_byte(1024);
    ghost->set_download_order(1);
    ghost->set_tutorial_asset(true);
    Replace("metadata", listed->SerializeAsString());
    ASSERT_TRUE(LoadManifest());

    const auto downloader = app->Resolve<IAssetDownloader>();
    downloader->StartTutorialAssetsDownloads();
    // With `ghost` counted, the size would be 1024 bytes larger.
    EXPECT_EQ(downloader->GetTutorialAssetsDownloadSizeBytes(), Published("intro").size())
        << "the missing bundle adds nothing to what is to come";
    downloader->StartBackgroundDownloads();
    Run(60);
    EXPECT_FALSE(downloader->NeedsToDownloadTutorialAssets());
    EXPECT_EQ(witness->tutorialCompletions, 1);
    EXPECT_THAT(TakeRequests(), testing::UnorderedElementsAre("intro", "shared", "hero"));
}

// A tutorial bundle that the server refuses: the queue would ask again every frame for as long as it refuses.
// It asks again only after a pause, and goes on once the server serves the bundle.
TEST_F(AssetSystem, ARefusedTutorialDownloadIsAskedForAgainOnlyAfterAPause) {
    ASSERT_TRUE(LoadManifest());
    const auto downloader = app->Resolve<IAssetDownloader>();
    constexpr size_t ATTEMPTS = 3;  // the first, and its two repeats
    // Nine refusals, enough for three whole downloads of three attempts each; the tenth request is
    // served.
    Fail("intro", 3 * ATTEMPTS);
    downloader->StartTutorialAssetsDownloads();
    Run(10);
    EXPECT_EQ(TakeRequests().size(), ATTEMPTS) << "a second of refusals";
    // Half a second in which nothing may be asked. A queue that tried again on the next frame
    // would already show new requests here.
    Run(5);
    EXPECT_THAT(TakeRequests(), ElementsAre()) << "the pause";
    EXPECT_TRUE(downloader->NeedsToDownloadTutorialAssets());

    Run(100);
    // Six refusals are left after the first three, and the request after them succeeds, which
    // makes seven.
    EXPECT_EQ(TakeRequests().size(), 2 * ATTEMPTS + 1)
        << "two more refusals, each after a pause, and the bundle";
    EXPECT_FALSE(downloader->NeedsToDownloadTutorialAssets());
    EXPECT_EQ(witness->tutorialCompletions, 1);
    EXPECT_TRUE(witness->fatalReasons.empty()) << "a refusal is no full disk";
}

TEST_F(AssetSystem, AManifestBundleThatCannotBeReadIsFatalOnceAndLoadsNoManifest) {
    // The metadata stays good, so the load gets as far as the manifest bundle, which arrives but
    // cannot be opened.
    Replace("manifest", "not a bundle");
    EXPECT_FALSE(LoadManifest());
    EXPECT_THAT(witness->fatalReasons, ElementsAre(DFatalAction::ReasonType::AssetBundleFail));
    const auto bundleManager = app->Resolve<BundleManager>();
    EXPECT_FALSE(bundleManager->Manifest());
    EXPECT_FALSE(bundleManager->BundleExists("hero")) << "no manifest, so no bundle";
    EXPECT_FALSE(bundleManager->IsBundleDownloaded("hero"));

    // Without a manifest an open finds no bundle, and says so on the next tick rather than at once.
    int answers = 0;
    bundleManager->OpenBundle("hero",
                              {Unowned,
                               [&](const Ref<AssetBundle>& bundle) {
                                   EXPECT_FALSE(bundle);
                                   ++answers;
                               }},
                              false);
    // The callback is held back even though the outcome is known, so a caller is never called back
    // from inside its own call.
    EXPECT_EQ(answers, 0);
    Run(1);
    EXPECT_EQ(answers, 1);
}

// The server's manifest bundle arrives and opens, but what it holds cannot be used: a bad answer of the
// content server, told by the dialog of content that cannot be loaded, never by that of a network that failed
// (the general failure that the fetch of content reports after it stays under it).
TEST_F(AssetSystem, AManifestThatCannotBeUsedIsTheFatalErrorOfABundle) {
    const auto serveManifest = [this](std::string file, std::string bytes) {
        // Publishes everything anew first, so that the metadata and the bundles are good and the
        // manifest is the only thing wrong in the case.
        Publish();
        Replace("manifest", BundleArchive{"manifest", {{std::move(file), std::move(bytes)}}}.Pack());
    };
    const std::pair<const char*, std::function<void()>> answers[] = {
        {"a bundle's name too long to keep",
         [this] { Publish({{"hero"}, {std::string(Files::MAX_NAME_BYTES, 'n')}}); }},
        {"damaged JSON", [&] { serveManifest(std::string(BundleManifest::FILE_NAME), "{\"bundles\": {"); }},
        {"no manifest in it", [&] { serveManifest("Note.txt", "not a manifest"); }},
    };
    for (const auto& [answer, publish] : answers) {
        SCOPED_TRACE(answer);
        publish();
        witness->fatalReasons.clear();
        EXPECT_FALSE(LoadManifest());
        // Exactly one fatal action and of this kind: a second one, or one with another reason,
        // fails the comparison.
        EXPECT_THAT(witness->fatalReasons, ElementsAre(DFatalAction::ReasonType::AssetBundleFail));
        EXPECT_FALSE(app->Resolve<BundleManager>()->Manifest());
    }
    // Good content loads again in the same running services, so none of the refused manifests has
    // left them stuck.
    Publish();
    witness->fatalReasons.clear();
    EXPECT_TRUE(LoadManifest());
    EXPECT_TRUE(witness->fatalReasons.empty());
}

}  // namespace
}  // namespace Tessark
