#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/loopback_server.h"
#include "sandbox/core/content_host.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/timetable.h"
#include "sandbox/social/newsletter.h"

namespace Taviolo::Sandbox {

/// Looks on at the calls that the sandbox's own handlers answer, not a test's override, on the server's
/// thread and under its lock.
class CallWatcher {
public:
    virtual ~CallWatcher() = default;
    /// Before the call's handler is given the world, the call's changes not begun: what the watcher reads
    /// now is read as the client would find it had it asked just before.
    virtual void Begin(World& world, const std::string& rpcName) = 0;
    /// Once the call has changed the saved game and its answer is made: the request's and the answer's bytes,
    /// and what rides on the answer. Not for a call that was refused, nor one that changed nothing.
    virtual void End(World& world, const std::string& rpcName, const std::string& request,
                     const std::string& answer, const std::vector<DynamicMessage>& pushes) = 0;
};

/// The game server and the content server in one, on a free loopback port. The client reaches it only over
/// HTTP and WebSocket. Everything but the addresses is for tests. A stepped clock must be made first and
/// outlast it.
class Server {
public:
    static constexpr TimeSpan PING_INTERVAL = TimeSpan::FromSeconds(60);

    /// The game is saved in `dataFolder`. The content comes from the build folder, by default the program's
    /// own. Throws when that holds no game data.
    explicit Server(const std::filesystem::path& dataFolder, const std::filesystem::path& buildFolder = {});
    ~Server();

    /// The `service_url` and `server_maintenance_url` of the bootstrap configuration.
    std::string Url() const { return _world->Url(); }
    std::string MaintenanceUrl() const;
    /// The newsletter's page in the language of that code, as "en", which game data may name.
    std::string NewsletterUrl(std::string_view languageCode) const;

    // The world

    /// Seeds the player, or does anything else that a handler can. What it pushes goes out of band.
    ///
    ///     server.Edit([](World& world) { world.Player().set_level(20); });
    void Edit(const World::Task& task);
    /// A copy of the player's record.
    serverproto::Player Player();
    /// Runs the server's clock `apart` ahead of the engine's (behind it, when negative) from now on, until
    /// the server ends: as a device whose clock is set wrong sees a server whose clock is right.
    void SetClockApart(TimeSpan apart);
    void Push(DynamicMessageType type, const ProtoMessage& message);
    /// As `Edit`, but what the task pushes is kept back and given, for a test to send as a network would:
    /// twice, in another order or late.
    std::vector<DynamicMessage> EditKeepingPushes(const World::Task& task);
    /// Sends pushes out of band, one message after the other, as they stand.
    void Push(const std::vector<DynamicMessage>& pushes);
    /// Sends again, out of band, pushes that the server has sent already, as a network that delivers them
    /// twice or late does: they tell the client nothing of the server's own, so `HasToldAllItKeeps` still
    /// holds.
    void PushAgain(const std::vector<DynamicMessage>& pushes);
    /// From now on every push is told twice, as a network that repeats its messages does: each one that rides
    /// on an answer comes twice in it, and each one sent out of band comes twice and is then followed by the
    /// one sent out of band before it, once more, as a network that delivers them out of order does. `false`
    /// ends that.
    void TellEveryPushTwice(bool isTelling = true);

    /// Serves this game data from now on, as a new version.
    void SetGamedata(std::string bytes);
    /// Serves this game data to the client from now on, as a new version, while the game keeps its rules on
    /// the data that it had: what a client must bear from a file that was published wrong.
    void ServeOtherGamedata(std::string bytes);
    /// Gives game data, texts and bundles new versions.
    void Republish();
    /// The whole maintenance document, such as `{"UnderMaintenance": true}`.
    void SetMaintenance(std::string json);
    /// From now on, what other players wrote reaches the client in hostile forms (`core/outside_texts.h`);
    /// the seed chooses the form that each name takes, unless every name is to take `onlyForm`.
    void GiveOutsideTextsHostileForms(uint64_t seed = 0, std::optional<size_t> onlyForm = {});
    /// From now on, what other players wrote reaches the client in its longest allowed form, in wide letters.
    void GiveOutsideTextsLongestForms();
    /// From now on, each text file is served as `rewrite` makes it from its name and its bytes, under a new
    /// version.
    void RewriteTexts(ContentHost::TextRewrite rewrite);
    /// From now on serves the built bundle of that name grown to about `bytes`, under a new version of the
    /// bundles, as `ContentHost::EnlargeBundle` does.
    void EnlargeBundle(const std::string& name, size_t bytes);
    /// From now on serves the built bundle of that name with its files as `rewrite` leaves them, under a new
    /// version of the content, as `ContentHost::RewriteBundle` does; a null rewrite serves it as built again.
    void RewriteBundle(const std::string& name, const ContentHost::BundleRewrite& rewrite);
    /// Each hostile text that the client was given, with the original that it stands for.
    std::map<std::string, std::string> HostileTexts();

    // What the client has done

    /// The names of the RPCs called, and of the files asked for, in order.
    std::vector<std::string> Calls() const;
    /// How many there are: `Calls().size()`, without copying their names, for a look in every frame.
    size_t CallCount() const;
    /// The calls from the `from`th of `Calls` on, each by its RPC's name and its request's fields in the
    /// protocol's text form: "buy_store_item store_item_id: 31013".
    std::vector<std::string> CallTexts(size_t from) const;
    std::vector<std::string> Downloads() const;
    /// The bytes of the files served since the calls were last cleared.
    size_t DownloadedBytes() const;
    /// The RPCs that were refused for want of a handler.
    std::vector<std::string> UnhandledCalls() const;
    /// The names of the RPCs whose calls changed the saved game, in order, once for each such call.
    std::vector<std::string> ChangingCalls() const;
    /// The numbers, in the order of `Calls`, of the calls that were refused, by a handler or a fault, or
    /// whose answer the client never had.
    std::vector<size_t> FailedCalls() const;
    /// What the server answered to one call that changed the saved game, with what it pushed beside it.
    struct ChangingAnswer {
        std::string RpcName;
        std::string Payload;
        std::vector<DynamicMessage> Pushes;
    };
    /// Every answer sent to a call that changed the saved game, in order: those that the client was not to
    /// receive left out. Never cleared, so that a test may take those after a mark.
    std::vector<ChangingAnswer> ChangingAnswers() const;
    /// Every push sent to the client, riding on an answer or out of band, in order. Never cleared.
    std::vector<DynamicMessage> SentPushes() const;
    /// Each call of an RPC that only reads (`ReadingRpcs`) that changed the saved game nonetheless, a fault
    /// of the sandbox's, in order, with the keys that it changed: "store changed store.bought.4". Those that
    /// a test answers itself are left out. Never cleared.
    std::vector<std::string> ChangingReads() const;
    /// The refusals that a correct client could not have earned, in order, each with its RPC, its code, its
    /// reason and its request: "claim_gift refused with NotFound, no such gift: gift_id: 7".
    std::vector<std::string> ClientFaults() const;
    /// The refusals that would have called the client out but were let pass, in the same form: each repeated
    /// word for word a call that had changed the game but whose answer never reached the client, and came
    /// after the client had tried to read the game again without an answer that could have told it.
    std::vector<std::string> ExcusedFaults() const;
    void ClearCalls();
    /// Throws when there was no such call.
    template <class Request>
    Request LastRequest(const std::string& rpcName) const {
        Request request;
        request.ParseFromString(LastEnvelope(rpcName).payload());
        return request;
    }
    RequestEnvelope LastEnvelope(const std::string& rpcName) const;
    bool HasClient() const;

    // Misbehaving

    /// For the next `times` calls of an RPC, or downloads of a file with that name.
    ///
    ///     server.Inject("claim_gift", Fault::Fail(Serverproto::NotFound));
    void Inject(const std::string& name, Fault fault, int times = 1);
    /// For the one call of an RPC that comes after `calls` others of it from now. The fault is held apart
    /// from those of `Inject`, for a driver that fails a call of a test that injects faults of its own: the
    /// test's faults of that RPC neither replace it nor take its call, and `ClearFaults` leaves it.
    void InjectAfter(const std::string& name, int calls, Fault fault);
    /// For the request, a call or a download, that comes after `requests` others from now.
    void InjectAt(int requests, Fault fault);
    /// The names of the calls and of the files asked for, in order.
    std::vector<std::string> Requests() const;
    void ClearFaults();
    /// From now on every call's answer is this late, besides any fault's own delay; zero ends that.
    void DelayReplies(TimeSpan delay);
    /// The next call that changes the saved game is done, but its answer never goes: the client waits until
    /// it gives up on the call, and does not know what became of it. `false` takes that back.
    void LoseNextChange(bool isLosing = true);
    /// The same, for the next call of that RPC that changes the saved game, whatever other calls change
    /// before it: "buy_store_item".
    void LoseNextChangeOf(const std::string& rpcName);
    /// How many calls that changed the saved game had answers that never reached the client.
    size_t LostChanges() const;
    /// How many calls of the RPC have reached a handler or a fault and have had no answer sent yet, as one
    /// held by a delay.
    size_t Unanswered(std::string_view rpcName) const;
    /// Whether all that the saved game holds has reached the client, as far as the sandbox can tell: no call
    /// waits for its answer, and since the client last read the player's whole record no answer of a call
    /// that changed the game was lost, no edit or timed task has changed it, no answer or push was a test's
    /// own, and no new game day has begun.
    bool HasToldAllItKeeps() const;
    /// Answers an RPC in the test's own way from now on.
    template <class Request, class Response>
    void Override(const std::string& rpcName, std::function<void(World&, const Request&, Response&)> answer) {
        const Lock lock(_mutex);
        _overrides[rpcName] = RpcHandler::Of<Request, Response>(std::move(answer));
    }
    /// Changes an answer of the sandbox's own on its way to the client, once the call's changes are made;
    /// says whether it changed anything.
    using AnswerChange = std::function<bool(const std::string& rpcName, ProtoMessage& answer)>;
    /// From now on each answer passes through `change`, as a server's fault or a hostile one would send it:
    /// an answer so changed is a test's own. Null ends that.
    void ChangeAnswers(AnswerChange change);
    /// From now on the watcher looks on at every call; null ends that.
    void Watch(std::shared_ptr<CallWatcher> watcher);
    void DropConnections();
    /// Stops the game server and starts it again on the same address, as a server's process that ends and
    /// comes back: every connection is cut, what the game held only in memory is gone (the sign-ins' tokens,
    /// the forms given to outside texts, the battles under way), and the game goes on from its saved file, or
    /// from what the file's damage leaves. `whileDown` runs while it is stopped, as a test that damages the
    /// file does; a request that comes meanwhile waits until it is up. What it noted of the client's calls
    /// stays, and the game counts as changed behind the client's back.
    void Restart(const std::function<void()>& whileDown = {});
    /// The tokens of sign-ins and battles that the runs before the last restart gave out and the restarts
    /// forgot, for a test that holds every secret of the client's to staying out of its log.
    std::vector<std::string> TokensOfEarlierRuns() const;
    /// While offline, every connection is cut as soon as it is made.
    void SetOffline(bool isOffline);
    void SetPinging(bool isPinging);
    void RevokeTokens();

private:
    using Lock = std::lock_guard<std::mutex>;
    using Socket = LoopbackServer::Socket;

    /// Where the answer to one call goes.
    struct Caller {
        std::function<void(std::string envelope)> reply;
        std::function<void()> drop;
        /// Sends the envelope a byte at a time; empty on the socket.
        std::function<void(std::string envelope)> trickle;
        bool isOnSocket = false;
        /// The game's socket that the call came on; null over HTTP.
        Socket socket;
    };

    /// One call that reached a handler or a fault, kept for the rule on repeated calls. Never cleared, since
    /// a repeat may come long after.
    struct CallRecord {
        enum class Fate { Waiting, Answered, Refused, Lost };

        std::string rpcName;
        std::string payload;
        bool hasChanged = false;
        Fate fate = Fate::Waiting;
        /// For a lost call: the number of the first call that came after the client had lost it.
        size_t lostBefore = 0;
    };

    struct InjectedFault {
        Fault fault;
        int times = 0;
        /// The calls to let pass before the first one that the fault takes.
        int passing = 0;
    };

    // These take the lock.
    void OnRequest(const HttpRequest& request, const LoopbackServer::Respond& respond);
    bool Admits(std::string_view target);
    void OnOpened(const Socket& socket, std::string_view target);
    void OnReceived(const Socket& socket, FrameKind kind, std::string_view bytes);
    void OnClosed(const Socket& socket);
    void Ping();

    // These need it.
    void ServeFile(std::string_view path, const LoopbackServer::Respond& respond);
    void ServeCall(std::string_view bytes, const Caller& caller);
    ResponseEnvelope Respond(const RequestEnvelope& request, World::Effects& effects);
    /// Sends the answer to the call with that number now, or after `delay`, then taking the lock.
    void Answer(size_t number, TimeSpan delay, const Caller& caller, std::string envelope,
                CallRecord::Fate fate);
    void Reply(size_t number, const Caller& caller, const std::string& envelope, CallRecord::Fate fate);
    /// Whether a refusal that calls the client out repeats, word for word, a call that changed the game but
    /// whose answer never reached the client, after the client has called again since it lost that answer, so
    /// that it may have tried to find out, but has had no answer that could have told it.
    bool IsExcused(const RequestEnvelope& request) const;
    std::string AnswerPayload(const RequestEnvelope& request);
    void Run(const World::Task& task);
    void Apply(const World::Effects& effects);
    /// No fault is a delay of nothing.
    Fault TakeFault(const std::string& name);
    void Deliver(TimeSpan delay, std::function<void()> delivery);

    mutable std::mutex _mutex;
    ContentHost _content;
    std::filesystem::path _saveFile;
    /// None only while the server is down in a restart.
    std::optional<World> _world;
    std::vector<std::string> _tokensOfEarlierRuns;
    std::string _maintenance = R"({"UnderMaintenance": false})";
    /// The day before the server began: each new player has a newsletter that they have not read.
    Engine::DateTime _newsletterPublished;
    /// With the route of each; null for the game's own.
    std::map<Socket, const SocketRoute*> _sockets;

    std::vector<RequestEnvelope> _calls;
    std::vector<std::string> _downloads;
    size_t _downloadedBytes = 0;
    std::vector<std::string> _unhandledCalls;
    std::vector<std::string> _changingCalls;
    std::vector<ChangingAnswer> _changingAnswers;
    std::vector<DynamicMessage> _sentPushes;
    bool _tellsEveryPushTwice = false;
    /// The envelope of the push last sent out of band while every push is told twice.
    std::string _lastPushTold;
    std::vector<std::string> _changingReads;
    std::vector<std::string> _clientFaults;
    std::vector<std::string> _excusedFaults;
    /// By number, the last being the call that is being answered.
    std::vector<CallRecord> _history;
    /// The calls on the game's socket whose answers have not gone yet, with the socket of each.
    std::map<size_t, Socket> _awaitingReply;
    std::map<std::string, InjectedFault> _faults;
    /// `InjectAfter`'s, by its RPC.
    std::optional<std::pair<std::string, InjectedFault>> _heldFault;
    std::vector<std::string> _requests;
    /// Of the request with that number, if any.
    std::optional<std::pair<int, Fault>> _faultByNumber;
    std::map<std::string, RpcHandler> _overrides;
    std::shared_ptr<CallWatcher> _watcher;
    AnswerChange _answerChange;
    /// How many calls had come when an edit or a timed task last changed the game, or a test pushed a
    /// message of its own, and when a test's own answer was last given.
    size_t _changedAside = 0;
    size_t _answeredAside = 0;
    /// The start of the game day on which the player's whole record was last read.
    uint64_t _readOnDay = 0;
    bool _isPinging = true;
    TimeSpan _replyDelay;
    /// The RPC whose next change loses its answer, if any; empty for any RPC's.
    std::optional<std::string> _losingNextChangeOf;

    // The two threads, last so that they stop first.
    Timetable _timetable;
    std::unique_ptr<LoopbackServer> _listener;
};

}  // namespace Taviolo::Sandbox
