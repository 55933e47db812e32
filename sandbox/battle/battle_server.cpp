#include "sandbox/battle/battle_server.h"

#include <fmt/format.h>

#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "sandbox/battle/battle_setup.h"
#include "sandbox/battle/skirmish.h"
#include "sandbox/core/handlers.h"

namespace Taviolo::Sandbox {

namespace {

using Socket = LoopbackServer::Socket;

constexpr TimeSpan PING_INTERVAL = TimeSpan::FromSeconds(15);
constexpr float MAX_TIME_SCALE = 3.0f;
constexpr float STEP_GAP_S = 0.15f;
/// How often an opponent with emotes sends one.
constexpr TimeSpan BANTER_INTERVAL = TimeSpan::FromSeconds(7);

struct HostedBattle {
    std::string Id;
    std::string Token;
    std::unique_ptr<Skirmish> Rules;
    Socket Client = nullptr;
    bool IsClientReady = false;
    /// The client said it was ready while the server was paused, and has yet to hear that all are.
    bool IsReadyUnanswered = false;
    /// The client is still watching the last step.
    bool IsPacing = false;
    float TimeScale = 1.0f;
    int TimedTurn = 0;
    /// An opponent's emotes are on their way while a client is there to see them.
    bool IsBantering = false;
    int EmotesSent = 0;
    int CastsReceived = 0;
    /// A batch held back by a mishap, and how many later batches go before it; none for the end.
    std::optional<std::string> Held;
    std::optional<int> HeldFor;
};

struct BattleServer {
    std::map<std::string, HostedBattle> Battles;
    bool IsPaused = false;
    bool IsSilent = false;
    FrameMishap Mishap = FrameMishap::None;
};

HostedBattle* FindBattle(World& world, const std::string& battleId) {
    return Lists::ValueOrNull(world.Memory<BattleServer>().Battles, battleId);
}

HostedBattle* FindBattleOf(World& world, const Socket& socket) {
    auto* entry = Lists::FindOrNull(world.Memory<BattleServer>().Battles,
                                    [&](const auto& each) { return each.second.Client == socket; });
    return entry != nullptr ? &entry->second : nullptr;
}

void Step(World& world, HostedBattle& battle);

void ReleaseHeld(HostedBattle& battle) {
    if (battle.Held && battle.Client) {
        battle.Client->Send(*battle.Held);
    }
    battle.Held.reset();
    battle.HeldFor.reset();
}

/// Sends a batch, as the mishap asked for, if any.
void Deliver(World& world, HostedBattle& battle, const std::string& frame, bool isEnd) {
    const FrameMishap mishap = std::exchange(world.Memory<BattleServer>().Mishap, FrameMishap::None);
    if (mishap == FrameMishap::Swapped || mishap == FrameMishap::Late) {
        battle.Held = frame;
        battle.HeldFor = mishap == FrameMishap::Swapped ? 1 : 2;
        world.After(HELD_FRAME_PATIENCE, [id = battle.Id, frame](World& later) {
            HostedBattle& same = *FindBattle(later, id);
            if (same.Held == frame) {
                ReleaseHeld(same);
            }
        });
        return;
    }
    if (mishap == FrameMishap::AgainAfterTheEnd) {
        battle.Held = frame;
    }
    battle.Client->Send(frame);
    if (mishap == FrameMishap::Twice) {
        battle.Client->Send(frame);
    }
    if (battle.Held && mishap == FrameMishap::None && (battle.HeldFor ? --*battle.HeldFor == 0 : isEnd)) {
        ReleaseHeld(battle);
    }
}

/// Does `change` later, and plays on from there.
void StepAfter(World& world, const HostedBattle& battle, float delayS,
               std::function<void(HostedBattle&)> change) {
    world.After(TimeSpan::FromSeconds(delayS), [id = battle.Id, change](World& later) {
        HostedBattle& same = *FindBattle(later, id);
        change(same);
        Step(later, same);
    });
}

/// Plays no faster than the client replays, so that switching auto battle off takes effect at once.
void Step(World& world, HostedBattle& battle) {
    if (!battle.IsClientReady || battle.IsPacing || world.Memory<BattleServer>().IsPaused) {
        return;
    }
    const Skirmish::Results step = battle.Rules->Advance();
    if (!step.results().empty()) {
        Deliver(world, battle, step.SerializeAsString(), battle.Rules->Ending().has_value());
        battle.IsPacing = true;
        const float lengthS = step.results().rbegin()->clock_s() - step.results(0).clock_s();
        StepAfter(world, battle, (lengthS + STEP_GAP_S) / battle.TimeScale,
                  [](HostedBattle& same) { same.IsPacing = false; });
    }
    const std::optional<int> turn = battle.Rules->WaitingTurn();
    const auto limitS = static_cast<float>(battle.Rules->Setup().turn_duration_s());
    if (turn && limitS > 0.0f && std::exchange(battle.TimedTurn, *turn) != *turn) {
        StepAfter(world, battle, limitS, [turn](HostedBattle& same) { same.Rules->ExpireTurn(*turn); });
    }
}

/// The first other player who has emotes.
const BattleLib_Bootstrap::Player* FindBanterer(const BattleLib_Bootstrap& setup) {
    const auto canEmote = [](const BattleLib_Bootstrap::Player& player) {
        return player.player_id() != OWN_PLAYER_ID && !player.emotes().empty();
    };
    return Lists::FindOrNull(setup.players(), canEmote);
}

/// Now and then the opponent sends one of its emotes, in turn, as another player's client would. It falls
/// silent when the battle is over or nobody is watching, until a client is ready again.
void Banter(World& world, const std::string& battleId) {
    HostedBattle* battle = FindBattle(world, battleId);
    const BattleLib_Bootstrap::Player* opponent =
        battle != nullptr ? FindBanterer(battle->Rules->Setup()) : nullptr;
    if (opponent == nullptr) {
        return;
    }
    if (!battle->Client || !battle->IsClientReady || battle->Rules->Ending().has_value()) {
        battle->IsBantering = false;
        return;
    }
    const uint64_t emoteId = opponent->emotes(battle->EmotesSent++ % opponent->emotes_size());
    const std::vector<std::string> parts{"rc", std::to_string(BattleLib_Bootstrap::Emote),
                                         std::to_string(opponent->player_id()), std::to_string(emoteId)};
    battle->Client->Send(Strings::Join(parts, ":"), FrameKind::Text);
    world.After(BANTER_INTERVAL, [battleId](World& later) { Banter(later, battleId); });
}

void StartBanter(World& world, HostedBattle& battle) {
    if (!std::exchange(battle.IsBantering, true)) {
        world.After(BANTER_INTERVAL, [id = battle.Id](World& later) { Banter(later, id); });
    }
}

/// Tells a client that has said it is ready that all are, and begins the battle, unless the server is paused:
/// a lagging server answers that too once it comes back.
void AnswerReady(World& world, HostedBattle& battle) {
    if (!battle.IsReadyUnanswered || !battle.Client || world.Memory<BattleServer>().IsPaused) {
        return;
    }
    battle.IsReadyUnanswered = false;
    battle.Client->Send("rc:" + std::to_string(BattleLib_Bootstrap::AllClientsReady), FrameKind::Text);
    StartBanter(world, battle);
}

void Ping(World& world, const Socket& socket) {
    if (FindBattleOf(world, socket) != nullptr) {
        if (!world.Memory<BattleServer>().IsSilent) {
            socket->Send({}, FrameKind::Ping);
        }
        world.After(PING_INTERVAL, [socket](World& later) { Ping(later, socket); });
    }
}

bool Admits(World& world, std::string_view target) {
    const HostedBattle* battle = FindBattle(world, QueryValue(target, "battle_id"));
    return battle != nullptr && battle->Token == QueryValue(target, "player_token");
}

void Join(World& world, const Socket& socket, std::string_view target) {
    HostedBattle& battle = *FindBattle(world, QueryValue(target, "battle_id"));
    if (const Socket earlier = std::exchange(battle.Client, socket)) {
        earlier->Close();
    }
    battle.IsClientReady = false;
    Ping(world, socket);
}

void Leave(World& world, const Socket& socket) {
    if (HostedBattle* battle = FindBattleOf(world, socket)) {
        battle->Client = nullptr;
        battle->IsClientReady = false;
    }
}

/// Whether the player's set-up gives them that emote.
bool HasEmote(const BattleLib_Bootstrap& setup, uint64_t emoteId) {
    const auto* own = Lists::FindOrNull(setup.players(), [](const BattleLib_Bootstrap::Player& each) {
        return each.player_id() == OWN_PLAYER_ID;
    });
    return own != nullptr && Lists::Contains(own->emotes(), emoteId);
}

/// Passes a control text on to the battle's clients as the socket's own player's, whatever player the text
/// names: a client speaks only for itself.
void Relay(HostedBattle& battle, BattleLib_Bootstrap::RemoteControl code, std::vector<std::string> data) {
    if (!battle.IsClientReady) {
        return;
    }
    data.insert(data.begin(), {"rc", std::to_string(code), std::to_string(OWN_PLAYER_ID)});
    battle.Client->Send(Strings::Join(data, ":"), FrameKind::Text);
}

void Control(World& world, HostedBattle& battle, std::string_view text) {
    // "rc", the code, the sending player and the rest of its data.
    const std::vector<std::string> parts = Strings::Split(text, ':');
    const auto part = [&](size_t index) { return index < parts.size() ? parts[index] : ""; };
    switch (Strings::Parse<int>(part(1)).value_or(0)) {
        case BattleLib_Bootstrap::ClientReady:
            battle.IsClientReady = true;
            battle.Rules->Rejoin();
            battle.IsReadyUnanswered = true;
            AnswerReady(world, battle);
            break;
        case BattleLib_Bootstrap::BattleSpeed: {
            const float speed = Strings::Parse<float>(part(3)).value_or(1.0f);
            const std::optional<int> index = Strings::Parse<int>(part(4));
            battle.TimeScale = std::clamp(speed, 1.0f, MAX_TIME_SCALE);
            if (index) {
                Relay(battle, BattleLib_Bootstrap::BattleSpeed,
                      {fmt::format("{}", speed), std::to_string(*index)});
            }
            break;
        }
        case BattleLib_Bootstrap::Emote: {
            const std::optional<uint64_t> emoteId = Strings::Parse<uint64_t>(part(3));
            if (emoteId && HasEmote(battle.Rules->Setup(), *emoteId)) {
                Relay(battle, BattleLib_Bootstrap::Emote, {std::to_string(*emoteId)});
            }
            break;
        }
        case BattleLib_Bootstrap::Forfeit:
            battle.Rules->Forfeit(OWN_PLAYER_ID);
            break;
    }
}

void Receive(World& world, const Socket& socket, FrameKind kind, std::string_view bytes) {
    HostedBattle* battle = FindBattleOf(world, socket);
    if (battle == nullptr) {
        return;
    }
    BattleLib_PlayerMessage input;
    if (kind == FrameKind::Text) {
        Control(world, *battle, bytes);
    } else if (input.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        battle->CastsReceived += input.casts_size();
        battle->Rules->Receive(OWN_PLAYER_ID, input);
    }
    Step(world, *battle);
}

const SocketRegistration BATTLES{
    {.Path = "/?battle_id=", .Admits = &Admits, .Opened = &Join, .Received = &Receive, .Closed = &Leave}};

}  // namespace

BattleTicket HostBattle(World& world, const BattleLib_Bootstrap& setup) {
    const std::string id = "battle-" + std::to_string(++world.Number("battles.hosted"));
    // Long and of one form, so that a log line that shows it can be found.
    const std::string token = fmt::format("player-token-{:020}", world.Dice().NextBits());
    world.Memory<BattleServer>().Battles[id] = {id, token, std::make_unique<Skirmish>(setup)};
    return {Strings::Replace(world.SocketUrl(), "ws://", ""), id, token, setup.SerializeAsString()};
}

const BattleLib_UpdateResult::BattleEnded& BattleOutcome(World& world, const std::string& battleId,
                                                         std::initializer_list<Gamedata::GameMode> modes) {
    const Skirmish& rules = *Given(FindBattle(world, battleId), "battle").Rules;
    const auto mode = static_cast<Gamedata::GameMode>(rules.Setup().game_mode());
    CallOutUnless(std::ranges::find(modes, mode) != modes.end(), NotFound, "a battle of another mode");
    const auto& outcome = rules.Ending();
    CallOutUnless(outcome.has_value(), NotFound, "the battle has not ended");
    return *outcome;
}

const BattleLib_Bootstrap& HostedSetup(World& world, const std::string& battleId) {
    return Found(FindBattle(world, battleId)).Rules->Setup();
}

void DropBattleSockets(World& world) {
    for (const auto& [id, battle] : world.Memory<BattleServer>().Battles) {
        if (battle.Client) {
            battle.Client->Drop();
        }
    }
}

std::vector<std::string> BattleTokens(World& world) {
    std::vector<std::string> tokens;
    for (const auto& [id, battle] : world.Memory<BattleServer>().Battles) {
        tokens.push_back(battle.Token);
    }
    return tokens;
}

bool HasAnyBattleEnded(World& world) {
    return Lists::Any(world.Memory<BattleServer>().Battles,
                      [](const auto& each) { return each.second.Rules->Ending().has_value(); });
}

void PauseBattles(World& world, bool paused) {
    BattleServer& server = world.Memory<BattleServer>();
    server.IsPaused = paused;
    if (!paused) {
        for (auto& [id, battle] : server.Battles) {
            AnswerReady(world, battle);
            Step(world, battle);
        }
    }
}

void SilenceBattles(World& world, bool silent) {
    world.Memory<BattleServer>().IsSilent = silent;
}

namespace {

/// A list of results from a test, timed from the moment that the battle has reached on, as the server's own
/// are: its clients take a list that begins before the last one ended for one out of order. Other bytes go as
/// they are.
std::string TimedOnward(Skirmish& rules, const std::string& bytes) {
    BattleLib_UpdateResultList list;
    if (!list.ParseFromString(bytes) || list.results().empty()) {
        return bytes;
    }
    const float shiftS = rules.ClockS() - list.results(0).clock_s();
    for (BattleLib_UpdateResult& result : *list.mutable_results()) {
        result.set_clock_s(result.clock_s() + shiftS);
    }
    rules.RunClockTo(list.results().rbegin()->clock_s());
    return list.SerializeAsString();
}

}  // namespace

void SendToBattleClients(World& world, const std::string& bytes, FrameKind kind, bool isTimedAsGiven) {
    for (const auto& [id, battle] : world.Memory<BattleServer>().Battles) {
        if (battle.Client) {
            const bool isTimed = kind == FrameKind::Binary && !isTimedAsGiven;
            battle.Client->Send(isTimed ? TimedOnward(*battle.Rules, bytes) : bytes, kind);
        }
    }
}

}  // namespace Taviolo::Sandbox

namespace Taviolo::Sandbox {

void MisdeliverBattleFrames(World& world, FrameMishap mishap) {
    world.Memory<BattleServer>().Mishap = mishap;
}

int CastsReceived(World& world) {
    int casts = 0;
    for (const auto& [id, battle] : world.Memory<BattleServer>().Battles) {
        casts += battle.CastsReceived;
    }
    return casts;
}

int ReadyClients(World& world) {
    return static_cast<int>(std::ranges::count_if(world.Memory<BattleServer>().Battles, [](const auto& each) {
        return each.second.Client && each.second.IsClientReady;
    }));
}

void LeaveBattlesToThePlayer(World& world) {
    for (auto& [id, battle] : world.Memory<BattleServer>().Battles) {
        if (battle.Rules->Ending()) {
            continue;
        }
        const BattleLib_Bootstrap::Player* opponent = Lists::FindOrNull(
            battle.Rules->Setup().players(),
            [](const BattleLib_Bootstrap::Player& each) { return each.player_id() != OWN_PLAYER_ID; });
        battle.Rules->Forfeit(opponent != nullptr ? opponent->player_id() : OWN_PLAYER_ID);
        if (battle.Client && battle.IsClientReady) {
            Step(world, battle);
        } else {
            // Nobody is there to hear it: a client that joins again is shown the battle as it ended.
            battle.Rules->Advance();
        }
    }
}

}  // namespace Taviolo::Sandbox
