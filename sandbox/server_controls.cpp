// What a test can see of the server and make it do.

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>

#include "engine/core/lists.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/core/logins.h"
#include "sandbox/server.h"

namespace Taviolo::Sandbox {

// The lock is held for the whole task, so no other locked method sees the world halfway through
// it.
void Server::Edit(const World::Task& task) {
    const Lock lock(_mutex);
    Run(task);
}

serverproto::Player Server::Player() {
    const Lock lock(_mutex);
    return _world->Player();
}

// The mark is set in a second locked section, after the push has gone through the world. It
// records how long the history was, and HasToldAllItKeeps then wants a whole record read later
// than that.
void Server::Push(DynamicMessageType type, const ProtoMessage& message) {
    Edit([&](World& world) { world.Push(type, message); });
    const Lock lock(_mutex);
    _changedAside = _history.size();
}

// Runs the task on the world directly instead of through Run, so that the pushes can be held back
// while the other effects are applied. The caller can hand them to Push or PushAgain later, which
// lets a test put a change and its news in a chosen order.
std::vector<DynamicMessage> Server::EditKeepingPushes(const World::Task& task) {
    const Lock lock(_mutex);
    World::Effects effects = _world->Transact(task);
    if (effects.HasChanged) {
        _changedAside = _history.size();
    }
    // Taken out before Apply, which then finds an empty list and has none of these to send.
    std::vector<DynamicMessage> pushes = std::exchange(effects.Pushes, {});
    Apply(effects);
    return pushes;
}

// Differs from PushAgain by the mark: after this the client has to read its whole record before
// HasToldAllItKeeps can be true.
void Server::Push(const std::vector<DynamicMessage>& pushes) {
    PushAgain(pushes);
    const Lock lock(_mutex);
    _changedAside = _history.size();
}

void Server::PushAgain(const std::vector<DynamicMessage>& pushes) {
    const Lock lock(_mutex);
    for (const DynamicMessage& push : pushes) {
        // Every push gets effects of its own, so Apply runs once per push, in the order given.
        World::Effects one;
        one.Pushes.push_back(push);
        Apply(one);
    }
}

void Server::TellEveryPushTwice(bool isTelling) {
    const Lock lock(_mutex);
    _tellsEveryPushTwice = isTelling;
    _lastPushTold.clear();
}

void Server::SetGamedata(std::string bytes) {
    const Lock lock(_mutex);
    _content.SetGamedata(std::move(bytes));
    // The empty task edits nothing itself; Run is called for what it does around a task, now that
    // the content is new. ServeOtherGamedata leaves this step out.
    Run([](World&) {});
}

void Server::ServeOtherGamedata(std::string bytes) {
    const Lock lock(_mutex);
    _content.ServeOtherGamedata(std::move(bytes));
}

void Server::Republish() {
    const Lock lock(_mutex);
    _content.Republish();
}

void Server::SetMaintenance(std::string json) {
    const Lock lock(_mutex);
    _maintenance = std::move(json);
}

std::vector<std::string> Server::Calls() const {
    const Lock lock(_mutex);
    return Lists::Transform(_calls, [](const RequestEnvelope& call) { return call.rpc_name(); });
}

size_t Server::CallCount() const {
    const Lock lock(_mutex);
    return _calls.size();
}

// `from` is a position in the list of calls, so a CallCount taken before a step picks out what was
// called since. A position at or past the end gives an empty list, and ClearCalls makes older
// positions meaningless.
std::vector<std::string> Server::CallTexts(size_t from) const {
    const Lock lock(_mutex);
    std::vector<std::string> texts;
    for (size_t index = from; index < _calls.size(); ++index) {
        const RequestEnvelope& call = _calls[index];
        const RpcHandler* handler = Lists::ValueOrNull(RpcHandlers(), call.rpc_name());
        const std::unique_ptr<ProtoMessage> request(handler != nullptr ? handler->RequestType->New()
                                                                       : nullptr);
        // A call without a handler, or with a payload that does not parse as its request type, is
        // still listed, by its bare name.
        texts.push_back(request && request->ParseFromString(call.payload())
                            ? call.rpc_name() + " " + request->ShortDebugString()
                            : call.rpc_name());
    }
    return texts;
}

std::vector<std::string> Server::Downloads() const {
    const Lock lock(_mutex);
    return _downloads;
}

size_t Server::DownloadedBytes() const {
    const Lock lock(_mutex);
    return _downloadedBytes;
}

std::vector<std::string> Server::UnhandledCalls() const {
    const Lock lock(_mutex);
    return _unhandledCalls;
}

std::vector<std::string> Server::ChangingCalls() const {
    const Lock lock(_mutex);
    return _changingCalls;
}

// The numbers are zero-based positions in the history, not in the list that Calls shows. Fates of
// Answered, Refused, Waiting and Lost, in that order, give 1 and 3.
std::vector<size_t> Server::FailedCalls() const {
    const Lock lock(_mutex);
    std::vector<size_t> failed;
    for (size_t number = 0; number < _history.size(); ++number) {
        if (_history[number].fate == CallRecord::Fate::Refused ||
            _history[number].fate == CallRecord::Fate::Lost) {
            failed.push_back(number);
        }
    }
    return failed;
}

std::vector<Server::ChangingAnswer> Server::ChangingAnswers() const {
    const Lock lock(_mutex);
    return _changingAnswers;
}

std::vector<DynamicMessage> Server::SentPushes() const {
    const Lock lock(_mutex);
    return _sentPushes;
}

std::vector<std::string> Server::ChangingReads() const {
    const Lock lock(_mutex);
    return _changingReads;
}

std::vector<std::string> Server::ClientFaults() const {
    const Lock lock(_mutex);
    return _clientFaults;
}

std::vector<std::string> Server::ExcusedFaults() const {
    const Lock lock(_mutex);
    return _excusedFaults;
}

// The history and the list of requests stay, because other methods keep positions in them: the
// marks of HasToldAllItKeeps and the request number of InjectAt.
void Server::ClearCalls() {
    const Lock lock(_mutex);
    _calls.clear();
    _downloads.clear();
    _downloadedBytes = 0;
    _unhandledCalls.clear();
    _changingCalls.clear();
}

RequestEnvelope Server::LastEnvelope(const std::string& rpcName) const {
    const Lock lock(_mutex);
    // Searched from the back, so the latest of several calls by that name is found.
    const auto last = std::find_if(_calls.rbegin(), _calls.rend(),
                                   [&](const RequestEnvelope& call) { return call.rpc_name() == rpcName; });
    if (last == _calls.rend()) {
        throw std::out_of_range("The client has not called " + rpcName);
    }
    return *last;
}

bool Server::HasClient() const {
    const Lock lock(_mutex);
    // Only a socket with a null route counts as the client; a socket that has a route does not.
    return Lists::Any(_sockets, [](const auto& entry) { return entry.second == nullptr; });
}

// Replaces what was set for this name before, with any times it had left. TakeFault counts `times`
// down, and at zero or below the name gets no fault.
void Server::Inject(const std::string& name, Fault fault, int times) {
    const Lock lock(_mutex);
    _faults[name] = {fault, times};
}

// There is one such slot, so a second call replaces the first even for another name. With `calls`
// at 2, two calls by that name pass and the third gets the fault, once.
void Server::InjectAfter(const std::string& name, int calls, Fault fault) {
    const Lock lock(_mutex);
    _heldFault = {name, {.fault = fault, .times = 1, .passing = calls}};
}

// Zero means the very next request. With 7 requests listed, InjectAt(0) stores 7; the next request
// is listed as the eighth before TakeFault looks, and 7 + 1 matches 8.
void Server::InjectAt(int requests, Fault fault) {
    const Lock lock(_mutex);
    _faultByNumber = {static_cast<int>(_requests.size()) + requests, fault};
}

std::vector<std::string> Server::Requests() const {
    const Lock lock(_mutex);
    return _requests;
}

void Server::ClearFaults() {
    const Lock lock(_mutex);
    _faults.clear();
    _faultByNumber.reset();
}

void Server::DelayReplies(TimeSpan delay) {
    const Lock lock(_mutex);
    _replyDelay = delay;
}

// Shares one field with LoseNextChangeOf, so the later call of the two stands, and false also
// takes back a loss asked for by name.
void Server::LoseNextChange(bool isLosing) {
    const Lock lock(_mutex);
    _losingNextChangeOf = isLosing ? std::optional<std::string>("") : std::nullopt;
}

void Server::LoseNextChangeOf(const std::string& rpcName) {
    const Lock lock(_mutex);
    _losingNextChangeOf = rpcName;
}

// A lost call that changed nothing is left out here, though FailedCalls lists it.
size_t Server::LostChanges() const {
    const Lock lock(_mutex);
    return std::ranges::count_if(_history, [](const CallRecord& call) {
        return call.hasChanged && call.fate == CallRecord::Fate::Lost;
    });
}

size_t Server::Unanswered(std::string_view rpcName) const {
    const Lock lock(_mutex);
    return static_cast<size_t>(std::ranges::count_if(_history, [rpcName](const CallRecord& call) {
        return call.rpcName == rpcName && call.fate == CallRecord::Fate::Waiting;
    }));
}

// True when no call is waiting and the last answered "player" read came after both marks, on the
// world's present day, with no change lost since.
bool Server::HasToldAllItKeeps() const {
    const Lock lock(_mutex);
    using Fate = CallRecord::Fate;
    if (std::ranges::any_of(_history, [](const CallRecord& call) { return call.fate == Fate::Waiting; })) {
        return false;
    }
    // The calls up to the last whole record read, which told the client all that came before it.
    size_t read = 0;
    // `read` is one past the call found, so it is also where the calls after it begin, and 0 means
    // that there was no such read.
    for (size_t index = _history.size(); index > 0; --index) {
        if (_history[index - 1].rpcName == "player" && _history[index - 1].fate == Fate::Answered) {
            read = index;
            break;
        }
    }
    const bool isLostSince =
        std::any_of(_history.begin() + static_cast<std::ptrdiff_t>(read), _history.end(),
                    [](const CallRecord& call) { return call.hasChanged && call.fate == Fate::Lost; });
    // A change made aside after 5 calls leaves the mark at 5: a read as the sixth call gives 6 and
    // passes, one as the fifth gives 5 and does not. Without a read the comparisons with 0 fail.
    return !isLostSince && _changedAside < read && _answeredAside < read && _readOnDay == _world->DayStart();
}

// Tries the fault set by request number, then the held one, then the one set by name, and spends
// what it returns. A delay of zero stands for no fault. It takes no lock itself, so the caller
// must hold it.
Fault Server::TakeFault(const std::string& name) {
    // The request has been listed already.
    if (_faultByNumber && _faultByNumber->first + 1 == static_cast<int>(_requests.size())) {
        return std::exchange(_faultByNumber, std::nullopt)->second;
    }
    if (_heldFault && _heldFault->first == name && _heldFault->second.times > 0) {
        InjectedFault& held = _heldFault->second;
        if (held.passing == 0) {
            --held.times;
            return held.fault;
        }
        // A call that the held fault lets pass goes on to the faults set by name and can still get
        // one there.
        --held.passing;
    }
    InjectedFault* injected = Lists::ValueOrNull(_faults, name);
    if (injected == nullptr || injected->times <= 0) {
        return Fault::Delay(TimeSpan::Zero());
    }
    if (injected->passing > 0) {
        --injected->passing;
        return Fault::Delay(TimeSpan::Zero());
    }
    --injected->times;
    return injected->fault;
}

void Server::ChangeAnswers(AnswerChange change) {
    const Lock lock(_mutex);
    _answerChange = std::move(change);
}

void Server::Watch(std::shared_ptr<CallWatcher> watcher) {
    const Lock lock(_mutex);
    _watcher = std::move(watcher);
}

void Server::DropConnections() {
    const Lock lock(_mutex);
    for (const auto& [socket, route] : _sockets) {
        socket->Drop();
    }
}

// `whileDown` runs with the lock held and no world in place, so it must not call anything that
// needs the world.
void Server::Restart(const std::function<void()>& whileDown) {
    const Lock lock(_mutex);
    for (const auto& [socket, route] : _sockets) {
        socket->Drop();
    }
    // The tokens live in the world's memory and this is a reference into it, so they are copied
    // out before the reset below.
    const std::set<std::string>& signIns = _world->Memory<Logins>().Tokens;
    _tokensOfEarlierRuns.insert(_tokensOfEarlierRuns.end(), signIns.begin(), signIns.end());
    std::ranges::copy(BattleTokens(*_world), std::back_inserter(_tokensOfEarlierRuns));
    _world.reset();
    if (whileDown) {
        whileDown();
    }
    _world.emplace(_content, _saveFile);
    _world->SetUrl(_listener->Url());
    // The history outlives the restart, so the client must read its whole record again before it
    // counts as told.
    _changedAside = _history.size();
    Run([](World&) {});
}

std::vector<std::string> Server::TokensOfEarlierRuns() const {
    const Lock lock(_mutex);
    return _tokensOfEarlierRuns;
}

void Server::SetOffline(bool isOffline) {
    // The listener goes offline first, so that a dropped client cannot connect again in between.
    _listener->SetOffline(isOffline);
    if (isOffline) {
        DropConnections();
    }
}

void Server::SetPinging(bool isPinging) {
    const Lock lock(_mutex);
    _isPinging = isPinging;
}

void Server::RevokeTokens() {
    const Lock lock(_mutex);
    // Only the sign-in tokens go: open sockets stay connected, and the tokens of earlier runs stay
    // listed.
    _world->Memory<Logins>().Tokens.clear();
}

}  // namespace Taviolo::Sandbox
