#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Taviolo {

/// An id that no row of the game data has.
constexpr uint64_t ID_OF_NOTHING = 987'654'321'987;

/// The sample game data damaged in one way throughout, as the bytes that a server serves: what a client must
/// bear from a file that a tool or a person got wrong, without crashing or stranding the player.
struct HostileGamedata {
    /// What was done to it: "every reference names nothing".
    std::string Name;
    std::string File;
};

/// Every reference to another row (an id other than a row's own) names no row.
HostileGamedata SampleGamedataWithDanglingIds();
/// Every reference of a row names the row itself, so that a row that leads to another of its kind leads back
/// to itself, without end.
HostileGamedata SampleGamedataWithSelfReferences();
/// Every list inside a row is empty: a row without its entries, rewards, costs or tiers.
HostileGamedata SampleGamedataWithEmptyLists();
/// Every row of the root's tables lacks its sub-tables: a unit without its base stats, a campaign without its
/// lock. The constants keep theirs, which name the currencies and energies that the game cannot do without.
HostileGamedata SampleGamedataWithoutSubTables();
/// Every table of the root is empty apart from the constants and the battle script, which a file needs.
HostileGamedata SampleGamedataWithEmptyTables();
/// Every text (a key, a name, an asset's id) has a byte in its middle that no UTF-8 text holds.
HostileGamedata SampleGamedataWithBrokenTexts();
/// Every number that counts (a count, a level, a cost, a time, a size) is the largest that its type holds;
/// the ids, flags and choices among names are as they were.
HostileGamedata SampleGamedataWithLargestNumbers();
/// Every choice among names (a kind, a type, a feature) holds a value that none of its names has.
HostileGamedata SampleGamedataWithUnnamedChoices();

/// All of them.
std::vector<HostileGamedata> HostileSampleGamedata();

}  // namespace Taviolo
