#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/device/application.h"
#include "engine/device/folders.h"
#include "engine/device/preferences.h"
#include "engine/device/secret_store.h"
#include "engine/device/value_file.h"
#include "engine/scene/loader_thread.h"
#include "engine/scene/runtime.h"
#include "support/engine/damages.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Storage : public testing::Test {
protected:
    void Restart() { _runtime.emplace(); }

    void KillAndRestart() {
        Preferences::StopSaving();
        Restart();
    }

    /// Lets the loader thread write what it was given, and the next frame hear of it.
    void AwaitTheLoader() {
        EXPECT_TRUE(LoaderThread::Finish());
        _runtime->Step();
    }

    std::vector<std::string> _log;

private:
    LogHook _hook{[this](LogSeverity, std::string_view text) { _log.emplace_back(text); }};
    std::optional<Runtime> _runtime{std::in_place};
};

TEST_F(Storage, PreferencesKeepTheirTypesOverARestart) {
    Preferences::SetInt("int", INT32_MIN);
    Preferences::SetFloat("whole", 2.0f);
    Preferences::SetFloat("tenth", 0.1f);
    Preferences::SetString("text", "\"é\n");
    Restart();

    EXPECT_EQ(Preferences::GetInt("int"), INT32_MIN);
    EXPECT_EQ(Preferences::GetFloat("whole"), 2.0f);
    EXPECT_EQ(Preferences::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(Preferences::GetString("text"), "\"é\n");
    EXPECT_EQ(Preferences::GetInt("whole", -1), -1);
}

TEST_F(Storage, AKilledAppKeepsWhatWasSavedOrPausedWith) {
    Preferences::SetInt("paused", 1);
    Application::SetPaused(true);
    Preferences::SetInt("lost", 1);
    KillAndRestart();

    EXPECT_TRUE(Preferences::HasKey("paused"));
    EXPECT_FALSE(Preferences::HasKey("lost"));
}

TEST_F(Storage, ASaveThatFailsIsReportedAndCanBeRepeated) {
    Preferences::SetInt("level", 3);
    {
        const Files::SimulatedFullDisk fullDisk;
        Preferences::Save();
        AwaitTheLoader();
        EXPECT_THAT(_log, ElementsAre(HasSubstr("preferences.json")));
        EXPECT_FALSE(Preferences::Save()) << "the last write failed";
        AwaitTheLoader();
    }
    Preferences::Save();
    AwaitTheLoader();
    EXPECT_TRUE(Preferences::Save());
    KillAndRestart();
    EXPECT_EQ(Preferences::GetInt("level"), 3);
}

// A save in a frame leaves the disk to the loader thread, and what it wrote is there at the next start.
TEST_F(Storage, ASaveAsksTheDiskNothingOnTheMainThread) {
    Preferences::SetInt("level", 3);
    const std::int64_t diskCalls = Files::DiskCallsOnThisThread();
    EXPECT_TRUE(Preferences::Save());
    Preferences::SetInt("level", 4);
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(Files::DiskCallsOnThisThread(), diskCalls);
    AwaitTheLoader();
    KillAndRestart();
    EXPECT_EQ(Preferences::GetInt("level"), 4) << "the last save is the one kept";
}

// Nested deeper than anything that the game writes, a value that would be kept as it stood overflows the
// stack when it is written back.
TEST_F(Storage, ADamagedFileIsReportedAndSetAside) {
    for (const std::string& damaged : {std::string("{\"level\": 3"), Testing::DeeplyNested()}) {
        SCOPED_TRACE(damaged.substr(0, 20));
        KillAndRestart();
        Files::Write(Folders::Data() / "preferences.json", damaged);
        _log.clear();
        EXPECT_EQ(Preferences::GetInt("level", -1), -1);
        EXPECT_THAT(_log, ElementsAre(HasSubstr("preferences.json is damaged")));
        EXPECT_EQ(Files::TryRead(Folders::Data() / "preferences.json.damaged"), damaged);
        Preferences::SetInt("level", 2);
        EXPECT_TRUE(Preferences::Save());
        std::filesystem::remove(Folders::Data() / "preferences.json.damaged");
    }
}

// A file that another version, an editor or a damage left with a number its type cannot hold: the key counts
// as missing rather than as a number cut to fit, as a bool of 2^32 + 1 would read true and a float past its
// range would be no number. The rest of the file stays.
TEST_F(Storage, ANumberThatItsTypeCannotHoldIsNoValue) {
    Files::Write(Folders::Data() / "preferences.json",
                 R"({"past_int": 4294967297, "below_int": -2147483649, "top": 18446744073709551615,
                     "past_float": 1e300, "switch": true, "list": [1], "kept": 2147483647,
                     "low": -2147483648, "whole": 2.5})");
    for (const char* key : {"past_int", "below_int", "top", "switch", "list"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Preferences::GetInt(key, -7), -7);
        EXPECT_FALSE(Preferences::HasKey(key));
    }
    EXPECT_EQ(Preferences::GetFloat("past_float", -7.0f), -7.0f);
    EXPECT_EQ(Preferences::GetInt("kept"), INT32_MAX);
    EXPECT_EQ(Preferences::GetInt("low"), INT32_MIN);
    EXPECT_EQ(Preferences::GetFloat("whole"), 2.5f);
    EXPECT_TRUE(_log.empty()) << "the file itself is sound";
}

// What this version cannot read may be what a newer one wrote: a save keeps it as it stood, so that the
// player who goes back to that version finds it again. A key written anew here is this version's own.
TEST_F(Storage, AValueThatCannotBeReadIsWrittenBackAsItStood) {
    const std::filesystem::path file = Folders::Data() / "preferences.json";
    Files::Write(file, R"({"past_int": 4294967297, "switch": true, "list": [1, "a"], "nested": {"b": null},
                          "taken": [2], "dropped": false, "level": 3})");
    Preferences::SetInt("level", 4);
    Preferences::SetString("taken", "mine");
    Preferences::DeleteKey("dropped");
    EXPECT_FALSE(Preferences::HasKey("switch"));
    Preferences::Save();
    AwaitTheLoader();
    Restart();
    EXPECT_EQ(Preferences::GetInt("level"), 4);
    EXPECT_EQ(Preferences::GetString("taken"), "mine");
    const nlohmann::json written = nlohmann::json::parse(Files::Read(file));
    EXPECT_EQ(written.at("past_int"), 4294967297);
    EXPECT_EQ(written.at("switch"), true);
    EXPECT_EQ(written.at("list"), nlohmann::json::parse(R"([1, "a"])"));
    EXPECT_EQ(written.at("nested"), nlohmann::json::parse(R"({"b": null})"));
    EXPECT_FALSE(written.contains("dropped")) << "a deleted key goes, whatever it held";
    Preferences::DeleteAll();
    Preferences::Save();
    AwaitTheLoader();
    EXPECT_EQ(nlohmann::json::parse(Files::Read(file)), nlohmann::json::object());
}

// Whatever order its values changed in, a file is their indented JSON in the order of their keys, the values
// that could not be read as they stood: a copy is compared with the file by its text.
TEST_F(Storage, AFileIsTheIndentedJsonOfItsValuesInTheOrderOfTheirKeys) {
    using Json = nlohmann::json;
    const std::filesystem::path path = Folders::Data() / "values.json";
    Files::Write(path, R"({"nested": {"b": [1, {"c": null}]}, "switch": true, "zeta": 1, "alpha": "x"})");
    ValueFile file(path);
    const std::string awkward = "\x01 tab\t \"quoted\" \xff";
    file.Set("zeta", awkward);
    file.Set("switch", 2.5f);
    file.Set("middle", -7);
    file.Erase("alpha");
    file.Set("alpha", 1);
    file.Set("gone", 3);
    file.Erase("gone");
    file.Set("middle", -7);
    ASSERT_TRUE(file.Save());
    Json expected =
        Json::parse(R"({"nested": {"b": [1, {"c": null}]}, "switch": 2.5, "middle": -7, "alpha": 1})");
    expected["zeta"] = awkward;
    EXPECT_EQ(Files::Read(path), expected.dump(2, ' ', false, Json::error_handler_t::replace));

    file.Clear();
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(Files::Read(path), "{}");
    file.Set("only", std::string("one"));
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(Files::Read(path), "{\n  \"only\": \"one\"\n}");
}

TEST_F(Storage, ASecondDamageKeepsTheFirstDamagedCopy) {
    const std::filesystem::path file = Folders::Data() / "preferences.json";
    Files::Write(file, "first");
    EXPECT_EQ(Preferences::GetInt("level", -1), -1);
    Restart();
    Files::Write(file, "second");
    EXPECT_EQ(Preferences::GetInt("level", -1), -1);
    EXPECT_EQ(Files::TryRead(file.string() + ".damaged"), "first");
    EXPECT_EQ(Files::TryRead(file.string() + ".damaged.2"), "second");
}

TEST_F(Storage, ADamagedSecretsFileIsWrittenAgainFromItsLastGoodCopy) {
    const std::filesystem::path file = Folders::Data() / "secrets.json";
    SecretStore::Set("id", "open sesame");
    const std::string good = Files::TryRead(file).value_or("");
    for (const auto& [damage, bytes] : Testing::DamagesOf(good)) {
        SCOPED_TRACE(damage);
        KillAndRestart();
        Files::Write(file, bytes);
        _log.clear();
        EXPECT_EQ(SecretStore::Get("id"), "open sesame");
        EXPECT_FALSE(SecretStore::HasLostSecrets());
        EXPECT_EQ(Files::TryRead(file), good);
        EXPECT_THAT(_log, ElementsAre(HasSubstr("secrets.json is damaged"), HasSubstr("last good copy")));
        EXPECT_THAT(_log, testing::Each(testing::Not(HasSubstr("open sesame"))));
        std::filesystem::remove(file.string() + ".damaged");
    }
    // A file that is gone is read from its copy too.
    KillAndRestart();
    std::filesystem::remove(file);
    EXPECT_EQ(SecretStore::Get("id"), "open sesame");
}

// A gigabyte would take minutes to read and fill the memory: it is damage, and is set aside at once, with
// only its head kept, since five such copies would fill the device.
TEST_F(Storage, AFileFarLargerThanItsValuesIsSetAsideWithItsHead) {
    const std::filesystem::path secrets = Folders::Data() / "secrets.json";
    const std::filesystem::path preferences = Folders::Data() / "preferences.json";
    SecretStore::Set("id", "open sesame");
    Preferences::SetInt("level", 3);
    Preferences::Save();
    KillAndRestart();
    std::filesystem::resize_file(secrets, std::uint64_t{1} << 30);
    std::filesystem::resize_file(preferences, std::uint64_t{1} << 30);
    EXPECT_EQ(SecretStore::Get("id"), "open sesame");
    EXPECT_FALSE(SecretStore::HasLostSecrets());
    EXPECT_EQ(Preferences::GetInt("level", -1), -1);
    EXPECT_EQ(std::filesystem::file_size(secrets.string() + ".damaged"), ValueFile::KEPT_HEAD_BYTES);
    EXPECT_EQ(std::filesystem::file_size(preferences.string() + ".damaged"), ValueFile::KEPT_HEAD_BYTES);
    EXPECT_THAT(_log, testing::Contains(HasSubstr("preferences.json is damaged")));
    EXPECT_LT(std::filesystem::file_size(secrets), 1000u);

    // So is one a byte past the limit, though it reads.
    KillAndRestart();
    std::string padded = R"({"level": 3, "padding": ")";
    padded += std::string(ValueFile::MAX_BYTES - padded.size() - 1, 'a') + "\"}";
    Files::Write(preferences, padded);
    EXPECT_EQ(Preferences::GetInt("level", -1), -1);
    const std::string head = Files::TryRead(preferences.string() + ".damaged.2").value_or("");
    EXPECT_EQ(head.size(), ValueFile::KEPT_HEAD_BYTES);
    EXPECT_TRUE(padded.starts_with(head));

    // Every damage past the limit keeps no more than its head, up to the last copy kept.
    for (int copy = 3; copy <= ValueFile::MAX_DAMAGED_COPIES + 1; ++copy) {
        KillAndRestart();
        Files::Write(preferences, "");
        std::filesystem::resize_file(preferences, std::uint64_t{1} << 30);
        EXPECT_EQ(Preferences::GetInt("level", -1), -1);
    }
    std::uint64_t kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Folders::Data())) {
        kept += entry.is_regular_file() ? entry.file_size() : 0;
    }
    EXPECT_LE(kept, (ValueFile::MAX_DAMAGED_COPIES + 2) * ValueFile::KEPT_HEAD_BYTES);

    // A file that is a link to a large one is set aside as the link, and what it leads to stays whole.
    KillAndRestart();
    const std::filesystem::path elsewhere = Folders::Data() / "elsewhere";
    Files::Write(elsewhere, "");
    std::filesystem::resize_file(elsewhere, ValueFile::MAX_BYTES + 1);
    std::filesystem::remove(secrets);
    std::filesystem::create_symlink(elsewhere, secrets);
    EXPECT_EQ(SecretStore::Get("id"), "open sesame");
    EXPECT_EQ(std::filesystem::file_size(elsewhere), ValueFile::MAX_BYTES + 1);
    EXPECT_TRUE(std::filesystem::is_symlink(secrets.string() + ".damaged.2"));
    std::filesystem::remove(elsewhere);

    // A file that is a hard link to a large one keeps a new file of its head, and the other name keeps all of
    // its bytes: the head is written anew, never cut in place.
    for (const std::filesystem::path& file : {secrets, preferences}) {
        SCOPED_TRACE(file.filename().string());
        KillAndRestart();
        std::string large(ValueFile::MAX_BYTES + 1, 'x');
        Files::Write(elsewhere, large);
        std::filesystem::remove(file);
        std::filesystem::create_hard_link(elsewhere, file);
        Preferences::GetInt("level", -1);
        EXPECT_EQ(SecretStore::Get("id"), "open sesame");
        EXPECT_EQ(std::filesystem::file_size(elsewhere), large.size());
        EXPECT_TRUE(Files::TryRead(elsewhere, large.size()) == large);
        EXPECT_EQ(std::filesystem::hard_link_count(elsewhere), 1u);
        std::filesystem::remove(elsewhere);
    }
}

// JSON that reads but has lost the id, or holds it in a form that cannot sign in, never replaces a copy that
// holds it sound: the copy is read, and the file written again from it.
TEST_F(Storage, ASecretsFileOfTheWrongShapeIsReadFromItsLastGoodCopy) {
    const auto isSound = [](std::string_view id) { return id.size() >= 8; };
    const std::filesystem::path file = Folders::Data() / "secrets.json";
    SecretStore::Require("id", isSound);
    SecretStore::Set("id", "open sesame");
    const std::string good = Files::Read(file);
    for (const char* shape : {"{}", R"({"token": "open sesame"})", R"({"id": 5})", R"({"id": [1]})",
                              R"({"id": ""})", R"({"id": "short"})"}) {
        SCOPED_TRACE(shape);
        KillAndRestart();
        SecretStore::Require("id", isSound);
        Files::Write(file, shape);
        _log.clear();
        EXPECT_EQ(SecretStore::Get("id"), "open sesame");
        EXPECT_FALSE(SecretStore::HasLostSecrets());
        EXPECT_EQ(Files::TryRead(file), good);
        EXPECT_EQ(Files::TryRead(file.string() + ".last"), good);
        EXPECT_EQ(Files::TryRead(file.string() + ".damaged"), shape);
        EXPECT_THAT(_log, ElementsAre(HasSubstr("secrets.json is damaged"), HasSubstr("last good copy")));
        std::filesystem::remove(file.string() + ".damaged");
    }

    // With no copy that holds it sound, an id that cannot serve is lost, and a missing one is none.
    const struct {
        const char* File;
        std::optional<const char*> Copy;
        bool IsLost;
    } cases[] = {
        {R"({"id": 5})", std::nullopt, true}, {R"({"id": 5})", R"({"id": 5})", true},
        {R"({"id": 5})", "{}", true},         {"{}", "{}", false},
        {"", R"({"id": "short"})", true},     {R"({"id": "open sesame", "n": 2})", R"({"id": 5})", false},
    };
    for (const auto& [held, copy, isLost] : cases) {
        SCOPED_TRACE(std::string(held) + " beside " + copy.value_or("nothing"));
        KillAndRestart();
        SecretStore::Require("id", isSound);
        Files::Write(file, held);
        std::filesystem::remove(file.string() + ".last");
        if (copy) {
            Files::Write(file.string() + ".last", *copy);
        }
        EXPECT_EQ(SecretStore::HasLostSecrets(), isLost);
        EXPECT_EQ(Files::TryRead(file.string() + ".last"), Files::TryRead(file));
    }
}

// A folder where the copy should be is set aside, so that the copy is made again.
TEST_F(Storage, ACopyThatIsAFolderIsSetAsideAndWrittenAgain) {
    const std::filesystem::path file = Folders::Data() / "secrets.json";
    const std::filesystem::path copy = file.string() + ".last";
    SecretStore::Set("id", "open sesame");
    KillAndRestart();
    std::filesystem::remove(copy);
    Files::Write(copy / "inside", "what was there");
    _log.clear();
    EXPECT_EQ(SecretStore::Get("id"), "open sesame");
    EXPECT_EQ(Files::TryRead(copy), Files::TryRead(file));
    EXPECT_EQ(Files::TryRead(copy.string() + ".damaged/inside"), "what was there");
    EXPECT_THAT(_log, ElementsAre(HasSubstr("secrets.json.last is damaged"), HasSubstr("is written again")));

    KillAndRestart();
    Files::Write(file, "");
    EXPECT_EQ(SecretStore::Get("id"), "open sesame");
}

TEST_F(Storage, SecretsAreLostOnlyWhenTheFileAndItsCopyAreDamaged) {
    const std::filesystem::path file = Folders::Data() / "secrets.json";
    SecretStore::Set("id", "open sesame");
    KillAndRestart();
    Files::Write(file, "");
    Files::Write(file.string() + ".last", "{\"id\": ");
    EXPECT_FALSE(SecretStore::Get("id"));
    EXPECT_TRUE(SecretStore::HasLostSecrets());
    EXPECT_TRUE(Files::Exists(file.string() + ".last.damaged"));

    // A device that never had secrets has lost none.
    std::filesystem::remove_all(Folders::Data());
    KillAndRestart();
    EXPECT_FALSE(SecretStore::Get("id"));
    EXPECT_FALSE(SecretStore::HasLostSecrets());
}

TEST_F(Storage, ASecretThatCannotBeWrittenLeavesTheOldOneOnTheDevice) {
    SecretStore::Set("id", "old");
    {
        const Files::SimulatedFullDisk fullDisk;
        EXPECT_FALSE(SecretStore::Set("id", "new"));
    }
    EXPECT_EQ(SecretStore::Get("id"), "new");
    KillAndRestart();
    EXPECT_EQ(SecretStore::Get("id"), "old");
    Files::Write(Folders::Data() / "secrets.json", "");
    KillAndRestart();
    EXPECT_EQ(SecretStore::Get("id"), "old");
}

TEST_F(Storage, SecretsAreWrittenAtOnceForTheOwnerAlone) {
    using std::filesystem::perms;
    SecretStore::Set("id", "open sesame");
    KillAndRestart();

    EXPECT_EQ(SecretStore::Get("id"), "open sesame");
    EXPECT_EQ(status(Folders::Data() / "secrets.json").permissions(), perms::owner_read | perms::owner_write);
    EXPECT_EQ(status(Folders::Data() / "secrets.json.last").permissions(),
              perms::owner_read | perms::owner_write);
    SecretStore::Delete("id");
    KillAndRestart();
    EXPECT_FALSE(SecretStore::Get("id"));
}

// A crash in the middle of a write leaves its temporary file beside the file, with a part of the secrets in
// it: the next opening deletes it, and names it.
TEST_F(Storage, AWriteThatACrashCutOffIsDeletedAtTheNextStart) {
    SecretStore::Set("id", "open sesame");
    Preferences::SetInt("level", 3);
    Preferences::Save();
    AwaitTheLoader();
    KillAndRestart();
    const std::filesystem::path cut = Folders::Data() / ".4242-0.tmp";
    Files::Write(cut, "{\"id\": \"open ses");
    _log.clear();
    EXPECT_EQ(SecretStore::Get("id"), "open sesame");
    EXPECT_EQ(Preferences::GetInt("level"), 3);
    EXPECT_FALSE(Files::Exists(cut));
    EXPECT_THAT(_log, ElementsAre(HasSubstr("Deleted " + cut.string())));
}

// The damaged copies set aside still hold the secrets as they were: deleting them all leaves nothing of them
// on the device, whichever file was damaged and however often.
TEST_F(Storage, DeletingEverySecretDeletesTheDamagedCopiesSetAsideToo) {
    namespace fs = std::filesystem;
    const fs::path file = Folders::Data() / "secrets.json";
    const fs::path copy = file.string() + ".last";
    const std::pair<const char*, std::vector<fs::path>> damages[] = {
        {"the file", {file}},
        {"the copy", {copy}},
        {"both, twice", {file, copy, file, copy}},
    };
    for (const auto& [name, damaged] : damages) {
        SCOPED_TRACE(name);
        SecretStore::Set("id", "open sesame");
        for (const fs::path& path : damaged) {
            KillAndRestart();
            Files::Write(path, "{\"id\": ");
            EXPECT_EQ(SecretStore::Get("id"), "open sesame");
        }
        EXPECT_TRUE(SecretStore::DeleteAll());
        EXPECT_FALSE(SecretStore::Get("id"));
        KillAndRestart();
        EXPECT_FALSE(SecretStore::Get("id"));
        for (const auto& entry : fs::directory_iterator(Folders::Data())) {
            EXPECT_THAT(Files::TryRead(entry.path()).value_or(""), testing::Not(HasSubstr("open sesame")))
                << entry.path();
        }
    }
}

}  // namespace
}  // namespace Engine
