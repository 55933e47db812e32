/*
 * Drives the gamedata manager through downloads from a loopback HTTP server, its cache on disk and
 * changes of the player's variants. Load requests a version, then alternates between waiting for
 * background work and stepping a frame until the callback has stored a result. ContentServer sets
 * what a download yields and records the requests, which tells a download from a cache hit.
 * Observer collects the fatal reports and rebuild announcements sent through the dispatcher. A
 * test usually checks several of these together with the logged errors, since a load can fail and
 * still leave older data in use.
 */
#include "gamedata/gamedata_manager.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <mutex>

#include "engine/core/files.h"
#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "engine/net/loopback_server.h"
#include "engine/scene/runtime.h"
#include "framework/states/game_state_actions.h"
#include "gamedata/gamedata_actions.h"
#include "gamedata/gamedata_service.h"
#include "player/model/player_actions.h"
#include "support/engine/stalled_waits.h"
#include "support/gamedata_fixture.h"

namespace Taviolo {
namespace {

using enum FetchContentResult;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

// Each friend list size equals its variant's id, with 1 for the base, so that one number shows
// whose constants are in use. Variant 4 lacks the currency ids and variant 5 the energy ids.
constexpr std::string_view GOOD_FILE = R"({
    battle_script: [104, 105], constants: [{friend_list_size: 1, currency_ids: {}, energy_ids: {}}],
    variant_static: [
        {id: 2, data: {constants: [{friend_list_size: 2, currency_ids: {}, energy_ids: {}}]}},
        {id: 3, data: {constants: [{friend_list_size: 3, currency_ids: {}, energy_ids: {}}]}},
        {id: 4, data: {constants: [{friend_list_size: 4, energy_ids: {}}]}},
        {id: 5, data: {constants: [{friend_list_size: 5, currency_ids: {}}]}}]
})";

class Observer final : public Object, public Handles<DFatalAction, DGamedataDomainLoadedAction> {
public:
    void HandleDispatchAction(DFatalAction action) override { Fatals.push_back(action.ReasonDetail); }
    void HandleDispatchAction(DGamedataDomainLoadedAction) override { ++Rebuilds; }

    std::vector<std::string> Fatals;
    int Rebuilds = 0;
};

/// Serves one file at every path; none while the file is empty.
class ContentServer {
public:
    std::string Url() const { return _server.Url(); }

    // Takes effect with the next request. The lock is shared with Answer, which the server calls
    // while a test is running.
    void Publish(std::string file) {
        const std::scoped_lock lock(_mutex);
        _file = std::move(file);
    }

    // Returns a copy made under the lock, so a test can examine it while the server goes on
    // recording.
    std::vector<std::string> Requests() {
        const std::scoped_lock lock(_mutex);
        return _requests;
    }

private:
    // Records the request before choosing the answer, so one that ends in NOT_FOUND is counted
    // too.
    HttpResponse Answer(const HttpRequest& request) {
        const std::scoped_lock lock(_mutex);
        _requests.push_back(request.Url);
        return {.Status = _file.empty() ? HttpStatus::NOT_FOUND : HttpStatus::OK, .Body = _file};
    }

    std::mutex _mutex;
    std::string _file = CompileGamedata(GOOD_FILE);
    std::vector<std::string> _requests;
    // Declared last, so the mutex, the file and the request list exist before the server can call
    // Answer, and outlive it on destruction.
    LoopbackServer _server{{.request = [this](const HttpRequest& request, LoopbackServer::Respond respond) {
        respond(Answer(request));
    }}};
};

class GamedataLoading : public GamedataFixture {
protected:
    // The services are bound before the manager is instantiated. The observer registers last, so
    // its counts start after the manager's setup.
    GamedataLoading() {
        _container->Bind<HttpService>();
        _container->Bind<GamedataService>();
        _manager = _container->Instantiate<GamedataManager>();
        _manager->Initialize();
        _dispatch->Register(_observer.Get());
    }

    // Clears the previous result first, so an old answer cannot pass for a new one. Returns an
    // empty optional if the callback has not run within LOAD_FRAMES frames, which ends the test
    // with a failure instead of a hang.
    std::optional<FetchContentResult> Load(const std::string& version, bool force = false) {
        _result.reset();
        _manager->LoadGamedata(_server.Url(), version, force,
                               {Unowned, [this](FetchContentResult result) { _result = result; }});
        // The download, and the file work on the loader thread after it, end before the frame that hears of
        // them, so that a load takes a few frames however the threads are scheduled.
        for (int frame = 0; frame < LOAD_FRAMES && !_result; ++frame) {
            EXPECT_TRUE(Engine::Testing::WaitUntilIdleShowingWhatHoldsIt(_clock));
            _runtime.Step();
        }
        return _result;
    }

    // Sends a whole new player, so the ids given replace the earlier ones, and their order is
    // kept.
    void ChangePlayer(std::initializer_list<uint64_t> variantIds) {
        const auto player = NewMessage<Serverproto::Player>();
        player->mutable_variant_ids()->Add(variantIds.begin(), variantIds.end());
        _dispatch->Dispatch(DPlayerChangeAction{player});
    }

    static std::filesystem::path CachedFile(std::string_view version) {
        return Folders::Cache() / "gamedata" / version / "gamedata.bin";
    }

    static constexpr int LOAD_FRAMES = 20;

    SteppedClock _clock;
    Runtime _runtime;
    ContentServer _server;
    Ref<Observer> _observer = New<Observer>();
    Ref<GamedataManager> _manager;
    std::optional<FetchContentResult> _result;
};

TEST_F(GamedataLoading, EachVersionIsDownloadedOnce) {
    EXPECT_EQ(Load("a"), NewGamedata);
    EXPECT_EQ(_manager->LoadedVersion(), "a");
    EXPECT_EQ(_manager->BattleScript(), "hi");
    EXPECT_EQ(Load("a"), AlreadyUpToDate);
    // Forcing applies the version again although it is current, but takes it from the cache: the
    // requests below show a single download of "a".
    EXPECT_EQ(Load("a", true), NewGamedata);
    EXPECT_EQ(Load("b"), NewGamedata);

    EXPECT_THAT(_server.Requests(), ElementsAre(EndsWith("/gamedata/a/gamedata-static.bin"),
                                                EndsWith("/gamedata/b/gamedata-static.bin")));
    // One rebuild each for "a", the forced "a" and "b". The load that was already up to date
    // caused none.
    EXPECT_EQ(_observer->Rebuilds, 3);
    // Loading "b" removes the cached file of "a".
    EXPECT_FALSE(exists(CachedFile("a")));
    EXPECT_TRUE(exists(CachedFile("b")));
}

TEST_F(GamedataLoading, VariantsFollowThePlayerAndOutlastAVersion) {
    ChangePlayer({2});
    Load("a");
    // The player change came before there was any gamedata, and this first load shows the base
    // constants.
    EXPECT_EQ(_gamedata->Constants().FriendListSize(), 1u);

    ChangePlayer({2, 3});
    // Neither the same variants again nor an action without a player causes a rebuild or drops the
    // variants: the count of 2 is the load plus the first change.
    ChangePlayer({2, 3});
    _dispatch->Dispatch(DPlayerChangeAction{});
    EXPECT_EQ(_gamedata->Constants().FriendListSize(), 3u);
    EXPECT_EQ(_observer->Rebuilds, 2);

    // The same ids in another order are a different choice: 2 now comes last and wins, and the
    // load of "b" has to keep it so.
    ChangePlayer({3, 2});
    Load("b");
    EXPECT_EQ(_gamedata->Constants().FriendListSize(), 2u);

    ChangePlayer({});
    EXPECT_EQ(_gamedata->Constants().FriendListSize(), 1u);
}

// A variant's constants replace the base's whole, so ones without the currencies' or the energies' ids would
// leave no screen that could be shown: such a variant is left out, and the others apply in their order.
TEST_F(GamedataLoading, AVariantWhoseConstantsLackTheIdsOfCurrenciesOrEnergiesIsNotApplied) {
    Load("a");
    ChangePlayer({4});
    EXPECT_EQ(_gamedata->Constants().FriendListSize(), 1u);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(EndsWith("Variant [4] has constants without CurrencyIds; it is not applied")));

    // Variant 2 stays in effect although two damaged ones follow it in the list. The errors appear
    // in the order of the ids.
    ChangePlayer({2, 5, 4});
    EXPECT_EQ(_gamedata->Constants().FriendListSize(), 2u);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(EndsWith("Variant [5] has constants without EnergyIds; it is not applied"),
                            EndsWith("Variant [4] has constants without CurrencyIds; it is not applied")));

    // A later version is loaded with the player's variants, the damaged one still left out.
    ChangePlayer({5, 3});
    // Drops the error that the player change has just logged, so the one checked below must come
    // from the load of "b".
    TakeErrors();
    EXPECT_EQ(Load("b"), NewGamedata);
    EXPECT_EQ(_gamedata->Constants().FriendListSize(), 3u);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(EndsWith("Variant [5] has constants without EnergyIds; it is not applied")));
}

TEST_F(GamedataLoading, ADamagedCacheIsFetchedAgainAtOnce) {
    Load("a");
    // Cuts the file to its first 40 bytes: it still exists, but can no longer be parsed.
    Files::Write(CachedFile("a"), Files::Read(CachedFile("a")).substr(0, 40));

    // Forced, because an ordinary load would report "a" as up to date and not touch the cache. The
    // damage is logged but is not fatal, and the second request is the repair.
    EXPECT_EQ(Load("a", true), NewGamedata);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("gamedata.bin is damaged, and is fetched again")));
    EXPECT_THAT(_observer->Fatals, IsEmpty());
    EXPECT_EQ(_manager->BattleScript(), "hi");
    EXPECT_EQ(_server.Requests().size(), 2u);
}

TEST_F(GamedataLoading, ADamagedCacheThatCannotBeReplacedIsAContentFailure) {
    Load("a");
    // The empty file makes the server answer NOT_FOUND, the other one arrives but is no gamedata.
    // Both end in the same fatal report, about parsing and not about fetching.
    for (const std::string& replacement : {std::string(), std::string("no game data")}) {
        Files::Write(CachedFile("a"), "");
        _server.Publish(replacement);
        EXPECT_EQ(Load("a", true), Error);
        EXPECT_THAT(TakeErrors(), Contains(EndsWith("Failed to parse gamedata.")));
        // The exchange empties the list, so the second round checks its own report alone.
        EXPECT_THAT(std::exchange(_observer->Fatals, {}), ElementsAre("parse_gamedata")) << replacement;
    }
}

// Each file downloads and parses but lacks one thing that is needed: in turn the battle script,
// the constants, the currency ids and the energy ids.
TEST_F(GamedataLoading, AFileThatCannotBeAppliedIsNotKept) {
    for (const std::string_view incomplete :
         {"{constants: [{currency_ids: {}, energy_ids: {}}]}", "{battle_script: [1]}",
          "{battle_script: [1], constants: [{energy_ids: {}}]}",
          "{battle_script: [1], constants: [{currency_ids: {}}]}"}) {
        _server.Publish(CompileGamedata(incomplete));
        EXPECT_EQ(Load("a"), Error);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Exception while setting gamedata: ")));
        // Three of the files do bring a script, so it must not be kept from a load that fails. The
        // cached file goes as well, or the next load of "a" would find the same bad data.
        EXPECT_EQ(_manager->BattleScript(), "");
        EXPECT_FALSE(exists(CachedFile("a")));
    }
    EXPECT_THAT(_observer->Fatals, IsEmpty());

    _server.Publish(CompileGamedata(GOOD_FILE));
    // The same version name works once the server has a complete file, because nothing of the
    // failed attempts was kept.
    EXPECT_EQ(Load("a"), NewGamedata);
}

TEST_F(GamedataLoading, AFailedDownloadIsFatalAndLeavesTheOldDataInUse) {
    Load("a");
    _server.Publish("");

    EXPECT_EQ(Load("b"), Error);
    EXPECT_THAT(TakeErrors(), Contains(EndsWith("Failed to download gamedata. Error code [404]")));
    EXPECT_THAT(_observer->Fatals, ElementsAre("fetch_gamedata"));
    // The version is forgotten while the constants of "a" stay in use. That is why asking for "a"
    // again gives NewGamedata and not AlreadyUpToDate, and with the server still answering
    // NOT_FOUND, the data has to come from the cache.
    EXPECT_EQ(_manager->LoadedVersion(), "");
    EXPECT_EQ(_gamedata->Constants().FriendListSize(), 1u);
    EXPECT_EQ(Load("a"), NewGamedata);
}

// The version becomes a folder name in the cache and a part of the URL, so one that could lead
// elsewhere is refused before any request is sent. The code 0 in the error stands where an HTTP
// status would otherwise be.
TEST_F(GamedataLoading, AVersionThatIsAPathIsRefused) {
    for (const char* version : {"..", "../a", "a\\b"}) {
        EXPECT_EQ(Load(version), Error);
        EXPECT_THAT(TakeErrors(), ElementsAre(EndsWith("Error code [0]")));
    }
    EXPECT_THAT(_server.Requests(), IsEmpty());
}

}  // namespace
}  // namespace Taviolo
