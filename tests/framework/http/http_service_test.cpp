/*
 * Runs the HTTP service and the data cache against a loopback server and compares what they report
 * with lists of short texts. A test queues the server's answers, starts requests through the
 * fixture's helpers, then calls Play, which steps frames and hands back the events noted
 * meanwhile. Success callbacks, failure callbacks and the dialog spy write to the same list, so a
 * comparison can also pin the order between them. Queued answers have to be in place before Play,
 * since an empty queue makes the server echo the request instead.
 */
#include "framework/http/http_service.h"

#include <gmock/gmock.h>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_cache.h"
#include "engine/core/encoding.h"
#include "engine/core/files.h"
#include "engine/core/stepped_clock.h"
#include "engine/device/application.h"
#include "engine/device/folders.h"
#include "engine/di/container.h"
#include "engine/net/loopback_server.h"
#include "engine/net/web_request.h"
#include "engine/scene/loader_thread.h"
#include "engine/scene/runtime.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/http/data_cache_service.h"
#include "support/engine/damages.h"

namespace Tessark {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;
using Events = std::vector<std::string>;
constexpr HttpLimits DOCUMENT = HttpLimits::Document(1024);

// Turns a network failure action into an event "dialog <reason>", so that a request held for the
// player shows up in the same list as answers and failures.
class DialogSpy final : public Object, public Handles<DServiceNetworkFailureAction> {
public:
    explicit DialogSpy(Events* events) : _events(events) {}

    void HandleDispatchAction(DServiceNetworkFailureAction action) override {
        _events->push_back("dialog " + action.Reason);
    }

private:
    // Borrowed from the fixture, which has to outlive any dispatching to the spy.
    Events* _events;
};

/// Notes are texts that begin with "note".
class NotesService final : public ADataCacheService {
public:
    using ADataCacheService::GetData;

    LogCategory GetLogCategory() const override { return LogCategory::Common; }

protected:
    bool IsUsable(std::string_view bytes) const override { return bytes.starts_with("note"); }
    // 1 << 20 is 1048576 bytes; the damage test goes 5 bytes past it.
    std::uint64_t MaxFileBytes() const override { return 1 << 20; }
};

// Member order matters: the server is declared last, so it is built after the queue and counter
// that Answer uses and destroyed before them.
class HttpServiceTest : public testing::Test {
protected:
    HttpServiceTest() {
        _container->MakeDefault();
        _container->BindInstance(_dispatch);
        _container->BindInstance(_http);
        // Both instances are bound to the default container before this runs, so that they can be
        // found there from here on.
        _http->Initialize();
        _dispatch->Register(New<DialogSpy>(&_events).Get());
    }

    ~HttpServiceTest() override {
        // The spy points into _events, which is destroyed before _dispatch because it is declared
        // after it. Dispatching therefore has to end here, while the members are still whole.
        _dispatch->Shutdown();
        _container->Dispose();
    }

    /// The server answers with what was queued, and after that with the request's own path and body.
    void Answer(const HttpRequest& request, const LoopbackServer::Respond& respond) {
        // Counted before the "/slow" exit, so a request that never gets an answer counts too.
        ++_requestCount;
        if (request.Url == "/slow") {
            return;
        }
        if (_queued.empty()) {
            respond({HttpStatus::OK, request.Url + request.Body, {{"ETag", "7"}}});
            return;
        }
        respond(_queued.front());
        _queued.pop_front();
    }

    /// What happens within the next frames. A bundle's file work goes to the loader thread, which is heard of
    /// a frame later, so that a fetch tried again after an unusable answer takes several.
    Events Play() {
        for (int frame = 0; frame < 16; ++frame) {
            // The network settles first, then the loader thread, and only then does a frame run,
            // so that the step finds finished work to report. Work that needs more than 16 rounds
            // would spill into the next Play.
            EXPECT_TRUE(_clock.WaitUntilIdle());
            EXPECT_TRUE(LoaderThread::Finish());
            _runtime.Step();
        }
        // Empties the list as it returns it, so each Play reports only what came since the last
        // one.
        return std::exchange(_events, {});
    }

    HttpService::RequestBodySuccess NoteBody() {
        return {Unowned, [this](const std::string& body) { _events.push_back("got " + body); }};
    }

    HttpService::RequestFail NoteFailure() {
        // A missing body is noted as "-", which keeps it apart from an empty one.
        return {Unowned, [this](int64_t code, const std::optional<std::string>& body) {
                    _events.push_back(fmt::format("failed {} {}", code, body.value_or("-")));
                }};
    }

    // The hash and checksum describe the bytes the caller wants, not what the server will send.
    // Queueing another bundle, or nothing, thus gives an answer that does not match.
    Ref<IWebRequestHandle> GetBundle(const std::string& bytes, const std::string& path = "/heroes") {
        const auto noteBundle = [this](Ref<AssetBundle> bundle) {
            _events.push_back("bundle " + bundle->Name());
        };
        return _http->GetAssetBundle("heroes", Url(path), ContentHash::Of(bytes), Encoding::Crc32(bytes),
                                     {Unowned, noteBundle}, NoteFailure());
    }

    void GetNotes(const std::string& version) {
        const auto failed = [this](int64_t code, bool wasCachedCopyDamaged) {
            _events.push_back(fmt::format("failed {} {}", code, wasCachedCopyDamaged ? "after damage" : "-"));
        };
        // A new service for each call carries no members over from the last, so a hit has to come
        // from the files under notes/<version>/notes.bin.
        New<NotesService>()->GetData(Url("/notes"), {version, "notes", "notes.bin"}, NoteBody(),
                                     {Unowned, failed});
    }

    std::string Url(const std::string& path) const { return _server.Url() + path; }

    // The archive is named "heroes" whatever the text, so two texts give two versions of one
    // bundle that differ by content hash.
    static std::string BundleWith(const std::string& text) {
        return BundleArchive{"heroes", {{"a.txt", text}}}.Pack();
    }

    SteppedClock _clock;
    Runtime _runtime;
    Ref<Container> _container = New<Container>();
    Ref<DispatchSystem> _dispatch = New<DispatchSystem>();
    Ref<HttpService> _http = New<HttpService>();
    Events _events;
    std::deque<HttpResponse> _queued;
    std::atomic<int> _requestCount = 0;
    LoopbackServer _server{{.request = std::bind_front(&HttpServiceTest::Answer, this)}};
};

TEST_F(HttpServiceTest, GetsPostsAndHeads) {
    _http->Get(Url("/a"), DOCUMENT, NoteBody(), NoteFailure(), true);
    // The explicit length keeps the zero byte, at which a plain literal would end. The echo is
    // "got /b" plus two bytes, hence the 8 below.
    _http->Post(Url("/b"), std::string("\0x", 2), NoteBody(), NoteFailure(), true);
    const auto noteTag = [this](const HttpHeaders& headers) {
        _events.push_back("tag " + headers.at("etag"));
    };
    _http->Head(Url("/c"), {Unowned, noteTag}, NoteFailure(), true);
    EXPECT_EQ(Play(), (Events{"got /a", std::string("got /b\0x", 8), "tag 7"}));
}

TEST_F(HttpServiceTest, AnErrorStatusKeepsItsBodyAndOnlyTheWebIsReached) {
    _queued = {{HttpStatus::SERVER_ERROR, "oops"}};
    _http->Get(Url("/a"), DOCUMENT, NoteBody(), NoteFailure(), true);
    _http->Get("file:///etc/hostname", DOCUMENT, NoteBody(), NoteFailure(), false);
    EXPECT_THAT(Play(), ElementsAre("failed 500 oops", "failed 1000 -"));
}

TEST_F(HttpServiceTest, ARequestThatCannotConnectWaitsForThePlayersRetry) {
    _server.SetOffline(true);
    _http->Get(Url("/first"), DOCUMENT, NoteBody(), NoteFailure(), true);
    _http->Post(Url("/second"), "!", NoteBody(), NoteFailure(), true);
    // With false as the last argument the request fails at once with 1000 instead of raising a
    // dialog and waiting.
    _http->Get(Url("/silent"), DOCUMENT, NoteBody(), NoteFailure(), false);
    EXPECT_THAT(Play(), ElementsAre("dialog connectivity", "dialog connectivity", "failed 1000 -"));

    _server.SetOffline(false);
    _dispatch->Dispatch(DServiceNetworkRetryAction{});
    // The request held last is answered first, and the echoed "!" shows that the body was kept for
    // the second sending.
    EXPECT_THAT(Play(), ElementsAre("got /second!", "got /first"));
}

TEST_F(HttpServiceTest, AHeldRequestLetsTheClockRunAndCanBeAborted) {
    const Ref<WebRequest> request = WebRequest::Get(Url("/slow"), DOCUMENT);
    request->Send(nullptr);
    // The server never responds to "/slow", so this also checks that a pending request does not
    // keep the clock from becoming idle.
    Play();
    EXPECT_FALSE(request->IsDone());

    request->Abort();
    Play();
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsConnectionError());
}

TEST_F(HttpServiceTest, AStoppedRequestEndsWithoutBeingSentAgain) {
    // As a bundle's handle does when it shuts down: neither fetched again nor held for the player's retry.
    const Ref<IWebRequestHandle> bundle = GetBundle(BundleWith("text"), "/slow");
    Play();
    // The handle has a current request only while one is under way; the cache test below finds
    // none after the end.
    bundle->CurrentRequest()->Abort();
    EXPECT_THAT(Play(), ElementsAre("failed 1000 -"));
    EXPECT_FALSE(bundle->HadRetry());
    EXPECT_EQ(_requestCount, 1);
}

TEST_F(HttpServiceTest, AnUnusableBundleIsFetchedAgainAndThenServedFromTheCache) {
    const std::string old = BundleWith("old");
    const std::string bytes = BundleWith("new");
    // A sound bundle of the wrong version, then an error status, then the right bytes: both kinds
    // of bad answer lead to another fetch, three requests in all.
    _queued = {{HttpStatus::OK, old}, {HttpStatus::NOT_FOUND}, {HttpStatus::OK, bytes}};
    const Ref<IWebRequestHandle> handle = GetBundle(bytes);
    EXPECT_THAT(Play(), ElementsAre("bundle heroes"));
    EXPECT_TRUE(handle->HadRetry());
    EXPECT_FALSE(handle->CurrentRequest());

    BundleCache::Default().Store("heroes", ContentHash::Of(old), 0, old, nullptr);
    // The address differs but name and hash match, so the count stays at 3. Serving the wanted
    // version also drops the stale one just stored under the same name.
    GetBundle(bytes, "/next-version/heroes");
    EXPECT_THAT(Play(), ElementsAre("bundle heroes"));
    EXPECT_EQ(_requestCount, 3);
    EXPECT_FALSE(BundleCache::Default().Contains("heroes", ContentHash::Of(old)));
}

TEST_F(HttpServiceTest, ABundleThatStaysUnusableFailsOrWaitsForTheNetwork) {
    const std::string bytes = BundleWith("text");
    GetBundle(bytes);
    EXPECT_THAT(Play(), ElementsAre("failed 1005 -"));
    {
        // Lives only to the end of this block, so that the last bundle can be stored again.
        const Files::SimulatedFullDisk fullDisk;
        _queued.assign(3, {HttpStatus::OK, bytes});
        GetBundle(bytes);
        EXPECT_THAT(Play(), ElementsAre("failed 1005 -"));
    }

    // The server itself stays online; only the reported reachability changes, and it decides that
    // a bundle waits with a dialog. The silent request fails instead.
    Application::Profile().Reachability = NetworkReachability::NotReachable;
    GetBundle(bytes);
    GetBundle(bytes)->SetSilent(true);
    EXPECT_THAT(Play(), UnorderedElementsAre("dialog connectivity_assets", "failed 1005 -"));

    _queued = {{HttpStatus::OK, bytes}};
    _dispatch->Dispatch(DServiceNetworkRetryAction{});
    EXPECT_THAT(Play(), ElementsAre("bundle heroes"));
}

TEST_F(HttpServiceTest, TheDataCacheKeepsOneVersion) {
    _queued = {{HttpStatus::OK, "note one"}, {HttpStatus::OK, "note two"}};
    GetNotes("1");
    EXPECT_THAT(Play(), ElementsAre("got note one"));
    GetNotes("1");
    // No Play in between: a cached copy is handed over before GetData returns.
    EXPECT_THAT(std::exchange(_events, {}), ElementsAre("got note one"));

    GetNotes("2");
    EXPECT_THAT(Play(), ElementsAre("got note two"));
    EXPECT_FALSE(Files::Exists(Folders::Cache() / "notes/1"));
}

TEST_F(HttpServiceTest, TheDataCacheStoresNothingOnAFullOrBlockedDiskOrOutsideItself) {
    // A version that no folder can be named after is a bad answer of the server's, told as content that
    // cannot be read, never as a failed connection: one past the file system's limit of a name too.
    for (const std::string& version : {std::string(".."), std::string("../up"), std::string("a\\b"),
                                       std::string(Files::MAX_NAME_BYTES + 1, 'v')}) {
        GetNotes(version);
        EXPECT_THAT(Play(), ElementsAre("failed 1001 after damage")) << version;
    }
    EXPECT_EQ(_requestCount, 0);
    // The longest name allowed still works, one byte more was refused above. The answer is the
    // echo "/notes", which is delivered although IsUsable would turn it down.
    GetNotes(std::string(Files::MAX_NAME_BYTES, 'v'));
    EXPECT_THAT(Play(), ElementsAre(testing::StartsWith("got ")));

    // A download that cannot be kept for another reason than room fails too, and never with the code of a
    // success: here a file stands where the cache's folder should be.
    std::filesystem::remove_all(Folders::Cache());
    Files::Write(Folders::Cache(), "in the way");
    GetNotes("1");
    EXPECT_THAT(Play(), ElementsAre("failed 1001 -"));
    // The blocking file has to go, or the next case would fail for the same reason instead of for
    // lack of room.
    std::filesystem::remove(Folders::Cache());
    std::filesystem::create_directories(Folders::Cache());

    const Files::SimulatedFullDisk fullDisk;
    GetNotes("1");
    EXPECT_THAT(Play(), ElementsAre("failed 1004 -"));
    EXPECT_FALSE(Files::Exists(Folders::Cache() / "notes/1/notes.bin"));
}

TEST_F(HttpServiceTest, ADamagedFileInTheDataCacheIsFetchedAgainAtOnce) {
    const std::filesystem::path file = Folders::Cache() / "notes/1/notes.bin";
    const std::filesystem::path digest = file.string() + ".sha256";
    _queued = {{HttpStatus::OK, "note one"}};
    GetNotes("1");
    Play();
    for (const std::filesystem::path& damaged : {file, digest}) {
        // Read before the damage, as the bytes that the new fetch has to restore.
        const std::string good = Files::Read(damaged);
        for (const auto& [damage, bytes] : Engine::Testing::DamagesOf(good)) {
            SCOPED_TRACE(damaged.filename().string() + ", " + damage);
            Files::Write(damaged, bytes);
            _queued = {{HttpStatus::OK, "note one"}};
            GetNotes("1");
            EXPECT_THAT(Play(), ElementsAre("got note one"));
            // With a damaged digest the file still says "note one", so the event alone could not
            // tell a new fetch from the cached copy; the restored bytes can.
            EXPECT_EQ(Files::Read(damaged), good);
        }
    }

    // A file larger than any that the service keeps is damage too, even one that its digest vouches for.
    const std::string tooLong = "note " + std::string(1 << 20, 'a');
    // The text starts with "note" and gets a matching digest, which leaves its size, 1048581
    // bytes, as the only ground to refuse it.
    Files::Write(file, tooLong);
    Files::Write(digest, Encoding::Sha256(tooLong));
    _queued = {{HttpStatus::OK, "note one"}};
    GetNotes("1");
    EXPECT_THAT(Play(), ElementsAre("got note one"));
    EXPECT_EQ(Files::Read(file), "note one");

    // Without a digest that can be read nothing vouches for the bytes, however sound they look.
    for (const bool isFolder : {false, true}) {
        SCOPED_TRACE(isFolder ? "a folder for a digest" : "no digest");
        std::filesystem::remove(digest);
        if (isFolder) {
            std::filesystem::create_directory(digest);
        }
        Files::Write(file, "note two");
        _queued = {{HttpStatus::OK, "note one"}};
        GetNotes("1");
        EXPECT_THAT(Play(), ElementsAre("got note one"));
        // In the second round a folder stands at this path, so the service has to replace it with
        // a file.
        EXPECT_EQ(Files::Read(digest), Encoding::Sha256("note one"));
    }
    Files::Write(file, "\x89PNG");
    _queued = {{HttpStatus::NOT_FOUND, "gone"}};
    GetNotes("1");
    // One answer is queued, and a second fetch would have got the echo, so the error is final
    // after one request. The damaged file is removed even though nothing replaces it.
    EXPECT_THAT(Play(), ElementsAre("failed 404 after damage"));
    EXPECT_FALSE(Files::Exists(file));
}

}  // namespace
}  // namespace Tessark
