#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sandbox/server.h"

namespace Taviolo {

/// Which lockable feature a sandbox call belongs to, as the device sends it: a call that only the screens of
/// one feature send is refused while that feature is closed to the player; one that the device sends whatever
/// is closed (its start, home, the record, the collection, a screen of another feature) belongs to none.
///
///     {.Call = "create_club", .Feature = Gamedata::LockableFeature::Clubs}
struct FeatureCall {
    std::string Call;
    /// `INVALID` for a call that belongs to no feature, or that the device also sends from elsewhere.
    Gamedata::LockableFeature Feature = Gamedata::LockableFeature::INVALID;
    /// For a call that belongs to none: why the device sends it while a feature is closed.
    std::string Why = {};
    /// For a call whose feature is that of the campaign, event, tower or mode that it names. One that starts
    /// a battle is played by the forged starts, with each; another has a `Forge` for each feature.
    bool IsJudgedByWhatItNames = false;
    /// For a call whose feature is that of what it names: readies the player's world for the call and makes a
    /// request that names something of `Feature`. Empty for a call of one feature, asked with no fields set.
    std::function<std::unique_ptr<google::protobuf::Message>(Sandbox::World&)> Forge = {};
};

/// Every call that the sandbox answers, with the feature that it belongs to.
const std::vector<FeatureCall>& FeatureCalls();

/// The calls of the sandbox's registry of handlers that no row of `FeatureCalls` names, and the rows that
/// name a call that nothing answers: "get_club has no row", "claim_nothing has a row but no handler".
std::vector<std::string> CallsWithoutRows(const std::vector<FeatureCall>& rows);

/// Plays the row against the server's player, who is past every feature's level: a call of a feature with it
/// not reached, then switched off by the server, then open; a call of none with every feature closed. A
/// finding is a call of a closed feature that is answered, or refused for another reason or not as the
/// client's fault, and a call refused for a feature that is open or that it does not belong to:
/// "create_club with Clubs switched off is answered".
std::vector<std::string> FeatureFaultsOf(Sandbox::Server& server, const FeatureCall& row);

/// Puts the player at the level that opens the feature, with what that level earns unlocked, as a player who
/// has just reached it: for a test of a feature's calls that the sandbox would refuse below its level.
void PutAtLevelOf(Sandbox::World& world, Gamedata::LockableFeature feature);

}  // namespace Taviolo
