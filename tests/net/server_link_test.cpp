// The whole way from a call to the sandbox and back, over real sockets.

#include <gmock/gmock.h>

#include <mutex>

#include "app/model/account_actions.h"
#include "app/services/bootstrap_config.h"
#include "engine/core/log.h"
#include "engine/core/stepped_clock.h"
#include "engine/device/application.h"
#include "engine/device/folders.h"
#include "engine/di/container.h"
#include "engine/net/web_socket.h"
#include "engine/scene/runtime.h"
#include "framework/dialogs/i_system_dialog_manager.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/http/http_service.h"
#include "framework/localization/localization_manager.h"
#include "framework/states/game_state_actions.h"
#include "framework/time/procrastinator.h"
#include "gamedata/gamedata_installer.h"
#include "net/analytics_ids.h"
#include "net/game_service_manager.h"
#include "net/http_game_service_transport.h"
#include "net/net_installer.h"
#include "net/rpc_actions.h"
#include "net/services/core.h"
#include "net/services/inventory_service.h"
#include "net/services/store_service.h"
#include "net/stubs/battle_service_stub.h"
#include "net/stubs/player_service_stub.h"
#include "net/ws_game_service_transport.h"
#include "player/model/player_actions.h"
#include "sandbox/server.h"
#include "support/engine/stalled_waits.h"

namespace Taviolo {
namespace {

using namespace serverproto;
using Sandbox::Fault;
using Sandbox::World;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Events = std::vector<std::string>;

/// Stands in for the rest of the app, and notes what it is told.
class Surroundings final
    : public Object,
      public IAnalyticsIds,
      public ISystemDialogManager,
      public Handles<DRpcFailAction, DFatalAction, DServiceNetworkFailureAction,
                     DLockableFeatureUpdatedDynamicMessage, DFinishedProcessingDynamicMessages,
                     DInventoryDeltaAction, DWsTransportErrorAction> {
public:
    std::string AnalyticsRevId() const override { return RevId; }
    std::string AnalyticsDeviceId() const override { return "0"; }
    // Shows up in the order of notes too: EnergyOutOfSyncError expects its dialog after the rpc
    // fail and before the caller's done.
    void Show(const Ref<DialogContext>&) override { Seen.push_back("dialog"); }
    bool IsAnyDialogShowing() const override { return false; }

    // Raised beside the caller's own failure callback, and also for a silenced call, so a test can
    // tell the two reports apart by their notes.
    void HandleDispatchAction(DRpcFailAction action) override {
        Seen.push_back(Format("rpc fail {0}", action.ErrorCode));
    }
    void HandleDispatchAction(DFatalAction action) override {
        Seen.push_back(Format("fatal {0}", action.Reason));
    }
    // The question put to the player when the network is gone. The call is not failed by it, so no
    // failure or done comes along with this note.
    void HandleDispatchAction(DServiceNetworkFailureAction action) override {
        Seen.push_back("ask " + action.Reason);
    }
    void HandleDispatchAction(DFinishedProcessingDynamicMessages) override { Seen.push_back("pushes end"); }
    void HandleDispatchAction(DLockableFeatureUpdatedDynamicMessage action) override {
        Seen.push_back(Format("feature {0}", action.FeatureIndex));
    }

    void HandleDispatchAction(DInventoryDeltaAction) override { Seen.push_back("delta"); }
    void HandleDispatchAction(DWsTransportErrorAction) override { ++SocketErrors; }

    // Empty by default, and an empty one leaves its parameter out of the socket's address
    // altogether, as the last test expects.
    std::string RevId;
    Events Seen;
    /// Apart from the rest: every reply with an error code raises one.
    int SocketErrors = 0;
};

// Lets the tests see the service's own handling of a reply, which runs before the pushes and
// before the caller's callbacks.
class HookedPlayerService final : public Serverproto::APlayerService {
    void FindPlayerServiceSuccess(const Message<FindPlayersResponse>&, bool isCached) override {
        // Noted before the throw, so that a hook that fails still leaves its mark and the tests
        // can tell that it ran.
        _surroundings->Seen.push_back(isCached ? "cached hook" : "hook");
        if (HookThrows) {
            throw std::out_of_range("a reply that the client cannot take in");
        }
    }

    // The same object as the fixture's _app, so hook notes and callback notes land in one list and
    // their order can be compared.
    Inject<Surroundings> _surroundings{this};

public:
    bool HookThrows = false;
};

// Builds the client's networking against a sandbox server in the same process and logs in before
// the test body runs. A test queues calls, plays frames with Play and compares the notes that come
// back; nothing moves on between two Play calls unless the test moves it.
class ServerLink : public testing::Test {
protected:
    // One frame of simulated time: Play() runs 20 of them, and Play(FRAME_S) exactly one.
    static constexpr double FRAME_S = 0.1;

    // The order matters: the bindings come before the first Resolve, the service address before
    // the login that calls it, and the transport and manager before LogIn, which ticks both
    // through Play.
    ServerLink() {
        _container->MakeDefault();
        // One object under three types, so the address parameters and the dialogs of the code
        // under test come from and go to the same place that the tests read.
        _container->BindInstance(_app).AlsoAs<IAnalyticsIds, ISystemDialogManager>();
        _container->BindInstance(_dispatch);
        _container->BindInstance(_procrastinator);
        _container->BindInstance(_config);
        _container->BindInstance(_players).AlsoAs<AServiceClient>();
        _container->Bind<HttpService>();
        _container->Bind<LocalizationManager>();
        InstallGamedata(*_container);
        InstallNet(*_container);

        _config->ServiceUrl = _server.Url();
        _dispatch->Register(_app.Get());
        _container->Resolve<HttpService>()->Initialize();
        _transport = _container->Resolve<IGameServiceTransport>();
        _manager = _container->Resolve<GameServiceManager>();
        _manager->Initialize();
        // A find_player that does nothing but succeed, for the tests that care about the call's
        // way and not its content. A later OnFind replaces it.
        OnFind([](World&) {});
        LogIn();
    }

    // The transport goes first, since shutting it down fails the calls still waiting, and their
    // callbacks write into _app through this fixture. It must bear a second Shutdown, as one of
    // the cases below has already shut it down by then.
    ~ServerLink() override {
        _transport->Shutdown();
        _manager->Shutdown();
        _procrastinator->Shutdown();
        _dispatch->Shutdown();
        _container->Dispose();
    }

    // Two steps: the token is fetched with a call of its own, and its success callback opens the
    // socket with that token. Neither has happened when AuthToken returns; the frames that Play
    // runs carry both out.
    void LogIn() {
        const auto request = NewMessage<AuthTokenRequest>();
        request->set_auth_type(ANON_ANDROID);
        const auto connect = [this](const Message<AuthTokenResponse>& response) {
            _transport->Initialize(ANON_ANDROID, response->auth_token(), "", nullptr);
        };
        _container->Resolve<Serverproto::Core>()->AuthToken(request, {.success = {Unowned, connect}});
        Play();
        // A fatal failure while the fixture is constructed keeps googletest from running the test
        // body, so no test goes on without a connection.
        ASSERT_TRUE(_server.HasClient());
        // Tests that count the server's calls count from here, without the login.
        _server.ClearCalls();
    }

    // Runs the given simulated time frame by frame, then hands over the notes made since the last
    // time and leaves the list empty. Notes made before the call, by a callback run from the test
    // itself for instance, are among them. A Play whose result is ignored therefore throws its
    // notes away.
    Events Play(double seconds = 2) {
        // Rounded, not cut off: 0.1 has no exact binary form, so a quotient could fall just short
        // of the whole number and lose a frame. Play(7) gives 70 frames, Play(0.5) gives 5.
        for (int frame = 0; frame < std::lround(seconds / FRAME_S); ++frame) {
            _clock.Advance(TimeSpan::FromSeconds(FRAME_S));
            // The sockets are real, so what the new time set off has to settle before the ticks
            // look at it. Without the wait, the frame in which a reply shows up would depend on
            // the machine's speed.
            EXPECT_TRUE(_clock.WaitUntilIdle());
            _runtime.Step(FRAME_S);
            _procrastinator->TickUpdate();
            _transport->TickUpdate();
            _manager->TickUpdate();
        }
        return std::exchange(_app->Seen, {});
    }

    // Callbacks that note what the caller is told. With silent set, success, failure and done are
    // all held back, while the hook, the pushes and the rpc fail report still come.
    template <class Response>
    RpcCallbacks<Response> Noted(bool silent = false) {
        return {
            .success = {Unowned, [this] { _app->Seen.push_back("success"); }},
            .failure = {Unowned, [this](int64_t code) { _app->Seen.push_back(Format("failure {0}", code)); }},
            .done = {Unowned, [this] { _app->Seen.push_back("done"); }},
            .silence = {Unowned, [silent] { return silent; }}};
    }

    static Message<FindPlayersRequest> FindRequest(const std::string& name) {
        const auto request = NewMessage<FindPlayersRequest>();
        // Written through reflection to the first field in order of declaration, which is index 0
        // and not field number 0. SetString needs that field to be a single string. Names that
        // differ make requests that differ, which is what the cache tests rely on.
        request->GetReflection()->SetString(request.Get(), request->GetDescriptor()->field(0), name);
        return request;
    }

    // Only queues the call; its notes come with the next Play. Calls with the same name make equal
    // requests, so a reply that was kept can answer the later one.
    void Find(const std::string& name = "", bool silent = false) {
        _players->FindPlayer(FindRequest(name), Noted<FindPlayersResponse>(silent));
    }

    // Sets what the server does on find_player before it replies. The response itself is left as
    // it is, and the task is copied into the handler because it runs long after this function has
    // returned.
    void OnFind(World::Task task) {
        _server.Override<FindPlayersRequest, FindPlayersResponse>(
            "find_player", [task](World& world, auto&, auto&) { task(world); });
    }

    static LockableFeatureUpdated FeatureUpdate(uint64_t feature) {
        LockableFeatureUpdated update;
        update.add_updated_features()->set_feature_index(feature);
        return update;
    }

    // The notes of a plain call that went to the server. The hook's note is the sole difference
    // from FROM_CACHE, so comparing with one or the other tells where the reply came from.
    const Events SUCCEEDED{"hook", "success", "done"};
    const Events FROM_CACHE{"cached hook", "success", "done"};

    // Members are destroyed in reverse order, so the clock and the runtime, declared first,
    // outlive the server and the client objects that run on them.
    SteppedClock _clock;
    Runtime _runtime;
    Sandbox::Server _server{Folders::Data(), TAVIOLO_BUILD_DIR};
    Ref<Container> _container = New<Container>();
    Ref<Surroundings> _app = New<Surroundings>();
    Ref<DispatchSystem> _dispatch = New<DispatchSystem>();
    Ref<Procrastinator> _procrastinator = New<Procrastinator>();
    Ref<BootstrapConfig> _config = New<BootstrapConfig>();
    Ref<HookedPlayerService> _players = New<HookedPlayerService>();
    Ref<IGameServiceTransport> _transport;
    Ref<GameServiceManager> _manager;
};

TEST_F(ServerLink, TheHookRunsFirstThenThePushesThenTheCaller) {
    OnFind([](World& world) { world.Push(LOCKABLE_FEATURE_UPDATED_DYNAMIC_MESSAGE, FeatureUpdate(7)); });
    Find();
    EXPECT_THAT(Play(), ElementsAre("hook", "feature 7", "pushes end", "success", "done"));

    // Silence is for the caller alone: the hook and the pushes still run, but success and done
    // stay away.
    Find("", true);
    EXPECT_THAT(Play(), ElementsAre("hook", "feature 7", "pushes end"));

    const RequestEnvelope envelope = _server.LastEnvelope("find_player");
    // Numbering starts at 0, so the second find bears 1.
    EXPECT_EQ(envelope.correlation_id(), 1);
    EXPECT_EQ(envelope.client_version(), "latest");
}

TEST_F(ServerLink, ADeltaIsAppliedBeforeThePushesAndOnlyForAReplyThatSucceeded) {
    _server.Override<TrainUnitRequest, TrainUnitResponse>(
        "train_unit", [](World& world, auto&, auto& response) {
            // Touching the submessage is enough to make it present in the reply; an empty delta is
            // still announced.
            response.mutable_inventory_delta();
            world.Push(LOCKABLE_FEATURE_UPDATED_DYNAMIC_MESSAGE, FeatureUpdate(7));
        });
    const auto train = [this] {
        _container->Resolve<Serverproto::InventoryService>()->TrainUnit(NewMessage<TrainUnitRequest>(),
                                                                        Noted<TrainUnitResponse>());
        return Play();
    };
    EXPECT_THAT(train(), ElementsAre("delta", "feature 7", "pushes end", "success", "done"));

    // A fault hits one call unless told otherwise. The handler above stays in place, but the reply
    // arrives unreadable, so neither its delta nor its push may show.
    _server.Inject("train_unit", Fault::Garble());
    EXPECT_THAT(train(), ElementsAre("failure 1001", "rpc fail 1001", "done"));
}

TEST_F(ServerLink, AnErrorReplyFailsOnlyItsOwnCall) {
    const std::pair<Fault, Events> cases[] = {
        {Fault::Fail(Error), {"failure 2001", "rpc fail 2001", "done"}},
        // A version the server takes no more asks for the update, wherever the call was made, and the call
        // still fails as its own.
        {Fault::Fail(InvalidClientVersion),
         {"fatal InvalidClientVersion", "failure 2002", "rpc fail 2002", "done"}},
        {Fault::Fail(EnergyOutOfSyncError), {"failure 2054", "rpc fail 2054", "dialog", "done"}},
        {Fault::Garble(), {"failure 1001", "rpc fail 1001", "done"}},
    };
    // Taken by value, since the expected notes are lengthened inside the loop and the table is
    // const.
    for (auto [fault, expected] : cases) {
        _server.Inject("find_player", fault);
        Find();
        // The second call meets no fault, so its plain success after the first one's failure shows
        // that the queue went on.
        Find();
        expected.insert(expected.end(), SUCCEEDED.begin(), SUCCEEDED.end());
        EXPECT_EQ(Play(), expected);
    }

    _server.Inject("find_player", Fault::Fail(Error));
    Find("", true);
    // Silencing a failure holds back the caller's failure and done, but the report to the rest of
    // the app still goes out.
    EXPECT_THAT(Play(), ElementsAre("rpc fail 2001"));
}

TEST_F(ServerLink, ACallbackThatThrowsDoesNotHoldTheQueueUp) {
    // This call has no done callback and its success throws, so its hook is all it leaves behind.
    // No failure is reported for it, and the next call runs as usual.
    _players->FindPlayer(NewMessage<FindPlayersRequest>(),
                         {.success = [] { throw std::runtime_error("oops"); }});
    Find();
    EXPECT_THAT(Play(), ElementsAre("hook", "hook", "success", "done"));
}

TEST_F(ServerLink, AReplyThatCannotBeTakenInStillEndsItsCall) {
    OnFind([](World& world) {
        world.CacheFor(TimeSpan::FromHours(1));
        world.Push(LOCKABLE_FEATURE_UPDATED_DYNAMIC_MESSAGE, FeatureUpdate(7));
    });
    // What the caller gets when the hook throws: the reply did arrive, yet the call ends as a
    // failure, with done still last.
    const Events failed{"failure 1001", "rpc fail 1001", "done"};
    const auto findWithFaultyHook = [this](bool hookThrows) {
        _players->HookThrows = hookThrows;
        Find();
        return Play();
    };
    Events expected{"hook", "feature 7", "pushes end"};
    expected.insert(expected.end(), failed.begin(), failed.end());
    EXPECT_EQ(findWithFaultyHook(true), expected) << "the pushes still count, and the caller hears of it";
    EXPECT_EQ(findWithFaultyHook(false), (Events{"hook", "feature 7", "pushes end", "success", "done"}))
        << "the reply that failed was not kept";

    // A reply from the cache brings no pushes with it, so the failure follows straight after the
    // hook. The failure also drops the kept reply, which is why the next find goes to the server
    // again.
    expected = {"cached hook"};
    expected.insert(expected.end(), failed.begin(), failed.end());
    EXPECT_EQ(findWithFaultyHook(true), expected);
    EXPECT_EQ(findWithFaultyHook(false), (Events{"hook", "feature 7", "pushes end", "success", "done"}));
    // Four finds, three calls: the first failed and was not kept, the second went out and was
    // kept, the third was served from the cache and dropped it, the fourth went out again.
    EXPECT_EQ(_server.Calls().size(), 3);

    // A caller's own callback that throws keeps neither the failure's report nor `done` away.
    const Action noteDone{Unowned, [this] { _app->Seen.push_back("done"); }};
    // A new name, because the reply to the empty name is kept for an hour and would answer without
    // a trip to the server.
    _players->FindPlayer(FindRequest("a"),
                         {.success = [] { throw std::runtime_error("oops"); }, .done = noteDone});
    EXPECT_THAT(Play(), ElementsAre("hook", "feature 7", "pushes end", "done"));
    _server.Inject("find_player", Fault::Fail(Error));
    // Another new name, for the same reason: a kept reply would hide the injected fault.
    _players->FindPlayer(FindRequest("b"),
                         {.failure = [] { throw std::runtime_error("oops"); }, .done = noteDone});
    EXPECT_THAT(Play(), ElementsAre("rpc fail 2001", "done"));
}

TEST_F(ServerLink, ARejectedTokenIsFatal) {
    _server.RevokeTokens();
    Find();
    // A refused token ends the call with the fatal and done alone; there is no failure and no rpc
    // fail.
    EXPECT_THAT(Play(), ElementsAre("fatal InvalidAuthToken", "done"));
    // The refused token is forgotten, so it cannot be read back and used again.
    EXPECT_EQ(_transport->AuthToken(), "");
}

TEST_F(ServerLink, ARefusedReconnectIsFatal) {
    _server.RevokeTokens();
    _server.DropConnections();
    // Gives the client time to notice that the connection is gone; the notes of these two seconds
    // are thrown away.
    Play();
    Find();
    // The call that waits for the socket is failed first, and the refusal of the token is told
    // after it.
    EXPECT_THAT(Play(7), ElementsAre("failure 1001", "rpc fail 1001", "done", "fatal InvalidAuthToken"));
}

TEST_F(ServerLink, ASilentServerFailsTheWholeQueueAndTheSocketReconnects) {
    _server.Inject("find_player", Fault::Ignore());
    Find();
    Find();
    Find();
    // The time-out lies between 7 and 8 seconds: nothing is noted in the first 70 frames, and all
    // three calls fail within the next 10.
    EXPECT_THAT(Play(7), IsEmpty());
    EXPECT_THAT(Play(1), ElementsAre("failure 1001", "rpc fail 1001", "done", "failure 1001", "rpc fail 1001",
                                     "done", "failure 1001", "rpc fail 1001", "done"));
    // Calls go out one at a time. The second and third were still queued when the first timed out,
    // so the server never saw them.
    EXPECT_EQ(_server.Calls().size(), 1);

    Find();
    EXPECT_EQ(Play(), SUCCEEDED);
}

// A call on its way as the device went to sleep has waited the whole sleep long: it times out on waking, not
// a full time-out later, and the socket, silent for as long, is opened again.
TEST_F(ServerLink, ACallOnItsWayAsTheDeviceSleptTimesOutOnWaking) {
    _server.Inject("find_player", Fault::Ignore());
    Find();
    EXPECT_THAT(Play(1), IsEmpty());
    _clock.Suspend(TimeSpan::FromMinutes(5));
    // One second after waking is far short of the usual 7 to 8, so the failure can only come from
    // counting the five minutes asleep.
    EXPECT_THAT(Play(1), ElementsAre("failure 1001", "rpc fail 1001", "done"));

    Find();
    EXPECT_EQ(Play(), SUCCEEDED);
}

TEST_F(ServerLink, ACallThatAFailureMakesIsNotFailedWithTheCallsThatWaited) {
    _server.Inject("find_player", Fault::Ignore());
    // Queues a new call from inside the failure callback, just while the waiting calls are being
    // failed. That new call must not be swept away with them.
    const auto lookAgain = [this](int64_t code) {
        _app->Seen.push_back(Format("failure {0}", code));
        Find();
    };
    const auto request = NewMessage<FindPlayersRequest>();
    // Without a done callback, which is why the first failure below has no done after it.
    _players->FindPlayer(request, {.failure = {Unowned, lookAgain}});
    Find();
    EXPECT_THAT(Play(7), IsEmpty());
    // The call that waited fails; the fresh look goes out once the socket is back.
    EXPECT_THAT(Play(8), ElementsAre("failure 1001", "rpc fail 1001", "failure 1001", "rpc fail 1001", "done",
                                     "hook", "success", "done"));
    // The first call and the fresh one. The call queued between them was failed without being
    // sent.
    EXPECT_EQ(_server.Calls().size(), 2);
}

TEST_F(ServerLink, NoFailureIsReportedWithTheCodeOfASuccess) {
    // Carries a message but no response code, and a code left at its default reads as success. The
    // HTTP status has to win over it.
    ResponseEnvelope busy;
    busy.set_error_message("busy");
    // Kept outside the lambda, so that the server lives on while the frames are played. The next
    // emplace replaces it.
    std::optional<LoopbackServer> web;
    // Moves only the configured address. The socket opened at login stays connected to the
    // sandbox.
    const auto answerOverHttp = [&](HttpResponse response) {
        web.emplace(
            LoopbackServer::Handlers{.request = [response](auto&, auto respond) { respond(response); }});
        _config->ServiceUrl = web->Url();
    };
    const auto meta = [this] {
        _container->Resolve<Serverproto::Core>()->Meta(NewMessage<MetadataRequest>(),
                                                       Noted<MetadataResponse>());
    };
    const auto buy = [this] {
        _container->Resolve<Serverproto::StoreService>()->BuyStoreItem(NewMessage<BuyStoreItemRequest>(),
                                                                       Noted<BuyStoreItemResponse>());
    };
    // 1001 is what the client reports when it has no readable reply to take a code from, whether
    // through a garbled reply, a time-out, a dropped connection or a shutdown.
    const Events failed = {"failure 1001", "rpc fail 1001", "done"};
    const Events twiceFailed = {"failure 1001", "rpc fail 1001", "done",
                                "failure 1001", "rpc fail 1001", "done"};
    struct Case {
        const char* what;
        std::function<void()> act;
        double seconds;
        Events expected;
    };
    const Case cases[] = {
        {"a reply that cannot be read",
         [&] {
             _server.Inject("find_player", Fault::Garble());
             Find();
         },
         2, failed},
        {"a time-out, with a call and a silenced one queued behind it",
         [&] {
             _server.Inject("find_player", Fault::Ignore());
             Find();
             Find();
             // Of the silenced call only the rpc fail is left, the last of the expected notes.
             Find("", true);
         },
         8,
         {"failure 1001", "rpc fail 1001", "done", "failure 1001", "rpc fail 1001", "done", "rpc fail 1001"}},
        {"a dropped connection, with a call queued behind it",
         [&] {
             // Both calls fail within 2 seconds, so a dropped connection is acted on at once and
             // not left to the time-out.
             _server.Inject("find_player", Fault::Drop());
             Find();
             Find();
         },
         2, twiceFailed},
        {"a purchase that times out",
         [&] {
             _server.Inject("buy_store_item", Fault::Ignore());
             buy();
         },
         61, failed},
        {"a purchase queued behind a time-out",
         [&] {
             _server.Inject("find_player", Fault::Ignore());
             Find();
             // The purchase falls with the call ahead of it, within the 8 seconds, and does not
             // wait out a time of its own.
             buy();
         },
         8, twiceFailed},
        {"an HTTP error status with no body",
         [&] {
             answerOverHttp({HttpStatus::SERVER_ERROR, ""});
             meta();
         },
         2,
         {"failure 500", "rpc fail 500", "done"}},
        {"an HTTP error status whose envelope says success",
         [&] {
             answerOverHttp({HttpStatus::SERVER_ERROR, busy.SerializeAsString()});
             meta();
         },
         2,
         {"failure 500", "rpc fail 500", "done"}},
        {"an HTTP failure, with a call queued behind it",
         [&] {
             answerOverHttp({HttpStatus::SERVER_ERROR, ""});
             meta();
             // Calls over HTTP and over the socket share one queue: the HTTP call reports the
             // status 500, and the find behind it fails with 1001 because it was never sent.
             Find();
         },
         2,
         {"failure 500", "rpc fail 500", "done", "failure 1001", "rpc fail 1001", "done"}},
        {"a cancellation refused with an HTTP status",
         [&] {
             answerOverHttp({HttpStatus::SERVER_ERROR, ""});
             // Made without callbacks, so the rpc fail is the whole trace it leaves.
             New<Serverproto::ABattleService>()->CancelMatchmaking(NewMessage<CancelMatchmakingRequest>());
         },
         2,
         {"rpc fail 500"}},
        {"a transport shut down while a call waits for it and another is queued",
         [&] {
             Find();
             Find();
             // One frame sends the first call and ends before its reply is taken in, so one call
             // is under way and one queued when the transport shuts down. This case has to stay
             // last, since the transport is not opened again.
             Play(FRAME_S);
             _transport->Shutdown();
         },
         2, twiceFailed},
    };
    const std::string serviceUrl = _config->ServiceUrl;
    for (const Case& test : cases) {
        test.act();
        EXPECT_EQ(Play(test.seconds), test.expected) << test.what;
        // Later cases need the sandbox's address again, and the frames played next let a lost
        // socket reconnect and clear away any late notes.
        _config->ServiceUrl = serviceUrl;
        Play();
    }
}

TEST_F(ServerLink, ASlowCallWaitsLongerAndACancellationOvertakesIt) {
    _server.Override<ClaimActivityRequest, ClaimActivityResponse>("claim_activity", [](auto&...) {});
    // The reply is held back for 30 seconds, far past the 8 within which a find gives up.
    _server.Inject("claim_activity", Fault::Delay(TimeSpan::FromSeconds(30)));
    _server.Inject("cancel_matchmaking", Fault::Fail(NotFound));
    _players->ClaimActivity(NewMessage<ClaimActivityRequest>(), Noted<ClaimActivityResponse>());
    Play();

    New<Serverproto::ABattleService>()->CancelMatchmaking(NewMessage<CancelMatchmakingRequest>());
    // The cancellation is answered while the claim is still under way, so it does not stand in the
    // queue behind it.
    EXPECT_THAT(Play(), ElementsAre("rpc fail 2003"));
    // By now 2 + 2 + 30 seconds have been played, which takes the claim past its delay of 30.
    EXPECT_THAT(Play(30), ElementsAre("success", "done"));
}

TEST_F(ServerLink, AReconnectWaitsForTheRepliesOnTheirWay) {
    // As new content does: a reply on its way over the old socket would be lost, and its time-out would then
    // fail the calls behind it too.
    _server.Inject("find_player", Fault::Delay(TimeSpan::FromSeconds(3)));
    Find("first");
    Play(1);
    // Asked for one second into a reply that takes three, so the old socket has to stay until that
    // reply is in.
    _transport->Reconnect();
    Find("second");
    EXPECT_EQ(Play(10), (Events{"hook", "success", "done", "hook", "success", "done"}));
    // Two calls in all: neither was lost with the old socket, nor sent a second time over the new
    // one.
    EXPECT_THAT(_server.Calls(), ElementsAre("find_player", "find_player"));

    // With nothing on its way, it reconnects at once.
    _transport->Reconnect();
    Find();
    EXPECT_EQ(Play(), SUCCEEDED);
}

// A network that leaves the lookup of the server's host unanswered holds no frame that replaces the socket,
// however often it does; once the network answers, calls go through again.
TEST_F(ServerLink, ReconnectsWhileTheHostIsNotFoundHoldNoFrame) {
    using namespace std::chrono_literals;
    // An optional, so that the stall can be lifted in the middle of the test and from the lambda
    // below.
    std::optional<WebSocket::StalledLookups> network{std::in_place};
    const auto reconnectTwice = [this] {
        _transport->Reconnect();
        _transport->Reconnect();
    };
    // The last argument lifts the stall, so that a reconnect that does hang can be let go and the
    // test can end with a failure.
    EXPECT_TRUE(Engine::Testing::EndsWithin(10s, reconnectTwice, [&network] { network.reset(); }));

    // Resetting an optional that is already empty does nothing, so this holds whether or not the
    // stall was lifted above.
    network.reset();
    _transport->Reconnect();
    Find();
    EXPECT_EQ(Play(), SUCCEEDED);
}

TEST_F(ServerLink, WhileOfflineCallsWaitForThePlayersRetry) {
    _server.SetOffline(true);
    Play();
    Find();
    // One question in 30 seconds, and no failure: the call is kept until the player decides.
    EXPECT_THAT(Play(30), ElementsAre("ask rpc_timeout"));

    _server.SetOffline(false);
    _dispatch->Dispatch(DServiceNetworkRetryAction{});
    // No new Find was made, so this success belongs to the call that waited.
    EXPECT_EQ(Play(), SUCCEEDED);
}

TEST_F(ServerLink, ALostNetworkClosesTheSocketAndFailsTheCallOnItsWay) {
    _transport->CheckNetworkConnection();
    Find();
    EXPECT_EQ(Play(), SUCCEEDED) << "a network that can be reached keeps the socket";

    // The delay keeps the call under way while the network is taken from it.
    _server.Inject("find_player", Fault::Delay(TimeSpan::FromSeconds(3)));
    Find();
    EXPECT_THAT(Play(0.5), IsEmpty());
    Application::Profile().Reachability = NetworkReachability::NotReachable;
    _transport->CheckNetworkConnection();
    // The profile is shared by the whole process. The setting has to go before the next frames, or
    // the client would still see no network when it connects again.
    Application::Profile().Reachability.reset();
    // Fails within a second, so the check itself ended the call and not its time-out.
    EXPECT_THAT(Play(1), ElementsAre("failure 1001", "rpc fail 1001", "done"));
    Find();
    EXPECT_EQ(Play(), SUCCEEDED) << "and it connects again";
}

TEST_F(ServerLink, PingsKeepTheSocketOpen) {
    _server.Inject("claim_activity", Fault::Ignore(), Fault::ALWAYS);
    // Lets the time pass in one jump, as opposed to frame by frame, then makes a call that the
    // server never answers. It bears no callbacks, so rpc fail is all that a failure can leave.
    const auto callAfter = [this](double seconds) {
        _clock.Advance(TimeSpan::FromSeconds(seconds));
        Play(FRAME_S);
        _players->ClaimActivity(NewMessage<ClaimActivityRequest>());
        return Play(20);
    };
    EXPECT_THAT(callAfter(600), IsEmpty());
    // Gives the unanswered call 45 seconds more, 65 in all, and throws its notes away, so that its
    // end is not taken for that of the next call.
    Play(45);

    _server.SetPinging(false);
    // The same call failed nothing in its first 20 seconds above; without pings the socket is
    // given up sooner, and the call with it.
    EXPECT_THAT(callAfter(75), ElementsAre("rpc fail 1001"));
}

TEST_F(ServerLink, EachFrameTakesOnePushAndTheCallsAreNumberedOnAcrossConnections) {
    _server.Push(LOCKABLE_FEATURE_UPDATED_DYNAMIC_MESSAGE, FeatureUpdate(1));
    _server.Push(LOCKABLE_FEATURE_UPDATED_DYNAMIC_MESSAGE, FeatureUpdate(2));
    // Both pushes were sent before this frame, yet one frame takes in just the first.
    EXPECT_THAT(Play(FRAME_S), ElementsAre("feature 1", "pushes end"));
    EXPECT_THAT(Play(FRAME_S), ElementsAre("feature 2", "pushes end"));

    Find();
    Play();
    const uint64_t first = _server.LastEnvelope("find_player").correlation_id();
    // A new connection, as a new login makes, goes on counting.
    _transport->Initialize(ANON_ANDROID, _transport->AuthToken(), "", nullptr);
    Find();
    EXPECT_EQ(Play(), SUCCEEDED);
    EXPECT_EQ(_server.LastEnvelope("find_player").correlation_id(), first + 1);
}

// A server, or what stands between, that sends frames which answer no call: each is dropped and said, and
// the call is answered by its own reply alone.
TEST_F(ServerLink, FramesThatAnswerNoCallAreDroppedAndTheCallTakesOnlyItsOwn) {
    // Log lines may come from another thread than the test's, so the list is guarded both where it
    // is written and where it is read.
    std::mutex mutex;
    std::vector<std::string> errors;
    const LogHook hook([&](LogSeverity severity, std::string_view text) {
        const std::lock_guard lock(mutex);
        if (severity == LogSeverity::Error) {
            errors.emplace_back(text);
        }
    });
    // Answers one request with five frames: a number nobody waits for, bytes that are no envelope,
    // a text frame, a push and at last the true reply. The reply comes last so that a client which
    // settles for an earlier frame is caught.
    const auto answer = [](const LoopbackServer::Socket& socket, FrameKind, std::string_view bytes) {
        RequestEnvelope request;
        request.ParseFromString(std::string(bytes));
        ResponseEnvelope stray;
        stray.set_correlation_id(request.correlation_id() + 1);
        socket->Send(stray.SerializeAsString());
        socket->Send("\x0a\x05x");
        socket->Send("{}", FrameKind::Text);
        ResponseEnvelope push;
        push.set_out_of_band(true);
        // The push bears the call's own number and an error code. A client that matched by number
        // alone would fail the call here.
        push.set_correlation_id(request.correlation_id());
        push.set_response_code(Error);
        DynamicMessage& message = *push.add_dynamic_messages();
        message.set_type(LOCKABLE_FEATURE_UPDATED_DYNAMIC_MESSAGE);
        message.set_payload(FeatureUpdate(7).SerializeAsString());
        socket->Send(push.SerializeAsString());
        ResponseEnvelope reply;
        reply.set_correlation_id(request.correlation_id());
        socket->Send(reply.SerializeAsString());
    };
    // Admits any token, so the made-up one below is enough to connect.
    const LoopbackServer hostile({.admits = [](std::string_view) { return true; }, .received = answer});
    _config->ServiceUrl = hostile.Url();
    _transport->Initialize(ANON_ANDROID, "token", "", nullptr);
    Play();
    Find();
    // The push that bore the call's number is no answer to it, and its code says nothing.
    EXPECT_THAT(Play(), ElementsAre("feature 7", "pushes end", "hook", "success", "done"));
    EXPECT_GT(_app->SocketErrors, 0);
    const std::lock_guard lock(mutex);
    for (const char* said : {"no rpc correlation found", "unrecognized binary data on websocket connection",
                             "unexpected data on websocket connection"}) {
        EXPECT_THAT(errors, Contains(HasSubstr(said)));
    }
}

TEST_F(ServerLink, ACachedReplyServesEqualRequestsUntilItExpires) {
    // Replies last 20 seconds and two are kept at most.
    OnFind([](World& world) { world.CacheFor(TimeSpan::FromSeconds(20), 2); });
    for (const char* name : {"a", "b", "c"}) {
        Find(name);
        EXPECT_EQ(Play(), SUCCEEDED);
    }
    // After a, b and c the oldest, a, has been pushed out, while b is about 4 seconds old and
    // still good.
    Find("b");
    EXPECT_EQ(Play(), FROM_CACHE);
    Find("a");
    EXPECT_EQ(Play(20), SUCCEEDED) << "only two are kept";

    // The reply for a was kept shortly after the 20 seconds of play began, so it runs out shortly
    // after they end. These frames carry the clock past that point.
    Play();
    Find("a");
    EXPECT_EQ(Play(), SUCCEEDED);
    // The calls are a, b, c, a and a; the find for b in between was served from the cache.
    EXPECT_EQ(_server.Calls().size(), 5);
}

TEST_F(ServerLink, APushOrANewPlayerRecordDropsCachedReplies) {
    OnFind([](World& world) { world.CacheFor(TimeSpan::FromHours(1)); });
    Find();
    Play();

    _server.Edit([](World& world) { world.ExpireCache("find_player"); });
    // The push that drops the cache arrives by itself, with no call under way.
    EXPECT_THAT(Play(), ElementsAre("pushes end"));
    Find();
    // The reply was to be kept for an hour, so a trip to the server shows that it was dropped.
    EXPECT_EQ(Play(), SUCCEEDED);

    _dispatch->Dispatch(DPlayerChangeProcessedAction{});
    Find();
    EXPECT_EQ(Play(), SUCCEEDED);
}

TEST_F(ServerLink, APushThatCannotBeReadIsSkipped) {
    ResponseEnvelope envelope;
    // Takes the type as an int, so that numbers outside the enum can be added too.
    const auto add = [&](int type, const std::string& payload) {
        envelope.add_dynamic_messages()->set_type(static_cast<DynamicMessageType>(type));
        envelope.mutable_dynamic_messages()->rbegin()->set_payload(payload);
    };
    // Cut to three bytes, the payload can no longer be parsed. The readable push further down
    // shows that the ones after it are still handled.
    add(LOCKABLE_FEATURE_UPDATED_DYNAMIC_MESSAGE, FeatureUpdate(1).SerializeAsString().substr(0, 3));
    add(SYSTEM_MESSAGE_DYNAMIC_MESSAGE + 1, "");
    add(-1, "");
    add(LOCKABLE_FEATURE_UPDATED_DYNAMIC_MESSAGE, FeatureUpdate(2).SerializeAsString());
    // Three bans go in and two fatals are expected, so one of these payloads raises none.
    for (const char* ban : {"\x08\x01", "\x08\x02", "\x08\x03"}) {
        add(PLAYER_BANNED_DYNAMIC_MESSAGE, ban);
    }
    // Called directly, without a socket or a frame, which is why the notes are read from Seen and
    // not from Play.
    _manager->ProcessDynamicMessages(envelope);
    EXPECT_THAT(_app->Seen,
                ElementsAre("feature 2", "fatal TemporaryBan", "fatal PermanentBan", "pushes end"));
}

TEST_F(ServerLink, AnHttpFailureReportsTheBodysCodeOrElseTheStatus) {
    ResponseEnvelope refusal;
    refusal.set_response_code(Unauthorized);
    // In order: a code in the body wins over the status, 2004 and not 500; a body that is no
    // envelope leaves the status; a good status with such a body gives 1001; an empty response
    // asks the player about the connection.
    const std::pair<HttpResponse, std::string> cases[] = {
        {{HttpStatus::SERVER_ERROR, refusal.SerializeAsString()}, "failure 2004"},
        {{HttpStatus::SERVER_ERROR, "<html>"}, "failure 500"},
        {{HttpStatus::OK, "<html>"}, "failure 1001"},
        {{}, "ask connectivity"},
    };
    for (const auto& [response, expected] : cases) {
        // Lives for one round of the loop, so the frames have to be played before the round ends.
        const LoopbackServer broken({.request = [&](auto&, auto respond) { respond(response); }});
        _config->ServiceUrl = broken.Url();
        _container->Resolve<Serverproto::Core>()->Meta(NewMessage<MetadataRequest>(),
                                                       Noted<MetadataResponse>());
        EXPECT_THAT(Play(), Contains(expected));
    }
}

TEST_F(ServerLink, AddressesChangeOnlyTheSchemeAndEscapeTheirValues) {
    // Has http in the host and in the path as well, so a replacement that touched more than the
    // scheme would show.
    _config->ServiceUrl = "https://http.example.com/http";
    // The space and the # have to be escaped, as a bare # would end the query; the = may stay as
    // it is.
    _config->ClientVersion = "1=2 #3";
    _app->RevId = "r\n";
    Application::Profile().Identifier = "app";
    EXPECT_EQ(New<WsGameServiceTransport>()->BuildWebSocketConnectionString(EDITOR, "a&b+%/"),
              "wss://http.example.com/http/?auth_token=a%26b+%/&auth_id_type=1&client_version=1=2%20%233"
              "&bundle_id=app&kelvosdk_rev_id=r%0A&kelvosdk_device_id=0");
    EXPECT_EQ(New<HttpGameServiceTransport>()->GetRpcUrl("meta"), "https://http.example.com/http/meta");

    // An address with a query of its own takes the client's parameters after it, not as a second query.
    _app->RevId.clear();
    // With a query already there, the parameters follow after an &; after a bare ? at the end they
    // follow directly. The address further up had no query and got /? put in.
    for (const auto& [configured, expected] :
         {std::pair{"http://h.example.com/s?region=eu", "ws://h.example.com/s?region=eu&"},
          std::pair{"http://h.example.com/s/?", "ws://h.example.com/s/?"}}) {
        _config->ServiceUrl = configured;
        EXPECT_EQ(New<WsGameServiceTransport>()->BuildWebSocketConnectionString(EDITOR, "t"),
                  std::string(expected) +
                      "auth_token=t&auth_id_type=1&client_version=1=2%20%233&bundle_id=app"
                      "&kelvosdk_device_id=0");
    }
}

}  // namespace
}  // namespace Taviolo
