#include "sandbox/core/saved_game.h"

#include <gmock/gmock.h>

#include "engine/core/encoding.h"
#include "engine/core/files.h"
#include "engine/device/folders.h"

namespace Taviolo::Sandbox {
namespace {

using testing::ElementsAre;

std::filesystem::path SaveFile() {
    return Folders::Data() / "saved.json";
}

CampaignIdentifier Node(uint32_t index) {
    CampaignIdentifier id;
    id.set_campaign_id(10001);
    id.set_node_index(index);
    return id;
}

// Looking up a number or a record that is not there saves nothing, as a live server's read stores nothing;
// what is written is saved until it is taken back to nothing.
TEST(SavedGame, ALookAtWhatIsNotThereSavesNothing) {
    struct Case {
        const char* Name;
        std::function<void(SavedGame&)> Look;
    };
    const std::vector<Case> cases = {
        {"a number read", [](SavedGame& game) { EXPECT_EQ(game.Number("counted"), 0); }},
        {"a record read",
         [](SavedGame& game) {
             EXPECT_EQ(
                 static_cast<CampaignIdentifier&>(game.Record("node", CampaignIdentifier::default_instance()))
                     .node_index(),
                 0);
         }},
        {"a number counted and taken back",
         [](SavedGame& game) {
             ++game.Number("counted");
             game.Number("counted") = 0;
         }},
        {"a record filled and emptied",
         [](SavedGame& game) {
             auto& node = static_cast<CampaignIdentifier&>(
                 game.Record("node", CampaignIdentifier::default_instance()));
             node = Node(3);
             node.Clear();
         }},
    };
    for (const Case& test : cases) {
        Files::Write(SaveFile(), R"({"numbers": {"kept": 4}, "records": {}})");
        SavedGame game(SaveFile());
        const std::string before = game.Uncommitted();
        test.Look(game);
        EXPECT_EQ(game.Uncommitted(), before) << test.Name;
        EXPECT_FALSE(game.HasRecord("node")) << test.Name;
        game.Commit();
        EXPECT_EQ(Files::Read(SaveFile()), R"({"numbers": {"kept": 4}, "records": {}})") << test.Name;
    }
}

TEST(SavedGame, KeepsWhatIsWrittenAndARecordKeptWhileEmptyAcrossARestart) {
    Files::Write(SaveFile(), R"({"numbers": {}, "records": {}})");
    {
        SavedGame game(SaveFile());
        game.Number("counted") = 2;
        static_cast<CampaignIdentifier&>(game.Record("node", CampaignIdentifier::default_instance())) =
            Node(3);
        game.Keep("battle", CampaignIdentifier::default_instance());
        EXPECT_TRUE(game.HasRecord("battle"));
        EXPECT_THAT(SavedGame::Differences(R"({"numbers": {}, "records": {}})", game.Uncommitted()),
                    ElementsAre("battle", "counted", "node"));
        game.Commit();
    }
    SavedGame game(SaveFile());
    EXPECT_EQ(game.Number("counted"), 2);
    EXPECT_TRUE(game.HasRecord("node"));
    EXPECT_EQ(static_cast<CampaignIdentifier&>(game.Record("node", CampaignIdentifier::default_instance()))
                  .node_index(),
              3);
    EXPECT_TRUE(game.HasRecord("battle"));

    game.Erase("battle");
    EXPECT_FALSE(game.HasRecord("battle"));
    game.Rollback();
    EXPECT_TRUE(game.HasRecord("battle"));
}

// A file saved before reads stopped saving may hold the zeros and the empty records that they made: it loads
// as it did, and an empty record in it is there still.
TEST(SavedGame, AnOlderFileWithZerosAndEmptyRecordsLoadsAsBefore) {
    const std::string node = Encoding::ToBase64(Node(5).SerializeAsString());
    Files::Write(
        SaveFile(),
        R"({"numbers": {"looked": 0, "counted": 7}, "records": {"battle": "", "node": ")" + node + R"("}})");
    SavedGame game(SaveFile());
    EXPECT_EQ(game.Number("looked"), 0);
    EXPECT_EQ(game.Number("counted"), 7);
    EXPECT_TRUE(game.HasRecord("battle"));
    EXPECT_EQ(static_cast<CampaignIdentifier&>(game.Record("node", CampaignIdentifier::default_instance()))
                  .node_index(),
              5);
    game.Number("counted") = 8;
    game.Commit();

    SavedGame again(SaveFile());
    EXPECT_EQ(again.Number("counted"), 8);
    EXPECT_TRUE(again.HasRecord("battle"));
    EXPECT_EQ(again.Numbers(), (std::map<std::string, int64_t>{{"counted", 8}}));
}

// The player's game outlasts a damaged file: each commit keeps the one before it as the last good copy, and
// a file that is damaged, or gone as a crash between the two leaves it, is set aside and the game goes on
// from that copy. Each damage is kept aside in a place of its own; a new game starts only when no copy reads.
TEST(SavedGame, ADamagedFileIsSetAsideAndTheGameRestoredFromItsLastGoodCopy) {
    const std::string last = SaveFile().string() + ".last";
    {
        SavedGame game(SaveFile());
        game.Number("counted") = 2;
        game.Commit();
        game.Number("counted") = 3;
        game.Commit();
    }
    const auto counted = [] { return SavedGame(SaveFile()).Number("counted"); };
    EXPECT_EQ(counted(), 3);
    Files::Write(SaveFile(), "{");
    EXPECT_EQ(counted(), 2);
    EXPECT_EQ(Files::TryRead(SaveFile().string() + ".damaged"), "{");
    EXPECT_EQ(Files::TryRead(SaveFile()), Files::TryRead(last));

    Files::Write(SaveFile(), "[]");
    EXPECT_EQ(counted(), 2);
    EXPECT_EQ(Files::TryRead(SaveFile().string() + ".damaged"), "{");
    EXPECT_EQ(Files::TryRead(SaveFile().string() + ".damaged.2"), "[]");

    std::filesystem::remove(SaveFile());
    EXPECT_EQ(counted(), 2);

    Files::Write(SaveFile(), "{");
    Files::Write(last, "{");
    EXPECT_EQ(counted(), 0);
}

}  // namespace
}  // namespace Taviolo::Sandbox
