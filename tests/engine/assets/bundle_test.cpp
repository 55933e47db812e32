#include <fmt/format.h>
#include <gmock/gmock.h>

#include <functional>
#include <optional>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_cache.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/assets/content_error.h"
#include "engine/assets/content_faults.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_loader.h"
#include "engine/assets/templates/template_cache.h"
#include "engine/assets/text_asset.h"
#include "engine/core/encoding.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/device/folders.h"
#include "engine/render/bitmap.h"
#include "engine/scene/loader_thread.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "support/allocation_count.h"
#include "support/engine/test_content.h"

namespace Engine {
namespace {

using testing::ElementsAre;
namespace fs = std::filesystem;

/// A picture of one pixel whose head claims `width` by `height`, as the few bytes of a bomb do.
std::string PictureClaiming(std::uint32_t width, std::uint32_t height) {
    const std::vector<std::uint8_t> png = Bitmap(1, 1).EncodePng();
    std::string bytes(png.begin(), png.end());
    constexpr size_t WIDTH_AT = 16;  // in the header chunk, after the signature, its length and its type
    for (int shift = 0; shift < 4; ++shift) {
        bytes[WIDTH_AT + 3 - shift] = static_cast<char>(width >> (8 * shift));
        bytes[WIDTH_AT + 7 - shift] = static_cast<char>(height >> (8 * shift));
    }
    return bytes;
}

/// An archive of one file whose headers, the local one and the central one alike, claim `size` unpacked.
std::string ClaimingItsFileHolds(std::string archive, std::uint32_t size) {
    const auto claim = [&](std::string_view signature, size_t offset) {
        const size_t at = archive.find(signature) + offset;
        for (int shift = 0; shift < 4; ++shift) {
            archive[at + shift] = static_cast<char>(size >> (8 * shift));
        }
    };
    claim("PK\3\4", 22);
    claim("PK\1\2", 24);
    return archive;
}

class Bundles : public testing::Test {
protected:
    Bundles() { Resources::Replace({}); }

    /// What the cache gives for a copy, once the loader thread has read it.
    Ref<AssetBundle> Open(BundleCache& cache, std::string_view url, ContentHash hash, std::uint32_t crc = 0) {
        std::optional<Ref<AssetBundle>> opened;
        cache.Open(url, hash, crc, {Unowned, [&opened](Ref<AssetBundle> bundle) { opened = bundle; }});
        AwaitLoader([&] { return opened.has_value(); });
        return opened.value_or(nullptr);
    }

    /// The bundle that storing `bytes` gives, or why there is none.
    std::pair<Ref<AssetBundle>, std::string> Store(BundleCache& cache, std::string_view url, ContentHash hash,
                                                   std::string bytes, std::uint32_t crc = 0) {
        std::optional<std::pair<Ref<AssetBundle>, std::string>> stored;
        cache.Store(url, hash, crc, std::move(bytes),
                    {Unowned, [&stored](Ref<AssetBundle> bundle, const std::string& why) {
                         stored.emplace(bundle, why);
                     }});
        AwaitLoader([&] { return stored.has_value(); });
        return stored.value_or(std::pair<Ref<AssetBundle>, std::string>{});
    }

    /// Lets the loader thread do what it was given, and the frames hear of it.
    void AwaitLoader(const std::function<bool()>& isDone = [] { return false; }) {
        for (int frame = 0; frame < 3 && !isDone(); ++frame) {
            EXPECT_TRUE(LoaderThread::Finish());
            _runtime.Step();
        }
        EXPECT_TRUE(isDone() || LoaderThread::Pending() == 0);
    }

    Runtime _runtime;
    const std::string _bytes = BundleArchive{"props",
                                             {{"Crate.xml", "<Object><Object name='Lid'/></Object>"},
                                              {"note.txt", "hello"},
                                              {"yard.scene", "<Scene><Object name='Gate'/></Scene>"}}}
                                   .Pack();
    const ContentHash _hash = ContentHash::Of(_bytes);
};

TEST_F(Bundles, OpenFromAFileAndShareTheirAssets) {
    Files::Write(Folders::Data() / "props", _bytes);
    const Ref<AsyncOperation> opening = AssetBundle::OpenFileAsync(Folders::Data() / "props");
    const Ref<AsyncOperation> missing = AssetBundle::OpenFileAsync(Folders::Data() / "none");
    // Read on the loader thread, opened in the frame after.
    EXPECT_TRUE(LoaderThread::Finish());
    _runtime.Step();
    EXPECT_TRUE(missing->IsDone() && !missing->Result());

    const Ref<AssetBundle> bundle = opening->Result<AssetBundle>();
    const Ref<TextAsset> note = bundle->LoadAsset<TextAsset>("note");
    const Ref<SceneObject> crate = bundle->LoadAsset<SceneObject>("crate");
    EXPECT_EQ(note->Text(), "hello");
    EXPECT_EQ(bundle->LoadAsset("Crate"), crate);
    EXPECT_FALSE(crate->IsActiveInHierarchy());

    const Ref<SceneObject> copy = crate->Clone();
    const Ref<AsyncOperation> scene = SceneLoader::LoadAsync(bundle->ScenePaths().at(0));
    _runtime.Step();
    EXPECT_EQ(SceneObject::Find("Gate")->GetScene(), scene->Result());
    bundle->Unload(true);
    EXPECT_FALSE(bundle || note || crate);
    EXPECT_TRUE(copy->GetTransform()->Find("Lid"));
}

TEST_F(Bundles, DamagedContentFailsItsLoadWithAnErrorThatIsNoException) {
    std::vector<LogSeverity> severities;
    const LogHook hook([&](LogSeverity severity, std::string_view) { severities.push_back(severity); });
    Files::Write(Folders::Data() / "props", "damaged");
    const Ref<AsyncOperation> opening = AssetBundle::OpenFileAsync(Folders::Data() / "props");
    EXPECT_TRUE(LoaderThread::Finish());
    _runtime.Step();
    EXPECT_TRUE(opening->IsDone());
    EXPECT_FALSE(opening->Result());
    EXPECT_THAT(severities, ElementsAre(LogSeverity::Error));
}

TEST_F(Bundles, AFaultStrikesTheNextLoadOfItsNameOnce) {
    using Kind = ContentFaults::Kind;
    using What = ContentFaults::What;
    Files::Write(Folders::Data() / "props", _bytes);
    const Ref<AssetBundle> bundle = AssetBundle::Open(_bytes);
    const std::pair<std::string, std::function<Ref<AsyncOperation>()>> loads[] = {
        {"props", [] { return AssetBundle::OpenFileAsync(Folders::Data() / "props"); }},
        {"props/note", [&] { return bundle->LoadAssetAsync("note"); }},
        {"props/yard", [&] { return SceneLoader::LoadAsync("props/yard"); }},
    };
    const LogHook hook(
        [](LogSeverity severity, std::string_view text) { EXPECT_EQ(severity, LogSeverity::Error) << text; });
    for (const auto& [name, load] : loads) {
        SCOPED_TRACE(name);
        for (const Kind kind : {Kind::Missing, Kind::Corrupt, Kind::Slow}) {
            ContentFaults::Inject(name, kind);
            EXPECT_FALSE(ContentFaults::HasStruck(name));
            const Ref<AsyncOperation> struck = load();
            const Ref<AsyncOperation> next = load();
            EXPECT_TRUE(ContentFaults::HasStruck(name));
            EXPECT_TRUE(LoaderThread::Finish());
            _runtime.Step();
            EXPECT_TRUE(next->IsDone() && next->Result()) << "Only the first load fails";
            EXPECT_EQ(struck->IsDone(), kind != Kind::Slow);
            if (kind == Kind::Slow) {
                _runtime.Step(static_cast<float>(ContentFaults::SLOW_S) / 2);
                EXPECT_FALSE(struck->IsDone());
                _runtime.Step(static_cast<float>(ContentFaults::SLOW_S) / 2);
                _runtime.Step();
                EXPECT_TRUE(struck->IsDone() && struck->Result()) << "A slow load comes late, but whole";
            } else {
                EXPECT_FALSE(struck->Result());
            }
        }
    }
    ContentFaults::StartListing();
    bundle->LoadAssetAsync("crate");
    SceneLoader::LoadAsync("props/yard");
    _runtime.Step();
    EXPECT_THAT(ContentFaults::Listing(),
                ElementsAre(ContentFaults::Load{.Name = "props/yard", .Is = What::Scene},
                            ContentFaults::Load{.Name = "props/crate", .Is = What::Template}));
    ContentFaults::Clear();
}

TEST_F(Bundles, ALastingFaultStrikesEveryLoadOfItsNameUntilTheFaultsEnd) {
    const Ref<AssetBundle> bundle = AssetBundle::Open(_bytes);
    const LogHook hook(
        [](LogSeverity severity, std::string_view text) { EXPECT_EQ(severity, LogSeverity::Error) << text; });
    ContentFaults::InjectEvery("props/note", ContentFaults::Kind::Missing);
    const Ref<AsyncOperation> first = bundle->LoadAssetAsync("note");
    const Ref<AsyncOperation> second = bundle->LoadAssetAsync("note");
    EXPECT_TRUE(LoaderThread::Finish());
    _runtime.Step();
    EXPECT_TRUE(ContentFaults::HasStruck("props/note"));
    EXPECT_TRUE(first->IsDone() && !first->Result());
    EXPECT_TRUE(second->IsDone() && !second->Result());

    ContentFaults::Clear();
    const Ref<AsyncOperation> after = bundle->LoadAssetAsync("note");
    EXPECT_TRUE(LoaderThread::Finish());
    _runtime.Step();
    EXPECT_TRUE(after->IsDone() && after->Result());
}

TEST_F(Bundles, AKeptTemplateLastsWhileItIsReferredTo) {
    Ref<SceneObject> crate = AssetBundle::Open(_bytes)->LoadAsset<SceneObject>("Crate");
    const Weak<SceneObject> watched = crate;
    AssetBundle::UnloadAll(false);
    AssetBundle::FreeUnusedTemplates();
    EXPECT_TRUE(watched);
    crate = nullptr;
    AssetBundle::FreeUnusedTemplates();
    EXPECT_FALSE(watched);
}

TEST_F(Bundles, AReopenedBundleMakesItsTemplatesFromTheirFirstReadUntilTheirBytesOrTheThemeChange) {
    const auto piece = [](std::string_view name) {
        Testing::UseTheme({{"pieces/Hinged.xml", fmt::format("<Define><Object name='{}'/></Define>", name)}});
    };
    const auto bundle = [](std::string_view lid) {
        return BundleArchive{
            "props", {{"Crate.xml", fmt::format("<Object><Object name='{}'/><Hinged/></Object>", lid)}}}
            .Pack();
    };
    const auto partsOf = [](const Ref<AssetBundle>& opened) {
        std::vector<std::string> names;
        const Ref<SceneObject> crate = opened->LoadAsset<SceneObject>("Crate");
        for (const Ref<Transform>& part : crate->GetTransform()->Children()) {
            names.push_back(part->GetSceneObject()->Name());
        }
        opened->Unload(true);
        return names;
    };
    piece("Hinge");
    const int read = TemplateCache::ReadCount();
    EXPECT_THAT(partsOf(AssetBundle::Open(bundle("Lid"))), ElementsAre("Lid", "Hinge"));
    EXPECT_EQ(TemplateCache::ReadCount(), read + 1);

    // As a screen's bundle is at each visit: made anew, from what the first read gave.
    const Ref<AssetBundle> again = AssetBundle::Open(bundle("Lid"));
    const Ref<SceneObject> made = again->LoadAsset<SceneObject>("Crate");
    EXPECT_EQ(made->GetTransform()->Children().size(), 2u);
    EXPECT_THAT(partsOf(again), ElementsAre("Lid", "Hinge"));
    EXPECT_FALSE(made) << "a tree of its own, gone with its bundle";
    EXPECT_EQ(TemplateCache::ReadCount(), read + 1);

    // A content update, and a theme whose piece changed, are read again.
    EXPECT_THAT(partsOf(AssetBundle::Open(bundle("Top"))), ElementsAre("Top", "Hinge"));
    EXPECT_EQ(TemplateCache::ReadCount(), read + 2);
    piece("Pin");
    EXPECT_THAT(partsOf(AssetBundle::Open(bundle("Top"))), ElementsAre("Top", "Pin"));
    EXPECT_EQ(TemplateCache::ReadCount(), read + 3);

    // A read that found mistakes is kept by nobody: each load reports them.
    const std::string broken = BundleArchive{"props", {{"Crate.xml", "<Object><Nothing/></Object>"}}}.Pack();
    for (int load = 1; load <= 2; ++load) {
        EXPECT_THROW(AssetBundle::Open(broken)->LoadAsset("Crate"), ContentError) << "load " << load;
        AssetBundle::UnloadAll(true);
    }
    EXPECT_EQ(TemplateCache::ReadCount(), read + 5);
}

TEST_F(Bundles, DamageIsAnErrorAndNeverWrongContent) {
    EXPECT_THROW(AssetBundle::Open(_bytes, Encoding::Crc32(_bytes) + 1), ContentError);
    for (std::size_t index = 0; index < _bytes.size(); ++index) {
        EXPECT_THROW(BundleArchive::Unpack(_bytes.substr(0, index)), ContentError) << index;
        std::string damaged = _bytes;
        damaged[index] ^= 0x55;
        try {
            for (const auto& [name, bytes] : BundleArchive::Unpack(damaged).Files) {
                EXPECT_EQ(bytes, BundleArchive::Unpack(_bytes).Files[name]) << index;
            }
        } catch (const ContentError&) {
            // Refusing is the other sound outcome.
        }
    }
}

// A name is the archive's comment: one that it cannot hold is refused, not left out of the bundle.
// What a bundle only claims is never made: a file of a hundred bytes that claims 255 MB, a picture whose head
// claims more pixels than a texture may hold, pictures of a bundle that claim more together than it may.
TEST_F(Bundles, ABombIsRefusedBeforeWhatItClaimsIsMade) {
    constexpr size_t MOST_MADE = 1 << 20;
    const std::string bomb =
        ClaimingItsFileHolds(BundleArchive{"props", {{"note.txt", "hello"}}}.Pack(), 255 << 20);
    EXPECT_LT(bomb.size(), 200u);
    TakeLargestAllocation();
    EXPECT_THROW(BundleArchive::Unpack(bomb), ContentError);
    EXPECT_LT(TakeLargestAllocation(), MOST_MADE);

    const std::string huge = PictureClaiming(Bitmap::MAX_SIDE, Bitmap::MAX_SIDE);
    TakeLargestAllocation();
    EXPECT_THROW(Bitmap::Decode({reinterpret_cast<const std::uint8_t*>(huge.data()), huge.size()}),
                 std::runtime_error);
    EXPECT_LT(TakeLargestAllocation(), MOST_MADE);

    constexpr std::uint32_t SIDE = 4096;
    BundleArchive pictures{"art", {}};
    for (int picture = 0; picture < BundleArchive::MAX_PICTURE_PIXELS / (SIDE * SIDE); ++picture) {
        pictures.Files[fmt::format("picture{}.png", picture)] = PictureClaiming(SIDE, SIDE);
    }
    EXPECT_EQ(BundleArchive::Unpack(pictures.Pack()).Files.size(), pictures.Files.size());
    pictures.Files["one_more.png"] = PictureClaiming(1, 1);
    EXPECT_THROW(BundleArchive::Unpack(pictures.Pack()), ContentError);
}

TEST_F(Bundles, ANameThatTheArchiveCannotHoldIsRefused) {
    for (const std::string& name : {std::string("\xe9props"), std::string(UINT16_MAX + 1, 'a')}) {
        EXPECT_THROW((BundleArchive{name, {{"note.txt", "hello"}}}.Pack()), ContentError) << name.size();
    }
    EXPECT_EQ(BundleArchive::Unpack(BundleArchive{"props", {{"note.txt", "hello"}}}.Pack()).Name, "props");
}

TEST_F(Bundles, TheManifestFollowsDependenciesThroughCycles) {
    const Ref<BundleManifest> written = New<BundleManifest>();
    written->Add("a", _hash, {"b"});
    written->Add("b", {}, {"c", "a"});
    const Ref<BundleManifest> read = BundleManifest::FromJson(written->ToJson());
    EXPECT_THAT(read->AllDependencies("a"), ElementsAre("b", "c"));
    EXPECT_EQ(read->HashOf("a"), _hash);
    EXPECT_THROW(BundleManifest::FromJson(R"({"bundles": {"a": 3}})"), ContentError);

    // A name whose folder no file system can hold is a bad answer: its bundle could never be kept.
    const auto naming = [&](const std::string& name) {
        const Ref<BundleManifest> manifest = New<BundleManifest>();
        manifest->Add(name, _hash, {});
        return manifest->ToJson();
    };
    const std::string longest(Files::MAX_NAME_BYTES - std::string_view(".bundle").size(), 'a');
    EXPECT_EQ(BundleManifest::FromJson(naming(longest))->HashOf(longest), _hash);
    EXPECT_THROW(BundleManifest::FromJson(naming(longest + "a")), ContentError);
    EXPECT_THROW(BundleManifest::FromJson(naming(std::string(100, '%'))), ContentError);
}

TEST_F(Bundles, TheCacheKeepsWhatWasUsedLastAndDropsDamagedCopies) {
    BundleCache& cache = BundleCache::Default();
    cache.SetMaxBytes(_bytes.size() * 2);
    EXPECT_TRUE(Store(cache, "http://host/v1/a", _hash, _bytes).first);
    EXPECT_TRUE(Store(cache, "http://host/v1/b", _hash, _bytes).first);
    EXPECT_TRUE(Open(cache, "http://host/v2/a", _hash));
    EXPECT_FALSE(cache.Contains("a", ContentHash::Of("another version")));
    EXPECT_TRUE(Store(cache, "c", _hash, _bytes).first);
    EXPECT_TRUE(cache.Contains("a", _hash));
    EXPECT_FALSE(cache.Contains("b", _hash));
    EXPECT_FALSE(Files::Exists(Folders::Cache() / "bundles" / "b.bundle" / _hash.ToString()));

    // Damaged bytes are never kept, and replace nothing but the copy that they were to replace.
    const auto [damaged, why] = Store(cache, "d", _hash, "damaged");
    EXPECT_FALSE(damaged);
    EXPECT_THAT(why, testing::Not(testing::IsEmpty()));
    EXPECT_FALSE(cache.Contains("d", _hash));
    EXPECT_FALSE(Store(cache, "a", _hash, _bytes, Encoding::Crc32(_bytes) + 1).first) << "a CRC that fails";
    EXPECT_FALSE(cache.Contains("a", _hash));
    EXPECT_TRUE(cache.Contains("c", _hash));

    // A copy damaged on disk is dropped when it is opened.
    Files::Write(Folders::Cache() / "bundles" / "c.bundle" / _hash.ToString(), "damaged");
    EXPECT_FALSE(Open(cache, "c", _hash));
    EXPECT_FALSE(cache.Contains("c", _hash));
    {
        const Files::SimulatedFullDisk fullDisk;
        const auto [full, fullWhy] = Store(cache, "e", _hash, _bytes);
        EXPECT_FALSE(full) << "a bundle that the cache cannot keep is not used";
        EXPECT_THAT(fullWhy, testing::HasSubstr("Cannot write"));
        EXPECT_FALSE(cache.Contains("e", _hash));
    }
    const auto [large, largeWhy] = Store(cache, "f", _hash, _bytes + _bytes + _bytes);
    EXPECT_FALSE(large);
    EXPECT_THAT(largeWhy, testing::HasSubstr("Cannot write"));
    // Without a hash nothing is kept, and the bundle is used all the same.
    EXPECT_TRUE(Store(cache, "g", ContentHash(), _bytes).first);
    EXPECT_EQ(cache.UsedBytes(), 0U);
}

// A bundle that arrives in a frame costs the main thread no call to the disk: the loader thread reads,
// writes and deletes. The next start walks the folder once and finds the copies and their order of use as
// they were left.
TEST_F(Bundles, TheCacheAsksTheDiskOnlyOnTheLoaderThreadAndWalksItsFolderOnlyWhenMade) {
    const std::filesystem::path folder = Folders::Cache() / "walked";
    Files::Write(folder / "left.bundle" / _hash.ToString(), _bytes);
    const std::int64_t walks = Files::WalksSoFar();
    {
        BundleCache cache(folder);
        EXPECT_EQ(Files::WalksSoFar(), walks + 1);
        const std::int64_t diskCalls = Files::DiskCallsOnThisThread();
        EXPECT_TRUE(cache.Contains("http://host/v1/left", _hash));
        cache.SetMaxBytes(_bytes.size() * 2);
        Store(cache, "a", _hash, _bytes);
        Store(cache, "b", _hash, _bytes);
        EXPECT_FALSE(cache.Contains("left", _hash)) << "the copy found on disk was used longest ago";
        EXPECT_TRUE(Open(cache, "a", _hash));
        cache.RemoveOthers("b", ContentHash::Of("another version"));
        Store(cache, "b", _hash, _bytes);
        EXPECT_EQ(cache.UsedBytes(), _bytes.size() * 2);
        EXPECT_EQ(Files::WalksSoFar(), walks + 1);
        EXPECT_EQ(Files::DiskCallsOnThisThread(), diskCalls);
    }
    AwaitLoader();
    BundleCache restarted(folder);
    EXPECT_EQ(restarted.UsedBytes(), _bytes.size() * 2);
    restarted.SetMaxBytes(_bytes.size() * 2);
    EXPECT_TRUE(Open(restarted, "b", _hash));
    Store(restarted, "c", _hash, _bytes);
    EXPECT_FALSE(restarted.Contains("a", _hash)) << "a was used before b";
    EXPECT_TRUE(restarted.Contains("b", _hash));

    // A copy that the system deleted behind the cache's back is forgotten when it is asked for.
    Files::Delete(folder / "c.bundle");
    EXPECT_FALSE(Open(restarted, "c", _hash));
    EXPECT_FALSE(restarted.Contains("c", _hash));
    EXPECT_EQ(restarted.UsedBytes(), _bytes.size());
    restarted.Clear();
    EXPECT_EQ(restarted.UsedBytes(), 0U);
    AwaitLoader();
    EXPECT_FALSE(Files::Exists(folder));
    EXPECT_EQ(Files::WalksSoFar(), walks + 2);
}

// A copy last written ahead of now counts as used at the start: the copy used since outlasts it.
TEST_F(Bundles, ACopyWrittenAheadOfNowGivesWayToOneUsedSince) {
    const std::filesystem::path folder = Folders::Cache() / "ahead";
    {
        BundleCache cache(folder);
        Store(cache, "a", _hash, _bytes);
        Store(cache, "b", _hash, _bytes);
    }
    AwaitLoader();
    ASSERT_TRUE(
        Files::SetLastWritten(folder / "a.bundle" / _hash.ToString(),
                              std::filesystem::file_time_type::clock::now() + std::chrono::hours(24 * 365)));

    BundleCache restarted(folder);
    restarted.SetMaxBytes(_bytes.size() * 2);
    EXPECT_TRUE(Open(restarted, "b", _hash));
    EXPECT_TRUE(Store(restarted, "c", _hash, _bytes).first);
    EXPECT_FALSE(restarted.Contains("a", _hash));
    EXPECT_TRUE(restarted.Contains("b", _hash));
    EXPECT_TRUE(restarted.Contains("c", _hash));
}

TEST_F(Bundles, AWriteCutOffByACrashIsNeitherCountedNorKept) {
    const std::filesystem::path folder = Folders::Cache() / "cut";
    {
        BundleCache cache(folder);
        Store(cache, "a", _hash, _bytes);
    }
    AwaitLoader();
    const std::filesystem::path cut = folder / "a.bundle" / ".81-0.tmp";
    const std::filesystem::path kept = folder / "a.bundle" / ".notes.tmp";
    Files::Write(cut, _bytes.substr(0, _bytes.size() / 2));
    Files::Write(kept, "not a write of ours");

    BundleCache restarted(folder);
    // A file that is no copy of the cache's, nor a write of its, is neither counted nor deleted.
    EXPECT_EQ(restarted.UsedBytes(), _bytes.size());
    EXPECT_TRUE(Open(restarted, "a", _hash)) << "the whole copy beside it still serves";
    AwaitLoader();
    EXPECT_FALSE(Files::Exists(cut));
    EXPECT_TRUE(Files::Exists(kept));
}

// A file in the cache's place was in the way of every copy stored, and every start downloaded them in vain.
TEST_F(Bundles, AFileInTheCachesPlaceIsDeletedAndCopiesAreKeptAgain) {
    const std::filesystem::path folder = Folders::Cache() / "taken";
    Files::Write(folder, "in the way");
    {
        BundleCache cache(folder);
        const auto [bundle, why] = Store(cache, "a", _hash, _bytes);
        EXPECT_TRUE(bundle) << why;
    }
    AwaitLoader();
    BundleCache restarted(folder);
    EXPECT_TRUE(Open(restarted, "a", _hash));
}

TEST_F(Bundles, NoNameLeadsOutOfTheCache) {
    BundleCache cache(Folders::Cache() / "outer" / "inner");
    const char* names[] = {"..", ".", "", "../../x", "http://host/..", "..%2F..%2Fy", "/etc/z"};
    for (const char* name : names) {
        Store(cache, name, _hash, _bytes);
    }
    const auto bytesBelowTheCache = [] {
        std::uint64_t bytes = 0;
        for (const Files::FoundFile& file : Files::Walk(Folders::Cache())) {
            bytes += file.Bytes;
        }
        return bytes;
    };
    EXPECT_EQ(bytesBelowTheCache(), cache.UsedBytes());
    cache.Remove("..");
    AwaitLoader();
    EXPECT_TRUE(cache.Contains("x", _hash));
    EXPECT_EQ(bytesBelowTheCache(), cache.UsedBytes());
}

// A link planted where the cache keeps a folder or a copy leads to the user's files: the cache counts none
// of them, trims none to make room and deletes nothing through the link; it begins again in folders of its
// own. A file of another shape in its folder is none of its copies either.
TEST_F(Bundles, ALinkInTheCacheLeadsToNothingThatItCountsOrDeletes) {
    const fs::path users = Folders::Data().parent_path() / "users";
    const std::string precious(64 * 1024, 'p');
    const auto plant = [&](const fs::path& file) {
        Files::Write(file, precious);
        return file;
    };
    const std::vector<fs::path> theirs = {plant(users / "movie.mp4"), plant(users / _hash.ToString()),
                                          plant(users / "props.bundle" / _hash.ToString())};
    const fs::path folder = Folders::Cache() / "bundles";
    fs::create_directories(folder.parent_path());
    fs::create_symlink(users, folder);
    {
        BundleCache cache(folder);
        EXPECT_EQ(cache.UsedBytes(), 0u);
        cache.SetMaxBytes(_bytes.size());
        EXPECT_TRUE(Store(cache, "props", _hash, _bytes).first);
        EXPECT_TRUE(Store(cache, "crates", _hash, _bytes).first);
        cache.Clear();
        AwaitLoader();
    }
    EXPECT_FALSE(fs::is_symlink(folder));

    fs::create_directories(folder / "props.bundle");
    fs::create_symlink(users / "props.bundle", folder / "crates.bundle");
    fs::create_symlink(users / _hash.ToString(), folder / "props.bundle" / ContentHash::Of("v2").ToString());
    Files::Write(folder / "notes.txt", precious);
    {
        BundleCache cache(folder);
        EXPECT_EQ(cache.UsedBytes(), 0u);
        cache.SetMaxBytes(_bytes.size());
        EXPECT_TRUE(Store(cache, "crates", _hash, _bytes).first);
        EXPECT_TRUE(Store(cache, "props", _hash, _bytes).first);
        EXPECT_TRUE(Open(cache, "props", _hash));
        cache.RemoveOthers("props", _hash);
        cache.Remove("crates");
        AwaitLoader();
    }
    for (const fs::path& file : theirs) {
        EXPECT_EQ(Files::TryRead(file), precious) << file;
    }
    EXPECT_EQ(Files::TryRead(folder / "notes.txt"), precious);
}

}  // namespace
}  // namespace Engine
