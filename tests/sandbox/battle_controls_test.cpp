// The battle server passes a client's control texts on as that client's own: the player a text names, and an
// emote that its set-up does not give the player, change nothing that the battle's clients are told.

#include <gmock/gmock.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "engine/net/web_socket.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/battle_setup.h"
#include "sandbox/server.h"

namespace Taviolo::Sandbox {
namespace {

using testing::ElementsAre;

constexpr auto POLL = std::chrono::milliseconds(5);
constexpr int POLLS = 2000;
/// For what should not come.
constexpr int SHORT_POLLS = 60;
constexpr uint64_t OWN_EMOTE = 9101;
constexpr uint64_t OPPONENTS_EMOTE = 9102;

/// A client's end of a battle's socket, with nothing of the client behind it: it keeps the control texts that
/// come back.
class BattleSocket {
public:
    explicit BattleSocket(const BattleTicket& ticket)
        : _socket("ws://" + ticket.Address + "/?battle_id=" + ticket.BattleId +
                  "&player_token=" + ticket.PlayerToken) {
        _socket.SetListener({
            .opened =
                [this] {
                    const std::lock_guard lock(_mutex);
                    _isOpen = true;
                },
            .received =
                [this](FrameKind kind, std::string_view bytes) {
                    const std::lock_guard lock(_mutex);
                    if (kind == FrameKind::Text) {
                        _texts.emplace_back(bytes);
                    }
                },
        });
        _socket.ConnectAsync();
        EXPECT_TRUE(Await(POLLS, [this] { return _isOpen; })) << "the socket does not open";
    }

    ~BattleSocket() { _socket.Close(); }

    void Send(const std::string& text) { _socket.SendAsync(text, FrameKind::Text); }

    /// The texts that have come, once `count` have or the wait is over.
    std::vector<std::string> Texts(size_t count, int polls = POLLS) {
        Await(polls, [&] { return _texts.size() >= count; });
        const std::lock_guard lock(_mutex);
        return _texts;
    }

private:
    template <class Predicate>
    bool Await(int polls, Predicate predicate) {
        for (int poll = 0; poll < polls; ++poll) {
            {
                const std::lock_guard lock(_mutex);
                if (predicate()) {
                    return true;
                }
            }
            std::this_thread::sleep_for(POLL);
        }
        return false;
    }

    std::mutex _mutex;
    bool _isOpen = false;
    std::vector<std::string> _texts;
    WebSocket _socket;
};

class BattleControls : public testing::Test {
protected:
    BattleControls() {
        _server.Edit([this](World& world) {
            BattlePlan plan{.Own = EnemyLineup(world, {1001}, 5), .Waves = {EnemyLineup(world, {1101}, 1)}};
            plan.Own.Emotes = {OWN_EMOTE};
            plan.Waves.front().Emotes = {OPPONENTS_EMOTE};
            _ticket = HostBattle(world, MakeBootstrap(world, plan));
        });
    }

    SteppedClock _clock;
    Server _server{Folders::Data(), TAVIOLO_BUILD_DIR};
    BattleTicket _ticket;
};

TEST_F(BattleControls, AreToldAsTheSendersOwnAndOnlyWithItsOwnEmotes) {
    BattleSocket socket(_ticket);
    socket.Send("rc:1");
    ASSERT_THAT(socket.Texts(1), ElementsAre("rc:3"));
    const std::string own = std::to_string(OWN_EMOTE);
    const std::string opponents = std::to_string(OPPONENTS_EMOTE);
    // Claiming the opponent's voice, with an emote of the player's or the opponent's own; an emote the player
    // does not have; one that is no number.
    for (const std::string& text : {"rc:4:1:" + own, "rc:4:1:" + opponents, "rc:4:0:" + opponents,
                                    std::string("rc:4:0:x"), std::string("rc:4:0")}) {
        socket.Send(text);
    }
    // Speeds, for the opponent and for the player.
    socket.Send("rc:5:1:3:2");
    socket.Send("rc:5:0:1.5:1");
    socket.Send("rc:4:0:" + own);
    EXPECT_THAT(socket.Texts(5, SHORT_POLLS),
                ElementsAre("rc:3", "rc:4:0:" + own, "rc:5:0:3:2", "rc:5:0:1.5:1", "rc:4:0:" + own));
}

}  // namespace
}  // namespace Taviolo::Sandbox
