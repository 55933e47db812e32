#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/device/application.h"
#include "engine/device/folders.h"
#include "engine/device/preferences.h"
#include "engine/device/secret_store.h"
#include "engine/scene/runtime.h"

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
        EXPECT_FALSE(Preferences::Save());
    }
    EXPECT_THAT(_log, ElementsAre(HasSubstr("preferences.json")));
    EXPECT_TRUE(Preferences::Save());
    KillAndRestart();
    EXPECT_EQ(Preferences::GetInt("level"), 3);
}

TEST_F(Storage, ADamagedFileIsReportedAndSetAside) {
    Files::Write(Folders::Data() / "preferences.json", "{\"level\": 3");
    EXPECT_EQ(Preferences::GetInt("level", -1), -1);
    EXPECT_THAT(_log, ElementsAre(HasSubstr("preferences.json is damaged")));
    EXPECT_TRUE(Files::Exists(Folders::Data() / "preferences.json.damaged"));
}

TEST_F(Storage, SecretsAreWrittenAtOnceForTheOwnerAlone) {
    using std::filesystem::perms;
    SecretStore::Set("id", "open sesame");
    KillAndRestart();

    EXPECT_EQ(SecretStore::Get("id"), "open sesame");
    EXPECT_EQ(status(Folders::Data() / "secrets.json").permissions(), perms::owner_read | perms::owner_write);
    SecretStore::Delete("id");
    KillAndRestart();
    EXPECT_FALSE(SecretStore::Get("id"));
}

}  // namespace
}  // namespace Engine
