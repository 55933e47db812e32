#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Taviolo {

/// An id that no row of the game data has.
constexpr uint64_t ID_OF_NOTHING = 987'654'321'987;
/// The variant of the files whose variant is damaged. A journey on any of the files puts the player in it;
/// the other files have no such variant, which then changes nothing.
constexpr uint64_t HOSTILE_VARIANT = 77;

/// The sample game data damaged in one way throughout, and the bytes that a server serves of it: what a
/// client must bear from a file that a tool or a person got wrong, without crashing or stranding the player.
struct HostileGamedata {
    /// What was done to it: "every reference names nothing".
    std::string Name;
    std::string File;
};

/// Every reference to another row (an id other than a row's own) names no row.
std::string SampleGamedataWithDanglingIds();
/// Every reference of a row names the row itself, so that a row that leads to another of its kind leads back
/// to itself, without end.
std::string SampleGamedataWithSelfReferences();
/// The rows of each table of the root go in pairs, and every reference of a row names the other row of its
/// pair: a row that leads to another of its kind leads to its pair, which leads back to it.
std::string SampleGamedataWithPairedReferences();
/// Every list inside a row is empty: a row without its entries, rewards, costs or tiers.
std::string SampleGamedataWithEmptyLists();
/// Every row of the root's tables lacks its sub-tables: a unit without its base stats, a campaign without its
/// lock. The constants keep theirs, which name the currencies and energies that the game cannot do without.
std::string SampleGamedataWithoutSubTables();
/// Every table of the root is empty apart from the constants and the battle script, which a file needs.
std::string SampleGamedataWithEmptyTables();
/// Every text (a key, a name, an asset's id) has a byte in its middle that no UTF-8 text holds.
std::string SampleGamedataWithBrokenTexts();
/// Every text (a key, a name, an asset's id, a link) is there but empty.
std::string SampleGamedataWithEmptyTexts();
/// Every number that counts (a count, a level, a cost, a time, a size) is the largest that its type holds;
/// the ids, flags and choices among names are as they were.
std::string SampleGamedataWithLargestNumbers();
/// The same at the other end: the most negative value of a signed type, 0 of an unsigned one, the lowest
/// real.
std::string SampleGamedataWithSmallestNumbers();
/// Every choice among names (a kind, a type, a feature) holds a value that none of its names has.
std::string SampleGamedataWithUnnamedChoices();

/// Every cap, most and limit is 1, below the values that it bounds, and every range runs backwards: a minimum
/// above its maximum, an end before its start.
std::string SampleGamedataWithCapsBelowValues();
/// Every number of a list's rows runs the other way down the list: caps that fall as the level rises, tiers
/// that cost less as they climb, thresholds in falling order.
std::string SampleGamedataWithFallingColumns();
/// The constants lack every sub-table but the ids of the currencies and energies, without which no player
/// record can be read: no first battle, no colours, no health marks, no display tables.
std::string SampleGamedataWithoutConstantTables();

/// The constants have the tables of the ids of the currencies and the energies, but empty: no currency has
/// an item, no energy a mapping.
std::string SampleGamedataWithEmptyIdTables();

/// Every number that counts is 0, as a row that lacks the field reads it: no cost, no cap, no step, no time;
/// the ids, flags and choices among names are as they were.
std::string SampleGamedataWithZeroNumbers();
/// Every list of rows holds each row twice, one after the other: the root's tables have each id twice, a
/// row's levels, tiers and rewards each come twice.
std::string SampleGamedataWithRepeatedRows();
/// Every list of rows runs backwards: the root's tables and a row's levels, tiers and rewards, last first.
/// Each row keeps its own numbers, so a level table says the same levels in the other order.
std::string SampleGamedataWithRowsReversed();
/// Every list of rows inside a row has lost every second row: levels 1, 3 and 5 of a table of five, the
/// first of two tiers only.
std::string SampleGamedataWithGaps();

/// The player's variant (`HOSTILE_VARIANT`) has constants with no sub-table at all, which replace the base's
/// whole: no ids of currencies or energies.
std::string SampleGamedataWithAVariantWithoutConstantTables();
/// The player's variant replaces every row of the root's tables with one whose references name nothing.
std::string SampleGamedataWithAVariantOfDanglingIds();
/// The player's variant replaces every row of the root's tables with one without its sub-tables.
std::string SampleGamedataWithAVariantWithoutSubTables();
/// The player's variant is listed twice, once without data and once with data that holds nothing.
std::string SampleGamedataWithAVariantWithoutData();

/// One of them named before its file is made: what a case takes as its parameter. Each process of a test
/// program lists all its cases as it starts, and one that made every file then would spend seconds before
/// each case.
struct HostileGamedataKind {
    /// What is done to it, as HostileGamedata names it.
    std::string_view Name;
    std::string (*File)();
};

/// A failing case names its parameter by what was done to the file.
inline void PrintTo(const HostileGamedataKind& kind, std::ostream* out) {
    *out << kind.Name;
}

/// Each of them, as cheap to list as their names.
std::span<const HostileGamedataKind> HostileGamedataKinds();

/// The name of a case of that kind: the letters and digits of what was done, "everyreferencenamesnothing".
std::string CaseNameOf(const HostileGamedataKind& kind);

/// All of them, made.
std::vector<HostileGamedata> HostileSampleGamedata();

}  // namespace Taviolo
