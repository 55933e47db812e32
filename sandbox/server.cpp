/*
 * Serves game calls, game files and the newsletter from one loopback listener, with a saved world
 * behind it. A call arrives as an HTTP POST or as a binary frame on the game's socket; ServeCall
 * numbers it in `_history`, takes any injected fault, lets Respond run the handler in a world
 * transaction, and sends the envelope through Answer and Reply. What a transaction pushes or
 * schedules goes through Apply. The listener's handlers and the timed work that touches shared
 * state take `_mutex`, while the inner methods expect it to be held already. `_history` and
 * `_awaitingReply` together tell which answers the client can have missed, on which IsExcused
 * rests.
 */
#include "sandbox/server.h"

#include <fmt/ranges.h>

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/device/folders.h"
#include "sandbox/core/logins.h"
#include "sandbox/core/outside_texts.h"
#include "sandbox/core/server_clock.h"

namespace Taviolo::Sandbox {
namespace {

constexpr const char* SAVE_FILE = "sandbox.json";
// Compared with the whole path once the query is cut off, so only this exact path gets the
// maintenance document.
constexpr const char* MAINTENANCE_PATH = "/maintenance.json";
/// How far apart the bytes of a trickling answer go.
constexpr std::chrono::milliseconds TRICKLE_PACE{1000};
constexpr TimeSpan NEWSLETTER_AGE = TimeSpan::FromDays(1);
/// No message, bundle or game data file starts like this.
constexpr const char* GARBAGE = "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff";

// These three calls are answered without a known token, as a client must be able to make them
// before it has signed in. AnswerPayload refuses every other name whose token is not among the
// logins.
bool NeedsLogin(std::string_view rpcName) {
    return rpcName != "meta" && rpcName != "auth_token" && rpcName != "auth";
}

// The envelope has no payload and no correlation id. ServeCall sets the id afterwards on those
// that go through its common end, so that the client can match the failure to its call.
ResponseEnvelope Failure(ResponseCode code, const std::string& reason) {
    ResponseEnvelope response;
    response.set_response_code(code);
    response.set_error_message(reason);
    return response;
}

}  // namespace

// The world is built from `_content` and `_saveFile`, so both must stay declared before it in the
// class: members are initialised in the order of their declaration.
Server::Server(const std::filesystem::path& dataFolder, const std::filesystem::path& buildFolder)
    : _content(buildFolder.empty() ? Folders::Packaged().parent_path() : buildFolder),
      _saveFile(dataFolder / SAVE_FILE),
      _world(std::in_place, _content, _saveFile) {
    // Each handler given to the listener takes this lock first. A request that comes as soon as
    // the listener exists therefore waits until the world knows its URL and the newsletter has its
    // date.
    const Lock lock(_mutex);
    _listener = std::make_unique<LoopbackServer>(LoopbackServer::Handlers{
        .request = std::bind_front(&Server::OnRequest, this),
        .admits = std::bind_front(&Server::Admits, this),
        .opened = std::bind_front(&Server::OnOpened, this),
        .received = std::bind_front(&Server::OnReceived, this),
        .closed = std::bind_front(&Server::OnClosed, this),
    });
    _world->SetUrl(_listener->Url());
    _newsletterPublished = ServerClock::UtcNow() - NEWSLETTER_AGE;
    // Even an empty task goes through Transact and Apply, so that whatever effects the transaction
    // yields are carried out from the start.
    Run([](World&) {});
    _timetable.After(PING_INTERVAL, [this] { Ping(); });
}

// The clock's offset is set through a static function and is not the server's own, so it is put
// back to zero here; otherwise it would carry over to the next server in the process. The
// timetable is stopped first, before any member that its tasks use is destroyed.
Server::~Server() {
    _timetable.Stop();
    ServerClock::SetApart({});
}

void Server::SetClockApart(TimeSpan apart) {
    const Lock lock(_mutex);
    ServerClock::SetApart(apart);
}

std::string Server::MaintenanceUrl() const {
    return Url() + MAINTENANCE_PATH;
}

std::string Server::NewsletterUrl(std::string_view languageCode) const {
    return Url() + std::string(NEWSLETTER_PATH) + std::string(languageCode);
}

// The method alone decides: a POST is a game call whatever its path, and anything else asks for a
// file. Each way of answering copies `respond`, because the answer may go long after this method
// has returned.
void Server::OnRequest(const HttpRequest& request, const LoopbackServer::Respond& respond) {
    const Lock lock(_mutex);
    if (request.Method == HttpMethod::Post) {
        ServeCall(
            request.Body,
            {.reply = [respond](std::string body) { respond({HttpStatus::OK, std::move(body)}); },
             .drop = [respond] { respond({}); },
             .trickle =
                 [respond](std::string body) {
                     respond(
                         {.Status = HttpStatus::OK, .Body = std::move(body), .TrickleEvery = TRICKLE_PACE});
                 }});
    } else {
        // Without a question mark, `find` gives `npos` and the whole URL is kept.
        // "/data/a.json?v=3" becomes "/data/a.json", which ServeFile notes as "a.json".
        ServeFile(std::string_view(request.Url).substr(0, request.Url.find('?')), respond);
    }
}

// Looks for the newsletter first, then the maintenance document, then the content, and only then
// lets a fault bend the result. Faults go by the bare file name, so two files of the same name in
// different folders share them. A path without a slash is its own name, since `npos + 1` is 0.
void Server::ServeFile(std::string_view path, const LoopbackServer::Respond& respond) {
    const std::string name(path.substr(path.rfind('/') + 1));
    _downloads.push_back(name);
    _requests.push_back(name);
    HttpResponse response;
    if (std::optional<HttpResponse> page = NewsletterPage(path, _newsletterPublished)) {
        response = std::move(*page);
    } else {
        std::optional<std::string> bytes = path == MAINTENANCE_PATH ? _maintenance : _content.Read(path);
        response = {bytes ? HttpStatus::OK : HttpStatus::NOT_FOUND, std::move(bytes).value_or("")};
    }

    const Fault fault = TakeFault(name);
    switch (fault.What) {
        case Fault::Kind::Fail:
            // Only a number in the range of HTTP statuses is sent as it is: 503 stays 503, while 7
            // or 600 becomes a server error.
            response = {.Status =
                            fault.Code >= 100 && fault.Code < 600 ? fault.Code : HttpStatus::SERVER_ERROR};
            break;
        case Fault::Kind::Garble:
            response.Body = GARBAGE;
            break;
        case Fault::Kind::Empty:
            response = {HttpStatus::OK, ""};
            break;
        case Fault::Kind::Drop:
        case Fault::Kind::TimeOut:
            response = {};
            break;
        case Fault::Kind::Stall:
            // The client's transfer gives up on the stall by itself, and closes the connection.
            response.SentBytes = std::min(fault.Bytes, response.Body.size());
            _downloadedBytes += *response.SentBytes;
            respond(response);
            return;
        case Fault::Kind::Hold:
        case Fault::Kind::Cut: {
            // Answers the same request twice: first with the part, then after the wait with the
            // end. With a body of 1000 bytes and a fault of 300, both kinds first send 300; Hold
            // then gives the full response and counts 1000 bytes, Cut gives an empty one and
            // counts 300.
            HttpResponse part = response;
            part.SentBytes = std::min(fault.Bytes, response.Body.size());
            respond(part);
            // The rest, or the cut, ends the stall of the same connection.
            HttpResponse end = fault.What == Fault::Kind::Hold ? std::move(response) : HttpResponse{};
            _downloadedBytes += fault.What == Fault::Kind::Hold ? end.Body.size() : *part.SentBytes;
            Deliver(fault.Wait, [respond, end = std::move(end)] { respond(end); });
            return;
        }
        case Fault::Kind::Trickle:
            response.TrickleEvery = TRICKLE_PACE;
            respond(response);
            return;
        case Fault::Kind::Ignore:
            return;
        case Fault::Kind::Delay:
            break;
    }
    // Counts the body as the fault left it, so a garbled file counts the garbage and a dropped one
    // nothing. It must come before Deliver, whose argument moves the response away.
    _downloadedBytes += response.Body.size();
    Deliver(fault.Wait, [respond, response = std::move(response)] { respond(response); });
}

// A route decides for itself whom it lets in, and one without a check lets everyone in. Any other
// target is the game's own socket, which needs a token that a login gave out and that the world
// still remembers.
bool Server::Admits(std::string_view target) {
    const Lock lock(_mutex);
    if (const SocketRoute* route = FindSocketRoute(target)) {
        return route->Admits == nullptr || route->Admits(*_world, target);
    }
    return _world->Memory<Logins>().Tokens.contains(QueryValue(target, "auth_token"));
}

void Server::OnOpened(const Socket& socket, std::string_view target) {
    const Lock lock(_mutex);
    // A null route is kept on purpose: it marks the game's own socket, and OnReceived and Apply go
    // by it to choose which sockets carry calls and pushes.
    const SocketRoute* route = _sockets[socket] = FindSocketRoute(target);
    if (route != nullptr && route->Opened != nullptr) {
        Run([&](World& world) { route->Opened(world, socket, target); });
    }
}

void Server::OnReceived(const Socket& socket, FrameKind kind, std::string_view bytes) {
    const Lock lock(_mutex);
    const SocketRoute* route = Lists::ValueOr(_sockets, socket);
    if (route != nullptr && route->Received != nullptr) {
        Run([&](World& world) { route->Received(world, socket, kind, bytes); });
    } else if (route == nullptr && kind == FrameKind::Binary) {
        ServeCall(bytes, {.reply = [socket](std::string envelope) { socket->Send(std::move(envelope)); },
                          .drop = [socket] { socket->Drop(); },
                          .isOnSocket = true,
                          .socket = socket});
    }
}

// Settles each call that still waited on this socket as lost. The route is read before the socket
// is erased, because the route's own handler runs last.
void Server::OnClosed(const Socket& socket) {
    const Lock lock(_mutex);
    const SocketRoute* route = Lists::ValueOr(_sockets, socket);
    _sockets.erase(socket);
    std::erase_if(_awaitingReply, [&](const auto& awaiting) {
        if (awaiting.second != socket) {
            return false;
        }
        _history[awaiting.first].fate = CallRecord::Fate::Lost;
        // With five calls on record, numbered 0 to 4, this is 5: the number that the next call
        // will get, and so the first that the client can make knowing of the loss.
        _history[awaiting.first].lostBefore = _history.size();
        return true;
    });
    if (route != nullptr && route->Closed != nullptr) {
        Run([&](World& world) { route->Closed(world, socket); });
    }
}

void Server::Ping() {
    const Lock lock(_mutex);
    for (const auto& [socket, route] : _sockets) {
        if (_isPinging) {
            socket->Send({}, FrameKind::Ping);
        }
    }
    // Set again even while pinging is off, so that the pings resume at the next beat once it is
    // turned on.
    _timetable.After(PING_INTERVAL, [this] { Ping(); });
}

// Takes one call from its bytes to its answer. Bytes that do not parse are refused at once and
// leave no trace in the records, since there is no name to note. A call that parses is recorded
// before its fault is looked up, so that even one that is dropped or ignored has a number.
void Server::ServeCall(std::string_view bytes, const Caller& caller) {
    RequestEnvelope request;
    if (!request.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        caller.reply(Failure(BadRequest, "no envelope").SerializeAsString());
        return;
    }
    _calls.push_back(request);
    _requests.push_back(request.rpc_name());
    // Later steps find the record by this number and never by a reference, because `_history`
    // grows while an answer is delayed and may move its records.
    const size_t number = _history.size();
    _history.push_back({.rpcName = request.rpc_name(), .payload = request.payload()});
    // Calls over HTTP are never listed here, so no closing socket can mark them as lost.
    if (caller.socket) {
        _awaitingReply[number] = caller.socket;
    }

    using Fate = CallRecord::Fate;
    const Fault fault = TakeFault(request.rpc_name());
    World::Effects effects;
    ResponseEnvelope response;
    // What the client can learn from the answer, once it arrives.
    Fate fate = Fate::Answered;
    // Only Hold and Delay reach the handler. With every other kind the game stays as it was,
    // `effects` stays empty, and the call cannot count later as a lost change.
    switch (fault.What) {
        case Fault::Kind::Fail:
            response = Failure(static_cast<ResponseCode>(fault.Code), "injected");
            break;
        case Fault::Kind::Garble:
            response.set_payload(GARBAGE);
            fate = Fate::Lost;
            break;
        case Fault::Kind::Empty:
            break;
        case Fault::Kind::Cut:
        case Fault::Kind::Drop: {
            const auto lose = [this, number, caller] {
                // Once the call is off this list, OnClosed no longer finds it when the socket
                // goes, and the loss keeps the number set here.
                _awaitingReply.erase(number);
                _history[number].fate = Fate::Lost;
                _history[number].lostBefore = number + 1;
                caller.drop();
            };
            if (fault.What == Fault::Kind::Cut && fault.Wait > TimeSpan::Zero()) {
                _timetable.After(fault.Wait, [this, lose] {
                    const Lock lock(_mutex);
                    lose();
                });
            } else {
                lose();
            }
            return;
        }
        case Fault::Kind::TimeOut:
        case Fault::Kind::Stall:
            // A call over HTTP is a transfer like a download's, which the client gives up in the same way.
            if (!caller.isOnSocket) {
                Deliver(fault.Wait, caller.drop);
            }
            return;
        case Fault::Kind::Trickle:
            if (caller.trickle) {
                caller.trickle(Failure(Error, "trickled").SerializeAsString());
            }
            return;
        case Fault::Kind::Ignore:
            return;
        case Fault::Kind::Hold:
        case Fault::Kind::Delay:
            response = Respond(request, effects);
    }
    if (effects.HasChanged) {
        _changingCalls.push_back(request.rpc_name());
        _history[number].hasChanged = true;
        const bool isLosing = _losingNextChangeOf &&
                              (_losingNextChangeOf->empty() || *_losingNextChangeOf == request.rpc_name());
        // A change made over HTTP does not use up the loss: it stays armed until a matching change
        // comes on the socket.
        if (caller.isOnSocket && isLosing) {
            _losingNextChangeOf.reset();
            // Held until the socket closes, which makes it lost, with what it would have pushed.
            effects.Pushes.clear();
            // The pushes are gone, but the timed tasks that the change set off must still be
            // scheduled, as the change itself stands.
            Apply(effects);
            return;
        }
    }
    if (fate == Fate::Answered && response.response_code() != OK) {
        fate = Fate::Refused;
    }
    if (effects.HasChanged && fate == Fate::Answered) {
        _changingAnswers.push_back({request.rpc_name(), response.payload(), effects.Pushes});
    }

    response.set_correlation_id(request.correlation_id());
    // On the socket the pushes ride on the answer, and clearing them keeps Apply from sending them
    // again out of band. For a call over HTTP they stay in `effects`, and Apply sends them to the
    // game's sockets.
    if (caller.isOnSocket) {
        response.mutable_dynamic_messages()->Add(effects.Pushes.begin(), effects.Pushes.end());
        if (_tellsEveryPushTwice) {
            response.mutable_dynamic_messages()->Add(effects.Pushes.begin(), effects.Pushes.end());
        }
        if (fate == Fate::Answered) {
            _sentPushes.insert(_sentPushes.end(), effects.Pushes.begin(), effects.Pushes.end());
        }
        effects.Pushes.clear();
    }
    // The delays add up: a fault's 2 seconds, a handler's 1 and a general 3 make 6. Apply does not
    // wait for them, so timed tasks count from now, and not from when the answer goes.
    Answer(number, fault.Wait + effects.ReplyDelay + _replyDelay, caller, response.SerializeAsString(), fate);
    Apply(effects);
}

// Reply needs the lock, which the caller holds when there is no delay. A delayed answer runs from
// the timetable after that lock is released, so it takes its own and keeps copies of all that it
// needs.
void Server::Answer(size_t number, TimeSpan delay, const Caller& caller, std::string envelope,
                    CallRecord::Fate fate) {
    if (delay > TimeSpan::Zero()) {
        _timetable.After(delay, [this, number, caller, envelope = std::move(envelope), fate] {
            const Lock lock(_mutex);
            Reply(number, caller, envelope, fate);
        });
    } else {
        Reply(number, caller, envelope, fate);
    }
}

// Takes the call off the waiting list and fixes its fate before sending. A garbled answer is sent
// although its fate is Lost, as the client can learn nothing from it.
void Server::Reply(size_t number, const Caller& caller, const std::string& envelope, CallRecord::Fate fate) {
    _awaitingReply.erase(number);
    CallRecord& record = _history[number];
    if (record.fate == CallRecord::Fate::Lost) {
        // The client gave up on the call and closed its socket: it never hears of it.
        return;
    }
    record.fate = fate;
    if (fate == CallRecord::Fate::Lost) {
        record.lostBefore = _history.size();
    }
    caller.reply(envelope);
}

// Say call 0 changed the game and was lost, with `lostBefore` 1, call 1 was refused, and call 2
// repeats call 0: it is excused. Had call 1 been answered, or been the repeat itself, it would not
// be. The search runs backwards, so the latest lost change counts, and it skips the call in hand,
// which ServeCall has already recorded.
bool Server::IsExcused(const RequestEnvelope& request) const {
    using Fate = CallRecord::Fate;
    // The last record is the call that is being refused.
    const size_t current = _history.size() - 1;
    const auto repeats = [&](const CallRecord& earlier) {
        return earlier.rpcName == request.rpc_name() && earlier.payload == request.payload();
    };
    const auto lost = std::find_if(_history.rbegin() + 1, _history.rend(), [&](const CallRecord& earlier) {
        return repeats(earlier) && earlier.fate == Fate::Lost && earlier.hasChanged;
    });
    if (lost == _history.rend()) {
        return false;
    }
    // A client that asked again before anything else had not even tried to find out.
    if (lost->lostBefore >= current) {
        return false;
    }
    // Any success since could have been its fresh look at the game, and a refusal of the same call has told
    // it what became of the call.
    for (size_t index = lost->lostBefore; index < current; ++index) {
        const CallRecord& since = _history[index];
        if (since.fate == Fate::Answered || (repeats(since) && since.fate == Fate::Refused)) {
            return false;
        }
    }
    return true;
}

// Runs the handler in a transaction and turns what it throws into a failure envelope. `effects` is
// assigned only when Transact returns, so a refused call leaves the caller's effects as they were,
// with nothing to push or schedule.
ResponseEnvelope Server::Respond(const RequestEnvelope& request, World::Effects& effects) {
    ResponseEnvelope response;
    const std::string& name = request.rpc_name();
    const bool isWatched = _watcher != nullptr && !_overrides.contains(name) && RpcHandlers().contains(name);
    if (isWatched) {
        // Outside the transaction, so that the watcher reads the world before the handler can
        // touch it.
        _watcher->Begin(*_world, name);
    }
    try {
        effects = _world->Transact([&](World&) { response.set_payload(AnswerPayload(request)); });
    } catch (const Refusal& refusal) {
        return Failure(refusal.Code, refusal.what());
    } catch (const std::exception& error) {
        LogException(error, "the sandbox's " + request.rpc_name());
        return Failure(Error, error.what());
    }
    if (effects.HasChanged && IsReading(name) && !_overrides.contains(name)) {
        _changingReads.push_back(fmt::format("{} changed {}", name, fmt::join(effects.ChangedKeys, ", ")));
    }
    if (name == "player") {
        _readOnDay = _world->DayStart();
    }
    if (isWatched && effects.HasChanged) {
        _watcher->End(*_world, name, request.payload(), response.payload(), effects.Pushes);
    }
    // After the watcher, which judges the sandbox's own answer.
    if (_answerChange) {
        // The handler cannot be null here, since AnswerPayload refuses a name that has none. The
        // answer is parsed afresh into its own type for the test to change, and the payload is
        // replaced only when the test says that it changed something.
        const RpcHandler* handler =
            _overrides.contains(name) ? &_overrides[name] : Lists::ValueOrNull(RpcHandlers(), name);
        const std::unique_ptr<ProtoMessage> answer(handler->ResponseType->New());
        if (answer->ParseFromString(response.payload()) && _answerChange(name, *answer)) {
            response.set_payload(answer->SerializeAsString());
            _answeredAside = _history.size();
        }
    }
    if (effects.Caching) {
        *response.mutable_cache_settings() = *effects.Caching;
    }
    return response;
}

// The checks run in a fixed order: token, handler, request. A call with an unknown token is thus
// refused before its name is looked up, and does not appear among the unhandled calls.
std::string Server::AnswerPayload(const RequestEnvelope& request) {
    const std::string& name = request.rpc_name();
    RefuseUnless(!NeedsLogin(name) || _world->Memory<Logins>().Tokens.contains(request.auth_token()),
                 InvalidAuthToken);

    // A test's override goes before the sandbox's own handler of the same name.
    const RpcHandler* handler =
        _overrides.contains(name) ? &_overrides[name] : Lists::ValueOrNull(RpcHandlers(), name);
    if (_overrides.contains(name)) {
        _answeredAside = _history.size();
    }
    if (handler == nullptr) {
        _unhandledCalls.push_back(name);
        Refuse(NotFound, "the sandbox does not answer " + name);
    }
    const std::unique_ptr<ProtoMessage> question(handler->RequestType->New());
    const std::unique_ptr<ProtoMessage> answer(handler->ResponseType->New());
    CallOutUnless(question->ParseFromString(request.payload()), BadRequest, "the request does not parse");
    OutsideTexts& outside = _world->Memory<OutsideTexts>();
    // The client may send back a disguised text that it was given, so the originals are restored
    // before the handler looks at the question. The answer is disguised after the handler is done,
    // which therefore works on originals throughout.
    if (outside.IsOn) {
        outside.Undisguise(*question);
    }
    try {
        // A test's override is answered even where the sandbox's own rules would hold the call
        // closed.
        if (!_overrides.contains(name)) {
            CallOutUnlessCallOpen(*_world, name);
        }
        handler->Answer(*_world, *question, *answer);
    } catch (const ClientFault& fault) {
        std::string described = fmt::format("{} refused with {}, {}: {}", name, ResponseCode_Name(fault.Code),
                                            fault.what(), question->ShortDebugString());
        if (IsExcused(request)) {
            // A client that cannot know whether its call went through may ask again once it has tried to
            // find out and could not: the refusal then tells it, as it would any client.
            _excusedFaults.push_back(std::move(described));
            // The client gets the same code and reason, but as a plain refusal that is kept out of
            // `_clientFaults`.
            throw Refusal(fault.Code, fault.what());
        }
        // Said aloud too, so that a fault of the client shows while a person plays against the sandbox.
        LogWarning("The sandbox calls the client out: " + described);
        _clientFaults.push_back(std::move(described));
        throw;
    }
    if (outside.IsOn) {
        outside.Disguise(*answer, _world->Player().username());
    }
    return answer->SerializeAsString();
}

void Server::GiveOutsideTextsHostileForms(uint64_t seed, std::optional<size_t> onlyForm) {
    const Lock lock(_mutex);
    OutsideTexts& outside = _world->Memory<OutsideTexts>();
    outside.IsOn = true;
    outside.Seed = seed;
    outside.OnlyForm = onlyForm;
}

void Server::GiveOutsideTextsLongestForms() {
    const Lock lock(_mutex);
    OutsideTexts& outside = _world->Memory<OutsideTexts>();
    outside.IsOn = true;
    outside.Form = OutsideTexts::Forms::Longest;
}

void Server::RewriteTexts(ContentHost::TextRewrite rewrite) {
    const Lock lock(_mutex);
    _content.SetTextRewrite(std::move(rewrite));
    // The rewrite is set first, so that the new version already stands for the rewritten texts.
    _content.Republish();
}

void Server::EnlargeBundle(const std::string& name, size_t bytes) {
    const Lock lock(_mutex);
    _content.EnlargeBundle(name, bytes);
}

void Server::RewriteBundle(const std::string& name, const ContentHost::BundleRewrite& rewrite) {
    const Lock lock(_mutex);
    _content.RewriteBundle(name, rewrite);
    _content.Republish();
}

std::map<std::string, std::string> Server::HostileTexts() {
    const Lock lock(_mutex);
    return _world->Memory<OutsideTexts>().Given;
}

// Changes the game outside any call. The number of calls so far is noted, so that a later look can
// tell whether the client has read the game since.
void Server::Run(const World::Task& task) {
    const World::Effects effects = _world->Transact(task);
    if (effects.HasChanged) {
        _changedAside = _history.size();
    }
    Apply(effects);
}

void Server::Apply(const World::Effects& effects) {
    for (const auto& [delay, task] : effects.Tasks) {
        // Goes through the public `Edit` and not Run, which needs the lock already held; the
        // timetable runs the task after this lock is gone.
        _timetable.After(delay, [this, task] { Edit(task); });
    }
    if (effects.Pushes.empty()) {
        return;
    }
    ResponseEnvelope push;
    push.set_out_of_band(true);
    push.mutable_dynamic_messages()->Add(effects.Pushes.begin(), effects.Pushes.end());
    // Noted once per push, however many sockets there are and even when each is told twice.
    _sentPushes.insert(_sentPushes.end(), effects.Pushes.begin(), effects.Pushes.end());
    const std::string envelope = push.SerializeAsString();
    // With telling twice on, a push B that follows A goes out as B, B, A, and the very first push
    // as A, A.
    std::vector<const std::string*> told{&envelope};
    if (_tellsEveryPushTwice) {
        told.push_back(&envelope);
        if (!_lastPushTold.empty()) {
            told.push_back(&_lastPushTold);
        }
    }
    for (const auto& [socket, route] : _sockets) {
        if (route != nullptr) {
            continue;
        }
        for (const std::string* each : told) {
            socket->Send(*each);
        }
    }
    // Only after the loop, because `told` points at `_lastPushTold`: replacing it earlier would
    // send the new envelope a third time in place of the one before.
    if (_tellsEveryPushTwice) {
        _lastPushTold = envelope;
    }
}

// Unlike Answer, takes no lock for a delayed delivery, so what is passed in must not touch the
// server's state. Its callers pass only closures that answer or drop a connection.
void Server::Deliver(TimeSpan delay, std::function<void()> delivery) {
    if (delay > TimeSpan::Zero()) {
        _timetable.After(delay, std::move(delivery));
    } else {
        delivery();
    }
}

}  // namespace Taviolo::Sandbox
