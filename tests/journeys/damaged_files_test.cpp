// Every file that the game keeps on the device, damaged in every way between two starts: the player reaches
// home on the same account each time, and without a dialog.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/services/splash_screen.h"
#include "engine/core/files.h"
#include "engine/device/folders.h"
#include "engine/device/preferences.h"
#include "engine/device/secret_store.h"
#include "engine/device/value_file.h"
#include "engine/scene/loader_thread.h"
#include "framework/localization/game_language.h"
#include "framework/prefs/account_prefs.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "sandbox/core/handlers.h"
#include "sandbox/social/inbox.h"
#include "social/pvp/services/multiplayer_recovery.h"
#include "support/engine/damages.h"
#include "support/journey.h"
#include "support/kept_battle_files.h"
#include "support/linked_kept_files.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using Dialogs = SystemDialogManager;
using Engine::Testing::Damage;
using Engine::Testing::DamagesOf;
using PlayerPrefsKeys::CACHED_DEVICE_ID;

/// The files of the sandbox, which stands in for the servers and the shop, and is no part of the device.
constexpr std::string_view SANDBOX_FILES[] = {"sandbox.json", "sandbox.json.last", "sandbox_purchases.json"};

/// Every file below a folder, found after a first start.
std::vector<fs::path> FilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() &&
            std::ranges::find(SANDBOX_FILES, entry.path().filename().string()) == std::end(SANDBOX_FILES)) {
            files.push_back(entry.path());
        }
    }
    std::ranges::sort(files);
    return files;
}

class DamagedFiles : public Journey {
protected:
    /// Starts on a known device, and keeps the id that it signs in with.
    void StartOnce() {
        StartAtHome();
        _id = SignedInWith();
        EXPECT_FALSE(_id.empty());
        Quit();
    }

    std::string SignedInWith() {
        return Server().LastRequest<Serverproto::AuthTokenRequest>("auth_token").anon_id();
    }

    /// Without its preferences the device is new to the game: the intro and the choice of a guest come again.
    void StartAgain(bool isDeviceNew) {
        if (!isDeviceNew) {
            LaunchToHome();
            return;
        }
        Launch();
        TapText("Play as guest");
        Tap("TitleView.TapToContinueButton");
        WaitForHome();
    }

    /// Damages the files in every way in turn, all alike, and starts after each.
    void DamageAndStart(const std::vector<fs::path>& files, bool isDeviceNewThen = false,
                        std::vector<Damage> (*damagesOf)(std::string_view good) = DamagesOf) {
        ASSERT_FALSE(files.empty());
        std::vector<std::string> good;
        for (const fs::path& file : files) {
            good.push_back(Files::TryRead(file).value_or(""));
        }
        AllowErrors();
        for (size_t way = 0; way < damagesOf("").size(); ++way) {
            SCOPED_TRACE(files.front().filename().string() + ", " + damagesOf("")[way].Name);
            for (size_t index = 0; index < files.size(); ++index) {
                Files::Write(files[index], damagesOf(good[index])[way].Bytes);
            }
            Server().ClearCalls();
            StartAgain(isDeviceNewThen);
            EXPECT_EQ(SignedInWith(), _id);
            EXPECT_EQ(SecretStore::Get(CACHED_DEVICE_ID), _id);
            EXPECT_FALSE(Get<Dialogs>()->IsAnyDialogShowing());
            Quit();
        }
    }

    std::string _id;
};

TEST_F(DamagedFiles, TheJourneyDamagesEveryFileThatTheDeviceKeeps) {
    StartOnce();
    std::vector<std::string> names;
    for (const fs::path& folder : {Folders::Data(), Folders::Cache()}) {
        for (const fs::path& file : FilesBelow(folder)) {
            names.push_back(fs::relative(file, folder.parent_path()).string());
        }
    }
    // The bundles are damaged all at once; a kind of file that is not here is not damaged by the others
    // below.
    std::erase_if(names, [](const std::string& name) { return name.starts_with("cache/bundles/"); });
    EXPECT_THAT(names,
                UnorderedElementsAre("data/preferences.json", "data/secrets.json", "data/secrets.json.last",
                                     StartsWith("cache/gamedata/"), StartsWith("cache/gamedata/"),
                                     StartsWith("cache/localization/"), StartsWith("cache/localization/")));
}

TEST_F(DamagedFiles, TheSecretsAreReadFromTheirLastGoodCopy) {
    StartOnce();
    DamageAndStart({Folders::Data() / "secrets.json"});
}

/// Secrets that still read as JSON, but have lost the id or hold it in a form that cannot sign in.
std::vector<Damage> WrongShapesOf(std::string_view) {
    const std::string key(CACHED_DEVICE_ID);
    return {{"no id", "{}"},
            {"a number", "{\"" + key + "\": 5}"},
            {"a list", "{\"" + key + "\": [\"an id in a list\"]}"},
            {"too short", "{\"" + key + "\": \"guest\"}"}};
}

TEST_F(DamagedFiles, SecretsOfTheWrongShapeAreReadFromTheirLastGoodCopy) {
    StartOnce();
    const fs::path secrets = Folders::Data() / "secrets.json";
    const std::optional<std::string> good = Files::TryRead(secrets);
    DamageAndStart({secrets}, false, WrongShapesOf);
    EXPECT_EQ(Files::TryRead(secrets.string() + ".last"), good);
}

TEST_F(DamagedFiles, ALastGoodCopyThatIsAFolderIsSetAsideAndMadeAgain) {
    StartOnce();
    const fs::path copy = Folders::Data() / "secrets.json.last";
    fs::remove(copy);
    fs::create_directories(copy / "in the way");
    AllowErrors();
    LaunchToHome();
    Quit();
    EXPECT_EQ(Files::TryRead(copy), Files::TryRead(Folders::Data() / "secrets.json"));
    EXPECT_TRUE(fs::is_directory(copy.string() + ".damaged"));
    DamageAndStart({Folders::Data() / "secrets.json"});
}

TEST_F(DamagedFiles, TheLastGoodCopyOfTheSecretsIsWrittenAgain) {
    StartOnce();
    const fs::path copy = Folders::Data() / "secrets.json.last";
    DamageAndStart({copy});
    EXPECT_EQ(Files::TryRead(copy), Files::TryRead(Folders::Data() / "secrets.json"));
}

TEST_F(DamagedFiles, ThePreferencesAreSetAsideAndTheFirstDamageIsKept) {
    StartOnce();
    const fs::path preferences = Folders::Data() / "preferences.json";
    DamageAndStart({preferences}, true);
    EXPECT_EQ(Files::TryRead(preferences.string() + ".damaged"), "");
    EXPECT_TRUE(Files::Exists(preferences.string() + ".damaged.4"));
}

TEST_F(DamagedFiles, TheGameDataAndItsDigestAreFetchedAgain) {
    StartOnce();
    const std::vector<fs::path> files = FilesBelow(Folders::Cache() / "gamedata");
    ASSERT_EQ(files.size(), 2u);
    for (const fs::path& file : files) {
        DamageAndStart({file});
        EXPECT_THAT(Server().Downloads(), Contains("gamedata-static.bin"));
    }
}

TEST_F(DamagedFiles, TheTextsAndTheirDigestAreFetchedAgain) {
    StartOnce();
    const std::vector<fs::path> files = FilesBelow(Folders::Cache() / "localization");
    ASSERT_EQ(files.size(), 2u);
    for (const fs::path& file : files) {
        DamageAndStart({file});
        EXPECT_THAT(Server().Downloads(), Contains("Loc_English.txt"));
    }
}

// A changed byte of the game data would load as good if a digest that is gone vouched for it.
TEST_F(DamagedFiles, CachedContentWhoseDigestIsGoneIsFetchedAgain) {
    StartOnce();
    AllowErrors();
    for (const auto& [folder, download] :
         {std::pair{"gamedata", "gamedata-static.bin"}, {"localization", "Loc_English.txt"}}) {
        SCOPED_TRACE(folder);
        for (const fs::path& file : FilesBelow(Folders::Cache() / folder)) {
            if (file.extension() == ".sha256") {
                fs::remove(file);
            }
        }
        Server().ClearCalls();
        LaunchToHome();
        EXPECT_THAT(Server().Downloads(), Contains(download));
        EXPECT_EQ(SignedInWith(), _id);
        Quit();
    }
}

// Grown to a gigabyte (a hole, which the disk holds in no room), each file the device keeps is damage that
// costs the start no time: none is read whole.
TEST_F(DamagedFiles, AFileOfAGigabyteIsSetAsideOrFetchedAgainAtOnce) {
    constexpr std::uintmax_t GIGABYTE = std::uintmax_t{1} << 30;
    StartOnce();
    std::vector<fs::path> files = {Folders::Data() / "secrets.json", Folders::Data() / "secrets.json.last"};
    for (const char* folder : {"gamedata", "localization"}) {
        std::ranges::copy(FilesBelow(Folders::Cache() / folder), std::back_inserter(files));
    }
    // The bundles are read alike: one stands for all. Last, the preferences make the device new to the game.
    files.push_back(FilesBelow(Folders::Cache() / "bundles").front());
    files.push_back(Folders::Data() / "preferences.json");
    AllowErrors();
    for (const fs::path& file : files) {
        SCOPED_TRACE(fs::relative(file, Folders::Data().parent_path()).string());
        fs::resize_file(file, GIGABYTE);
        Server().ClearCalls();
        const auto started = std::chrono::steady_clock::now();
        StartAgain(file.filename() == "preferences.json");
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
        EXPECT_EQ(SignedInWith(), _id);
        EXPECT_EQ(SecretStore::Get(CACHED_DEVICE_ID), _id);
        Quit();
        EXPECT_LT(fs::file_size(file), GIGABYTE);
    }
    // What was set aside keeps no more than its head: five gigabytes of damage would fill the device.
    for (const fs::path& file : FilesBelow(Folders::Data())) {
        EXPECT_LE(fs::file_size(file), Engine::ValueFile::MAX_BYTES) << file;
    }
}

TEST_F(DamagedFiles, TheBundlesAreFetchedAgain) {
    StartOnce();
    DamageAndStart(FilesBelow(Folders::Cache() / "bundles"));
}

TEST_F(DamagedFiles, CachedContentThatCannotBeFetchedAgainIsAContentErrorThatCanBeRetried) {
    for (const auto& [folder, download, isHuge] : {std::tuple{"gamedata", "gamedata-static.bin", false},
                                                   {"localization", "Loc_English.txt", false},
                                                   {"gamedata", "gamedata-static.bin", true}}) {
        SCOPED_TRACE(std::string(folder) + (isHuge ? ", a gigabyte" : ", empty"));
        StartOnce();
        const fs::path damaged = FilesBelow(Folders::Cache() / folder).front();
        if (isHuge) {
            fs::resize_file(damaged, std::uintmax_t{1} << 30);
        } else {
            Files::Write(damaged, "");
        }
        Server().Inject(download, Fault::Fail(404));
        AllowErrors();
        Launch();
        WaitUntil(
            [this] {
                return Get<Dialogs>()->IsShowing(Dialogs::ASSET_BUNDLE_FAIL_DIALOG_ID) &&
                       View("SystemDialogView");
            },
            "the content error");
        WaitUntil([] { return !SplashScreen::Instance(); }, "the end of the splash");
        EXPECT_TRUE(Shows(Localize("SYSTEM_ERROR_ASSET_BUNDLE_FAIL_DIALOG")));
        EXPECT_FALSE(Shows(Localize("CONNECTION_FAILURE_DIALOG_TEXT")));
        if (!isHuge) {
            PhotographAtEveryShape(std::string("ContentError_") + folder);
        }
        Tap("SystemDialogView.ButtonOne");
        WaitForHome();
        EXPECT_EQ(SignedInWith(), _id);
        Quit();
    }
}

TEST_F(DamagedFiles, OnlyWhenNoCopyOfTheIdCanBeReadIsANewOneMadeAndThatIsAnError) {
    const std::string wrongType = "{\"" + std::string(CACHED_DEVICE_ID) + "\": 5}";
    for (const auto& [file, copy] : {std::pair<std::string, std::string>{"", "{"}, {wrongType, wrongType}}) {
        SCOPED_TRACE(file + " beside " + copy);
        StartOnce();
        Files::Write(Folders::Data() / "secrets.json", file);
        Files::Write(Folders::Data() / "secrets.json.last", copy);
        if (file.empty()) {
            ExpectError("is damaged or unreadable");
        }
        ExpectError("The stored anonymous id was damaged beyond repair; signing in with a new one");
        StartAtHome();
        EXPECT_NE(SignedInWith(), _id);
        EXPECT_EQ(SecretStore::Get(CACHED_DEVICE_ID), SignedInWith());
        Quit();
    }
}

TEST_F(DamagedFiles, AnIdThatCouldNotBeWrittenIsKeptAndWrittenAtTheNextStart) {
    StartOnce();
    fs::remove(Folders::Data() / "secrets.json");
    fs::remove(Folders::Data() / "secrets.json.last");
    AllowErrors();
    std::string id;
    {
        const Files::SimulatedFullDisk fullDisk;
        LaunchToHome();
        id = SignedInWith();
    }
    EXPECT_FALSE(Files::Exists(Folders::Data() / "secrets.json"));
    Quit();
    EXPECT_EQ(Preferences::GetString(CACHED_DEVICE_ID), id);

    Server().ClearCalls();
    LaunchToHome();
    EXPECT_EQ(SignedInWith(), id);
    Quit();
    EXPECT_EQ(SecretStore::Get(CACHED_DEVICE_ID), id);
    EXPECT_FALSE(Preferences::HasKey(CACHED_DEVICE_ID));
}

// A kept battle's files hold the player's token for it, and only its notes in the preferences lead to them:
// without the notes, as when the app ended between the files' write and their note or the preferences were
// damaged, the next start deletes the files, and the same player comes home.
TEST_F(DamagedFiles, AKeptBattleThatNoNoteNamesIsDeletedAtTheNextStart) {
    struct Loss {
        const char* Name;
        bool IsDeviceNewThen;
        std::function<void()> Befall;
    };
    const Loss losses[] = {
        {"the app ended before the note", false,
         [this] {
             ASSERT_TRUE(LoaderThread::Finish());
             Kill();
         }},
        {"the notes lost with the preferences", true,
         [this] {
             WaitUntil([this] { return Get<AccountPrefs>()->HasPlayerKey(PlayerPrefsKeys::LAST_MP_TYPE); },
                       "the kept battle's note");
             Quit();
             Files::Write(Folders::Data() / "preferences.json", "");
         }},
    };
    StartOnce();
    AllowErrors();
    for (const Loss& loss : losses) {
        SCOPED_TRACE(loss.Name);
        LaunchToHome();
        Serverproto::KothBattleStartResponse kept;
        kept.set_player_token("the token of a kept battle");
        Get<MultiplayerRecovery>()->CacheRecoveryData(MultiplayerRecovery::MpType::Koth,
                                                      kept.SerializeAsString());
        loss.Befall();
        ASSERT_FALSE(KeptBattleFiles().empty());
        Server().ClearCalls();
        StartAgain(loss.IsDeviceNewThen);
        WaitUntil([] { return KeptBattleFiles().empty(); }, "the kept battle's files gone");
        EXPECT_EQ(SignedInWith(), _id);
        EXPECT_FALSE(Get<Dialogs>()->IsAnyDialogShowing());
        Quit();
    }
}

// A kept folder that a file has taken the place of is in the way of every download kept there, and a kept
// file that a folder has taken the place of cannot be read or written: each is cleared or set aside, and is
// of its kind again after the start.
TEST_F(DamagedFiles, AKeptFileOrFolderOfTheOtherKindIsClearedOrSetAside) {
    struct Taken {
        const char* Name;
        bool IsFolder;
        bool IsDeviceNewThen = false;
    };
    const Taken takens[] = {
        {"cache/bundles", true},
        {"cache/gamedata", true},
        {"cache/localization", true},
        {"data/secrets.json", false},
        {"data/preferences.json", false, true},
    };
    StartOnce();
    AllowErrors();
    for (const Taken& taken : takens) {
        SCOPED_TRACE(taken.Name);
        const fs::path path = Folders::Data().parent_path() / taken.Name;
        fs::remove_all(path);
        if (taken.IsFolder) {
            Files::Write(path, "in the way");
        } else {
            fs::create_directories(path / "in the way");
        }
        Server().ClearCalls();
        StartAgain(taken.IsDeviceNewThen);
        EXPECT_EQ(SignedInWith(), _id);
        EXPECT_FALSE(Get<Dialogs>()->IsAnyDialogShowing());
        Quit();
        EXPECT_EQ(fs::is_directory(path), taken.IsFolder);
        EXPECT_TRUE(fs::exists(path));
    }
}

// A link planted for any file or folder that the game keeps, as something else on the device may plant one,
// leads to a copy outside the game's folders: the game may read through it, but writes, dates, trims and
// deletes nothing there, and the same player comes home after each start.
TEST_F(DamagedFiles, ALinkPlantedForAnyKeptFileOrFolderChangesNothingOutside) {
    using Kind = LinkedKeptFiles::Kind;
    StartOnce();
    AllowErrors();
    const auto kept = [](std::vector<fs::path> (*below)(const fs::path&)) {
        std::vector<fs::path> paths;
        for (const fs::path& folder : {Folders::Data(), Folders::Cache()}) {
            for (const fs::path& path : below(folder)) {
                if (std::ranges::find(SANDBOX_FILES, path.filename().string()) == std::end(SANDBOX_FILES)) {
                    paths.push_back(path);
                }
            }
        }
        return paths;
    };
    const auto isTopFolder = [](const fs::path& folder) {
        return folder.parent_path() == Folders::Data() || folder.parent_path() == Folders::Cache();
    };
    struct Round {
        std::string Name;
        std::function<std::vector<fs::path>()> Paths;
        Kind How;
    };
    std::vector<Round> rounds = {
        {"every file, by a symbolic link", [&] { return kept(LinkedKeptFiles::FilesBelow); },
         Kind::SymbolicLink},
        {"every file, by a hard link", [&] { return kept(LinkedKeptFiles::FilesBelow); }, Kind::HardLink},
        {"every folder below the top ones",
         [&] {
             std::vector<fs::path> deeper = kept(LinkedKeptFiles::FoldersBelow);
             std::erase_if(deeper, isTopFolder);
             return deeper;
         },
         Kind::SymbolicLink},
    };
    for (const fs::path& folder : kept(LinkedKeptFiles::FoldersBelow)) {
        if (isTopFolder(folder)) {
            rounds.push_back({fs::relative(folder, folder.parent_path().parent_path()).string(),
                              [folder] { return std::vector{folder}; }, Kind::SymbolicLink});
        }
    }
    EXPECT_GE(rounds.size(), 6u)
        << "the bundles, the game data and the texts are kept in folders of their own";
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.Name);
        LinkedKeptFiles links(Folders::Data().parent_path() / "outside" / round.Name);
        const std::vector<fs::path> paths = round.Paths();
        ASSERT_FALSE(paths.empty());
        links.Plant(paths, round.How);
        Server().ClearCalls();
        StartAgain(false);
        EXPECT_EQ(SignedInWith(), _id);
        EXPECT_FALSE(Get<Dialogs>()->IsAnyDialogShowing());
        Quit();
        EXPECT_THAT(links.ChangedOutside(), IsEmpty());
    }
}

// A crash in the middle of a write leaves its temporary file beside the file that it was to replace: beside
// the secrets, with a part of the id in it, and beside a kept battle's files, with the token. The next start
// deletes them and comes home on the same account.
TEST_F(DamagedFiles, WhatAWriteCutOffByACrashLeftIsDeletedAtTheNextStart) {
    StartOnce();
    const fs::path secrets = Folders::Data() / "secrets.json";
    const std::string good = Files::TryRead(secrets).value_or("");
    const std::vector<fs::path> cut = {Folders::Data() / ".4242-0.tmp", Folders::Data() / ".4242-1.tmp",
                                       Folders::Cache() / ".4242-2.tmp"};
    Files::Write(cut[0], good.substr(0, good.size() / 2));
    Files::Write(cut[1], good);
    Files::Write(cut[2], "the token of a kept battle");
    LaunchToHome();
    WaitUntil(
        [&cut] {
            return std::ranges::none_of(cut, [](const fs::path& file) { return Files::Exists(file); });
        },
        "the writes cut off gone");
    EXPECT_EQ(SignedInWith(), _id);
    EXPECT_EQ(Files::TryRead(secrets), good);
    EXPECT_FALSE(Get<Dialogs>()->IsAnyDialogShowing());
    Quit();
}

// The sandbox's saved game, damaged in every way while the sandbox is down, and grown to a gigabyte, as a
// server's disk may damage it between two runs: the sandbox goes on from its last good copy, and the same
// player comes home, claims the team's next message by taps, and finds what it gave kept once the sandbox has
// run again.
TEST_F(DamagedFiles, TheSandboxsDamagedGameGoesOnFromItsLastGoodCopyWithTheSamePlayer) {
    constexpr int64_t GIVEN_GEMS = 100;
    SetLevel(9);
    StartOnce();
    const serverproto::Player first = Server().Player();
    const fs::path saved = Folders::Data() / "sandbox.json";
    ASSERT_TRUE(Files::Exists(saved.string() + ".last")) << "the sandbox keeps a last good copy";
    std::vector<std::pair<std::string, std::function<void()>>> damages;
    for (const Damage& damage : DamagesOf(Files::TryRead(saved).value_or(""))) {
        damages.emplace_back(damage.Name, [&saved, bytes = damage.Bytes] { Files::Write(saved, bytes); });
    }
    // Past the most that the sandbox reads of it: a hole, which the disk holds in no room.
    damages.emplace_back("a gigabyte", [&saved] { fs::resize_file(saved, std::uintmax_t{1} << 30); });
    for (size_t way = 0; way < damages.size(); ++way) {
        SCOPED_TRACE(damages[way].first);
        const std::string url = Server().Url();
        Server().Restart(damages[way].second);
        EXPECT_EQ(Server().Url(), url) << "a restarted sandbox keeps its address";
        Server().ClearCalls();
        LaunchToHome();
        EXPECT_EQ(SignedInWith(), _id);
        const serverproto::Player& shown = Get<PlayerDomainController>()->Record();
        EXPECT_EQ(shown.id(), first.id());
        EXPECT_EQ(shown.username(), first.username());
        EXPECT_EQ(shown.level(), first.level());
        EXPECT_FALSE(Get<Dialogs>()->IsAnyDialogShowing());

        // The team's message of the day, alone in the inbox, claimed as a player claims it.
        Server().Edit([way](World& world) {
            Sandbox::InboxMessagesResponse inbox;
            Sandbox::Answer(world, "get_inbox_messages", Sandbox::InboxMessagesRequest{}, inbox);
            for (const Sandbox::InboxMessage& message : inbox.messages()) {
                Sandbox::InboxMarkAsDeletedRequest deleted;
                deleted.set_message_id(message.id());
                Sandbox::InboxMarkAsDeletedResponse answer;
                Sandbox::Answer(world, "mark_inbox_message_as_deleted", deleted, answer);
            }
            auto& gems = *Sandbox::SendToInbox(world, "after-damage-" + std::to_string(way), "MAINTENANCE", 7)
                              .add_attachments();
            gems.set_id(Sample::GEMS);
            gems.set_count(GIVEN_GEMS);
        });
        const int64_t gems = Get<PlayerDomainController>()->GetItemCount(Sample::GEMS);
        Tap("HomeView.InboxButton");
        WaitForView("InboxView");
        TapText("Sorry for the wait");
        Tap("InboxMessagePopupView.ClaimButton");
        WaitUntilGone("InboxMessagePopupView");
        EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sample::GEMS), gems + GIVEN_GEMS);
        Quit();

        Server().Restart();
        LaunchToHome();
        EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sample::GEMS), gems + GIVEN_GEMS)
            << "what the player claimed after the damage is kept";
        Quit();
    }
    // Each damage is set aside in a slot of its own, up to the sandbox's five.
    for (const char* aside : {".damaged", ".damaged.2", ".damaged.5"}) {
        EXPECT_TRUE(Files::Exists(saved.string() + aside)) << aside;
    }
}

// A preference that reads but names nothing that the game knows is taken as unset: the game starts in the
// device's language, without a word of complaint, and keeps that.
TEST_F(DamagedFiles, ALanguageChoiceThatNamesNoLanguageIsTakenAsNone) {
    using GameLanguageUtility::LANGUAGE_PREFERENCE_KEY;
    StartOnce();
    for (const int stored : {11, 999, -4}) {
        SCOPED_TRACE(stored);
        Preferences::SetInt(LANGUAGE_PREFERENCE_KEY, stored);
        ASSERT_TRUE(Preferences::Save());
        LaunchToHome();
        EXPECT_TRUE(Shows("Store")) << DescribeScreen();
        Quit();
        EXPECT_EQ(Preferences::GetInt(LANGUAGE_PREFERENCE_KEY, -1), static_cast<int>(GameLanguage::English));
    }
}

}  // namespace
}  // namespace Taviolo
