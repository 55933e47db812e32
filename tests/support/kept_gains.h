#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/server.h"

namespace Taviolo {

/// Holds each answer that says the player gained something against what the sandbox keeps once the call is
/// over, read as the client reads it when it starts: the player's record and the towers' statuses. Looks on
/// at every call that changes the game, except those that a test answers itself. Reported are the items of
/// every inventory delta in the answer (those of its level-ups too, and the club's, against its pool), the
/// units and spells that a delta holds, the player's level, each campaign battle's, tower map's, event's,
/// activity's and arena score's record that the answer or what rides on it carries, and the campaign, tower
/// and event tier that a booster says it reached. So are the modes' standings, each against what its own
/// reader answers: a raid's status and the chests that wait, an arena run's status and its units' stamina, a
/// challenge's standing and the points that a delta says a run of it earned, the war's scores, the hill's
/// place, cooldown, attacks and next payout; and what a request asked for that its answer only confirms, as a
/// chest claimed or a challenge joined. A difference is a finding that names the call and the item, with what
/// was told and what is kept. All that it reads, it reads aside and undoes, so that a game watched plays as
/// one that is not.
///
///     const auto gains = KeptGains::WatchOver(Server());
///     ...                                       // taps that claim, buy, win
///     EXPECT_THAT(gains->Findings(), IsEmpty());
class KeptGains final : public Sandbox::CallWatcher {
public:
    /// Looks on at the server's calls from now on.
    static std::shared_ptr<KeptGains> WatchOver(Sandbox::Server& server);

    /// What the answers so far told that the sandbox does not keep: "buy_store_item: item 4 told +150, kept
    /// +0".
    std::vector<std::string> Findings() const;
    /// How many answers that changed the game were held against what the sandbox kept.
    size_t Judged() const;

    /// What the client's copy of the player's record shows otherwise than the sandbox holds: a gain added on
    /// the device and never reconciled, or one kept and never told. Compared are the items (energy aside,
    /// which each side counts on as time passes), the level, the units' levels and rarities, the campaign's
    /// stars, the events' tiers, the activities' counts and the daily login. The server is read as it stands.
    static std::vector<std::string> ShownNotHeld(Sandbox::Server& server, const serverproto::Player& shown,
                                                 const std::map<uint64_t, int64_t>& yetToShow = {});
    /// The items that answers since the player's whole record was last read told for the client to add
    /// later, as it plays out what earned them: a stamp card's rewards, which the card hands out as its
    /// stamps land. Up to so many of each may be held and not shown yet.
    std::map<uint64_t, int64_t> YetToShow() const;

    void Begin(Sandbox::World& world, const std::string& rpcName) override;
    void End(Sandbox::World& world, const std::string& rpcName, const std::string& request,
             const std::string& answer, const std::vector<serverproto::DynamicMessage>& pushes) override;

private:
    struct Held;

    /// Holds the answer to what is kept, read aside.
    void Judge(Sandbox::World& world, const std::string& rpcName, const Sandbox::ProtoMessage& question,
               const Sandbox::ProtoMessage& answer, const std::vector<serverproto::DynamicMessage>& pushes);

    mutable std::mutex _mutex;
    std::shared_ptr<const Held> _before;
    std::vector<std::string> _findings;
    std::map<uint64_t, int64_t> _yetToShow;
    size_t _judged = 0;
};

}  // namespace Taviolo
