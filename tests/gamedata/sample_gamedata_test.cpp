#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gamedata/gamedata_file.h"
#include "player/model/material_owner.h"
#include "store/model/item_find_activity_places.h"
#include "support/gamedata_fixture.h"
#include "support/hostile_gamedata.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using SampleData = GamedataFixture;

/// Calls `visit` with every scalar and the name of the field that holds it.
void Walk(const std::string& field, const nlohmann::json& value,
          const std::function<void(const std::string&, const nlohmann::json&)>& visit) {
    if (value.is_primitive()) {
        visit(field, value);
        return;
    }
    for (const auto& [key, child] : value.items()) {
        Walk(value.is_object() ? key : field, child, visit);
    }
}

/// Each text key of `root` that the English texts lack, and each item that it names and the game data lacks,
/// by the field that holds it: a title, a lock or a description that shows no word, and a price, a reward or
/// a campaign's stars that shows no item. Items are named by these fields, and a campaign's stars by its
/// `star_type`.
std::vector<std::string> TextsAndItemsNamedAndMissing(const GamedataDomainController& gamedata,
                                                      const nlohmann::json& root) {
    const std::set<std::string> englishKeys = EnglishTextKeys();
    const std::set<std::string> itemFields = {"item_id",      "gear_item",      "promotion_material",
                                              "skin_item_id", "inventory_item", "refresh_cost_item_id",
                                              "star_type"};
    std::vector<std::string> missing;
    Walk("", root, [&](const std::string& field, const nlohmann::json& value) {
        if (value.is_string() && (field.ends_with("_key") || field.ends_with("description"))) {
            if (!englishKeys.contains(value)) {
                missing.push_back(field + " " + value.dump());
            }
        } else if (itemFields.contains(field) && gamedata.GetInventoryItem(value, false) == nullptr) {
            missing.push_back(field + " " + value.dump());
        }
    });
    return missing;
}

TEST_F(SampleData, EveryTextAndItemThatItNamesExists) {
    const auto root =
        nlohmann::json::parse(std::ifstream(TAVIOLO_BUILD_DIR "/gamedata/gamedata-static.json"));
    EXPECT_THAT(TextsAndItemsNamedAndMissing(*_gamedata, root), testing::IsEmpty());
}

TEST_F(SampleData, ATextOrAnItemThatItNamesAndLacksIsFound) {
    const auto planted = nlohmann::json::parse(R"({
        "campaign": [{"name_key": "NO_SUCH_TEXT", "star_type": 987654}],
        "energy_constants": [{"refresh_cost_item_id": 987655, "description": ""}]
    })");
    EXPECT_THAT(TextsAndItemsNamedAndMissing(*_gamedata, planted),
                testing::UnorderedElementsAre("name_key \"NO_SUCH_TEXT\"", "star_type 987654",
                                              "refresh_cost_item_id 987655", "description \"\""));
}

TEST_F(SampleData, CollectableUnitsAndSpellsAreComplete) {
    ASSERT_GE(_gamedata->GetObtainableUnitCount(), 12);
    for (const Gamedata::Unit* unit : _gamedata->GetObtainableUnitDefinitions()) {
        EXPECT_NE(_gamedata->GetUnitRole(unit), nullptr);
        EXPECT_NE(_gamedata->GetUnitAffinity(unit), nullptr);
        EXPECT_NE(_gamedata->GetGearSlotTable(unit->GearSlotTable()), nullptr);
        EXPECT_NE(_gamedata->GetStatProgressionTable(unit->StatProgressionTable()), nullptr);
    }
    ASSERT_GE(_gamedata->GetObtainableSpellCount(), 4);
    for (const Gamedata::Spell* spell : _gamedata->GetObtainableSpellDefinitions()) {
        EXPECT_EQ(_gamedata->GetSpellMaterialId(spell->Id()), Sample::ShardsOf(spell->Id()));
    }
    EXPECT_EQ(_gamedata->GetPveEnergyConstants(),
              _gamedata->GetEnergyConstantsFromEnergyId(Sample::PVE_ENERGY));
}

// Each material of a unit or a spell is raised by one that the game data holds: its picture leads there, and
// one that names none would take no tap.
TEST_F(SampleData, EachMaterialLeadsToTheUnitOrSpellItRaises) {
    int materials = 0;
    for (const Gamedata::InventoryItem* item : List(SampleGamedata()->InventoryItem())) {
        if (item->Type() == Gamedata::InventoryItemType::UnitPromotionMaterial ||
            item->Type() == Gamedata::InventoryItemType::SpellMaterial) {
            ++materials;
            EXPECT_TRUE(MaterialOwnerOf(*_gamedata, item).has_value()) << item->Id();
        }
    }
    EXPECT_GT(materials, 0);
}

// Each screen of activities that the item find leads to names its row in English: a row of a kind that leads
// nowhere is not listed, and one that leads somewhere says where.
TEST_F(SampleData, EachPlaceOfActivitiesThatTheItemFindLeadsToNamesItsRow) {
    const std::set<std::string> english = EnglishTextKeys();
    std::set<ItemFindActivityPlace> places;
    for (int kind = Serverproto::PlayerActivityType_MIN; kind <= Serverproto::PlayerActivityType_MAX;
         ++kind) {
        const ItemFindActivityPlace place =
            ItemFindActivityPlaceOf(static_cast<Serverproto::PlayerActivityType>(kind));
        if (place == ItemFindActivityPlace::None) {
            continue;
        }
        places.insert(place);
        EXPECT_TRUE(english.contains(std::string(ItemFindActivityTitleKey(place)))) << kind;
    }
    EXPECT_EQ(places.size(), 3u) << "the day's tasks, the achievements and the season's tasks";
}

// The store's tabs and offers that screens link to are named, and none of the offers by a tab's id: the
// sandbox's store holds them (`GivenIds`).
TEST_F(SampleData, EveryTabAndOfferOfTheStoreThatScreensLinkToIsNamed) {
    const Gamedata::StoreTabIds& ids = OrEmpty(_gamedata->Constants().StoreTabs());
    const std::set<uint64_t> tabs = {ids.PassportTab(), ids.PremiumCurrencyTab(), ids.ShipmentsTab(),
                                     ids.VipTab()};
    const Gamedata::VipPerks* perks = _gamedata->GetVipPerks();
    ASSERT_NE(perks, nullptr);
    for (const uint64_t offer : {ids.GrindCurrencyDeepLinkStoreItem(), ids.FriendGiftItemId(),
                                 perks->UpgradePreviewDeepLinkStoreDefId()}) {
        EXPECT_NE(offer, 0u);
        EXPECT_FALSE(tabs.contains(offer)) << offer;
    }
    EXPECT_FALSE(tabs.contains(0));
}

// Each feature that the game data locks says why in both its texts: a locked entry's alert reads the long
// one, and the labels and buttons that stand for a locked feature (the club support button, home's hill, the
// battle modes' cards) read the short one, which left out would leave them without a word.
TEST_F(SampleData, EachLockedFeatureSaysWhyLongAndShort) {
    int entries = 0;
    for (const Gamedata::LockableFeature feature : Gamedata::EnumValuesLockableFeature()) {
        const Gamedata::LockableFeatureEntry* entry = _gamedata->GetLockableFeatureEntry(feature);
        if (feature == Gamedata::LockableFeature::INVALID || entry == nullptr) {
            continue;
        }
        ++entries;
        EXPECT_FALSE(Str(entry->LockedDescriptionKey()).empty())
            << Gamedata::EnumNameLockableFeature(feature);
        EXPECT_FALSE(_gamedata->GetLockableFeatureShortDescriptionKey(feature).empty())
            << Gamedata::EnumNameLockableFeature(feature);
    }
    for (const Gamedata::LockableFeature shown :
         {Gamedata::LockableFeature::Clubs, Gamedata::LockableFeature::Koth,
          Gamedata::LockableFeature::Pvp}) {
        EXPECT_NE(_gamedata->GetLockableFeatureEntry(shown), nullptr)
            << Gamedata::EnumNameLockableFeature(shown);
    }
    EXPECT_GT(entries, 0);
}

const Gamedata::Unit& UnitOf(const Gamedata::StaticGamedata& root, uint64_t id) {
    return Require(List(root.Unit()).Find(&Gamedata::Unit::Id, id));
}

/// The rules of the PvE energy, in content/gamedata/energy.json.
constexpr uint64_t PVE_ENERGY_CONSTANTS = 150;

const Gamedata::EnergyConstants& PveEnergyOf(const Gamedata::StaticGamedata& root) {
    return Require(List(root.EnergyConstants()).Find(&Gamedata::EnergyConstants::Id, PVE_ENERGY_CONSTANTS));
}

constexpr uint64_t BOSS_UNIT = 1104;

/// The data of the variant of a file whose variant is damaged.
const Gamedata::StaticGamedata& VariantOf(const Gamedata::StaticGamedata& root) {
    const auto* variant = List(root.VariantStatic()).Find(&Gamedata::VariantStatic::Id, HOSTILE_VARIANT);
    return OrEmpty(OrEmpty(variant).Data());
}

// Each damaged file is sound to the verifier, loads, and is damaged as its name says: a driver that changed
// nothing would pass every journey that it serves.
// A word that English spells two ways is spelled one way across the texts, so that two screens, or two
// labels of one, never name one thing apart ("Defences" beside "Defense Squads"). Each finding names the
// key of each spelling.
TEST_F(SampleData, TheEnglishTextsSpellEachWordOneWay) {
    const std::pair<std::string_view, std::string_view> spellings[] = {{"defence", "defense"},
                                                                       {"armour", "armor"},
                                                                       {"favourite", "favorite"},
                                                                       {"honour", "honor"},
                                                                       {"harbour", "harbor"}};
    std::map<std::string_view, std::vector<std::string>> keysBySpelling;
    for (const auto& file :
         std::filesystem::recursive_directory_iterator(TAVIOLO_SOURCE_DIR "/content/texts/en")) {
        std::ifstream texts(file.path());
        for (std::string line; std::getline(texts, line);) {
            const size_t bar = line.find('|');
            if (bar == std::string::npos) {
                continue;
            }
            std::string text = line.substr(bar + 1);
            std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
            for (const auto& [one, other] : spellings) {
                for (const std::string_view spelling : {one, other}) {
                    if (text.find(spelling) != std::string::npos) {
                        keysBySpelling[spelling].push_back(line.substr(0, bar));
                    }
                }
            }
        }
    }
    for (const auto& [one, other] : spellings) {
        EXPECT_TRUE(keysBySpelling[one].empty() || keysBySpelling[other].empty())
            << one << ": " << testing::PrintToString(keysBySpelling[one]) << "; " << other << ": "
            << testing::PrintToString(keysBySpelling[other]);
    }
}

// An event group's description stands on its panel beside the countdown to the group's end, whenever the
// group shows: it never tells of a start still to come ("about to begin" beside "Ends in 3d 23h").
TEST_F(SampleData, NoEventGroupsDescriptionTellsOfAStartToCome) {
    const std::string_view startsToCome[] = {"about to", "will begin", "will start", "soon", "not yet"};
    std::vector<std::string> findings;
    std::ifstream texts(TAVIOLO_SOURCE_DIR "/content/texts/en/events.txt");
    ASSERT_TRUE(texts);
    for (std::string line; std::getline(texts, line);) {
        const size_t bar = line.find('|');
        const std::string key = line.substr(0, bar);
        if (bar == std::string::npos || !key.starts_with("EVENT_GROUP_") || !key.ends_with("_DESCRIPTION")) {
            continue;
        }
        std::string text = line.substr(bar + 1);
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
        for (const std::string_view words : startsToCome) {
            if (text.find(words) != std::string::npos) {
                findings.push_back(key + " says \"" + std::string(words) + "\"");
            }
        }
    }
    EXPECT_THAT(findings, testing::IsEmpty());
}

TEST_F(SampleData, EachHostileFileLoadsAndIsDamagedAsItsNameSays) {
    const std::map<std::string, std::function<bool(const Gamedata::StaticGamedata&)>> damaged = {
        {"every reference names nothing",
         [](const auto& root) {
             return UnitOf(root, Sample::BRINDLE).StatProgressionTable() == ID_OF_NOTHING;
         }},
        {"every reference names its own row",
         [](const auto& root) {
             return UnitOf(root, Sample::BRINDLE).StatProgressionTable() == Sample::BRINDLE;
         }},
        {"every reference names the other row of its pair",
         [](const auto& root) {
             return UnitOf(root, Sample::BRINDLE).StatProgressionTable() == Sample::TOLLA &&
                    UnitOf(root, Sample::TOLLA).StatProgressionTable() == Sample::BRINDLE;
         }},
        {"every number is the smallest of its type",
         [](const auto& root) {
             return List(root.Constants()).front()->ExpeditionStartEnergyCount() ==
                    std::numeric_limits<int32_t>::min();
         }},
        {"every list inside a row is empty",
         [](const auto& root) { return List(UnitOf(root, Sample::BRINDLE).Abilities()).empty(); }},
        {"every row lacks its sub-tables",
         [](const auto& root) { return UnitOf(root, Sample::BRINDLE).BaseStats() == nullptr; }},
        {"every table of the root is empty",
         [](const auto& root) { return List(root.Unit()).empty() && !List(root.Constants()).empty(); }},
        {"every text is broken",
         [](const auto& root) {
             return Str(UnitOf(root, Sample::BRINDLE).NameKey()).find('\xff') != std::string_view::npos;
         }},
        {"every text is empty",
         [](const auto& root) {
             const Gamedata::Unit& unit = UnitOf(root, Sample::BRINDLE);
             return unit.NameKey() != nullptr && Str(unit.NameKey()).empty();
         }},
        {"every number is the largest of its type",
         [](const auto& root) {
             return List(root.Constants()).front()->FriendListSize() == std::numeric_limits<uint32_t>::max();
         }},
        {"every choice among names names none",
         [](const auto& root) {
             return static_cast<int>(UnitOf(root, BOSS_UNIT).UnitType()) >
                    static_cast<int>(Gamedata::UnitType::MAX);
         }},
        {"every cap is below its values",
         [](const auto& root) {
             const auto levels = List(PveEnergyOf(root).LevelConstants());
             return !levels.empty() &&
                    std::ranges::all_of(levels, [](const auto* level) { return level->GeneratedCap() == 1; });
         }},
        {"every column falls down its list",
         [](const auto& root) {
             const auto levels = List(PveEnergyOf(root).LevelConstants());
             return levels.size() > 1 &&
                    levels[0]->GeneratedCap() > levels[levels.size() - 1]->GeneratedCap();
         }},
        {"the constants lack their tables",
         [](const auto& root) {
             const Gamedata::Constants& constants = *List(root.Constants()).front();
             return constants.PipInfo() == nullptr && constants.UnitHealthColorHigh() == nullptr &&
                    constants.EnergyIds() != nullptr;
         }},
        {"the player's variant has constants without tables",
         [](const auto& root) {
             const auto& variant = VariantOf(root);
             return List(variant.Constants()).size() == 1 &&
                    List(variant.Constants())[0]->CurrencyIds() == nullptr;
         }},
        {"the player's variant has rows whose references name nothing",
         [](const auto& root) {
             return UnitOf(VariantOf(root), Sample::BRINDLE).StatProgressionTable() == ID_OF_NOTHING &&
                    List(VariantOf(root).Constants()).empty();
         }},
        {"the player's variant has rows without their sub-tables",
         [](const auto& root) { return UnitOf(VariantOf(root), Sample::BRINDLE).BaseStats() == nullptr; }},
        {"the player's variant comes twice without data",
         [](const auto& root) {
             const auto variants = List(root.VariantStatic());
             return variants.size() == 2 && variants[0]->Data() == nullptr &&
                    List(variants[1]->Data()->Unit()).empty();
         }},
        {"the ids of the currencies and energies are empty",
         [](const auto& root) {
             const Gamedata::Constants& constants = *List(root.Constants()).front();
             return constants.CurrencyIds() != nullptr && constants.CurrencyIds()->Grind() == 0 &&
                    constants.EnergyIds() != nullptr && constants.EnergyIds()->Pve() == nullptr;
         }},
        {"every number is zero",
         [](const auto& root) {
             const auto levels = List(PveEnergyOf(root).LevelConstants());
             return List(root.Constants()).front()->FriendListSize() == 0 && !levels.empty() &&
                    levels[0]->GeneratedCap() == 0;
         }},
        {"every row comes twice",
         [](const auto& root) {
             const auto units = List(root.Unit());
             const auto levels = List(PveEnergyOf(root).LevelConstants());
             return std::ranges::count(units, Sample::BRINDLE, &Gamedata::Unit::Id) == 2 &&
                    levels.size() == 2 * List(PveEnergyOf(*SampleGamedata()).LevelConstants()).size();
         }},
        {"every list runs backwards",
         [](const auto& root) {
             const auto levels = List(PveEnergyOf(root).LevelConstants());
             const auto sampleLevels = List(PveEnergyOf(*SampleGamedata()).LevelConstants());
             return List(root.Unit()).front()->Id() == List(SampleGamedata()->Unit()).back()->Id() &&
                    levels.size() > 1 &&
                    levels.front()->GeneratedCap() == sampleLevels.back()->GeneratedCap();
         }},
        {"every list inside a row has gaps",
         [](const auto& root) {
             const size_t sampleLevels = List(PveEnergyOf(*SampleGamedata()).LevelConstants()).size();
             return sampleLevels > 2 &&
                    List(PveEnergyOf(root).LevelConstants()).size() == (sampleLevels + 1) / 2 &&
                    List(root.Unit()).size() == List(SampleGamedata()->Unit()).size();
         }},
    };
    const std::vector<HostileGamedata> files = HostileSampleGamedata();
    ASSERT_EQ(files.size(), damaged.size());
    for (const HostileGamedata& file : files) {
        SCOPED_TRACE(file.Name);
        ASSERT_TRUE(damaged.contains(file.Name));
        const Gamedata::StaticGamedata* root = Gamedata::OpenFile(file.File);
        EXPECT_TRUE(damaged.at(file.Name)(*root));
        _gamedata->SetGamedata(root);
        TakeErrors();
    }
}

}  // namespace
}  // namespace Taviolo
