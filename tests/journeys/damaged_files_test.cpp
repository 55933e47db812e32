// Every file that the game keeps on the device, damaged in every way between two starts: the player reaches
// home on the same account each time.

#include <filesystem>

#include "engine/core/files.h"
#include "engine/device/folders.h"
#include "engine/device/preferences.h"
#include "engine/device/secret_store.h"
#include "player/model/player_prefs_keys.h"
#include "support/engine/damages.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using Engine::Testing::DamagesOf;
using PlayerPrefsKeys::CACHED_DEVICE_ID;

class DamagedFiles : public Journey {
protected:
    /// Starts on a known device, and returns the id that it signs in with.
    std::string StartOnce() {
        StartAtHome();
        const std::string id = SignedInWith();
        EXPECT_FALSE(id.empty());
        Quit();
        return id;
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

    /// Damages the file in every way in turn, and starts after each.
    void DamageAndStart(const fs::path& file, bool isDeviceNewThen = false) {
        const std::string id = StartOnce();
        ASSERT_TRUE(Files::Exists(file)) << file;
        const std::string good = Files::TryRead(file).value_or("");
        AllowErrors();
        for (const auto& [damage, bytes] : DamagesOf(good)) {
            SCOPED_TRACE(file.filename().string() + ", " + damage);
            Files::Write(file, bytes);
            Server().ClearCalls();
            StartAgain(isDeviceNewThen);
            EXPECT_EQ(SignedInWith(), id);
            EXPECT_EQ(SecretStore::Get(CACHED_DEVICE_ID), id);
            Quit();
        }
    }
};

TEST_F(DamagedFiles, TheSecretsAreReadFromTheirLastGoodCopy) {
    DamageAndStart(Folders::Data() / "secrets.json");
}

TEST_F(DamagedFiles, TheLastGoodCopyOfTheSecretsIsWrittenAgain) {
    const fs::path copy = Folders::Data() / "secrets.json.last";
    DamageAndStart(copy);
    EXPECT_EQ(Files::TryRead(copy), Files::TryRead(Folders::Data() / "secrets.json"));
}

TEST_F(DamagedFiles, ThePreferencesAreSetAsideAndTheFirstDamageIsKept) {
    const fs::path preferences = Folders::Data() / "preferences.json";
    DamageAndStart(preferences, true);
    EXPECT_EQ(Files::TryRead(preferences.string() + ".damaged"), "");
    EXPECT_TRUE(Files::Exists(preferences.string() + ".damaged.4"));
}

TEST_F(DamagedFiles, OnlyWhenNoCopyOfTheIdCanBeReadIsANewOneMadeAndThatIsAnError) {
    const std::string id = StartOnce();
    Files::Write(Folders::Data() / "secrets.json", "");
    Files::Write(Folders::Data() / "secrets.json.last", "{");
    ExpectError("is damaged or unreadable");
    ExpectError("The stored anonymous id was damaged beyond repair; signing in with a new one");
    StartAtHome();
    EXPECT_NE(SignedInWith(), id);
    EXPECT_EQ(SecretStore::Get(CACHED_DEVICE_ID), SignedInWith());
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

}  // namespace
}  // namespace Taviolo
