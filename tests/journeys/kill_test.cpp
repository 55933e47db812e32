// A first start killed by SIGKILL at random moments, and started again on the same device: the next start
// gets home from whatever preferences, secrets and downloads the killed one left, and keeps the sign-in id
// once it was stored. Each start runs in a process of its own, this program run again on one test.
//
// CI plays one round of two kills. KILL_ROUNDS=N plays more, KILL_SEED=S repeats a run.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/device/folders.h"
#include "engine/device/secret_store.h"
#include "home/screen/home_game_state.h"
#include "home/services/title_controller.h"
#include "player/model/player_prefs_keys.h"
#include "support/battle_journey.h"

extern char** environ;

namespace Taviolo {
namespace {

constexpr const char* DEVICE_VARIABLE = "KILL_TEST_DEVICE";
constexpr int CI_ROUNDS = 1;
constexpr int KILLS_PER_ROUND = 2;
constexpr int MAX_STEPS = 400;

uint64_t Setting(const char* name, uint64_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::stoull(value) : fallback;
}

/// In a child run, the device is the one that the parent names.
struct KeptDevice {
    KeptDevice() {
        if (const char* folder = std::getenv(DEVICE_VARIABLE)) {
            Folders::SetRoot(folder);
        }
    }
};

/// A start of the game on a device that may be new, played as a player would until home.
class FirstStart : private KeptDevice, public BattleJourney {
protected:
    void PlayToHome() {
        Launch();
        for (int step = 0; step < MAX_STEPS && !IsAtHome(); ++step) {
            PlayWhatShows();
        }
        ASSERT_TRUE(IsAtHome()) << DescribeScreen();
    }

private:
    bool IsAtHome() const { return IsIn<HomeGameState>() && !Get<TitleController>()->IsActive(); }

    bool CanTap(std::string_view path) const {
        try {
            return IsShowing(path) && UiDriver::CanReach(Find(path));
        } catch (const std::exception&) {
            return false;
        }
    }

    void PlayWhatShows() {
        for (const char* path : {"TitleView.SkipIntroCinematicButton", "TitleView.TapToContinueButton",
                                 "AgeGateNameView.AcceptButton", "BattleVictoryView.ContinueButton"}) {
            if (CanTap(path)) {
                Tap(path);
                return;
            }
        }
        if (Shows("Play as guest")) {
            TapText("Play as guest");
        } else if (View("PlayerLevelUpView")) {
            if (CanTap("PlayerLevelUpView.CloseHandlers[0]")) {
                Tap("PlayerLevelUpView.CloseHandlers[0]");
            } else {
                Wait(0.5f);
            }
        } else if (View("BattlePlayerHandView") && WaitForTurn()) {
            FightToTheEnd();
        } else {
            Wait(0.5f);
        }
    }
};

/// The start that a child run plays: to home on a device that may hold a killed start's leftovers.
class GoesHome : public FirstStart {
    void TestBody() override { PlayToHome(); }
};

/// The same, checking that the id the killed start may have stored is the one signed in with now.
class GoesHomeAgain : public FirstStart {
    void TestBody() override {
        const std::optional<std::string> stored = SecretStore::Get(PlayerPrefsKeys::CACHED_DEVICE_ID);
        PlayToHome();
        if (stored && !stored->empty()) {
            EXPECT_EQ(SecretStore::Get(PlayerPrefsKeys::CACHED_DEVICE_ID), stored);
        }
    }
};

/// The child starts exist only in a child run, which names its device: a normal run neither lists nor plays
/// them.
[[maybe_unused]] const bool CHILD_STARTS_REGISTERED = [] {
    if (std::getenv(DEVICE_VARIABLE) == nullptr) {
        return false;
    }
    testing::RegisterTest("FirstStart", "GoesHome", nullptr, nullptr, __FILE__, __LINE__,
                          []() -> FirstStart* { return new GoesHome; });
    testing::RegisterTest("FirstStart", "GoesHomeAgain", nullptr, nullptr, __FILE__, __LINE__,
                          []() -> FirstStart* { return new GoesHomeAgain; });
    return true;
}();

/// One child run of this program.
class Child {
public:
    Child(const std::string& test, const std::filesystem::path& device, const std::filesystem::path& log) {
        std::filesystem::create_directories(device);
        std::filesystem::create_directories(log.parent_path());
        const std::string filter = "--gtest_filter=FirstStart." + test;
        const std::string output = log.string();
        std::vector<std::string> environment{std::string(DEVICE_VARIABLE) + "=" + device.string()};
        for (char** variable = environ; *variable != nullptr; ++variable) {
            environment.emplace_back(*variable);
        }
        std::vector<char*> envp;
        for (std::string& variable : environment) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        std::string program = "/proc/self/exe";
        std::string filterArgument = filter;
        std::array<char*, 3> argv{program.data(), filterArgument.data(), nullptr};

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        const int failed = posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) {
            throw std::runtime_error("cannot start a child run");
        }
    }

    void Kill() const { kill(_pid, SIGKILL); }

    /// Whether it passed.
    bool Wait() const {
        int status = 0;
        waitpid(_pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t _pid = 0;
};

std::string Tail(const std::filesystem::path& log) {
    const std::string text = Files::Exists(log) ? Files::Read(log) : "";
    constexpr size_t TAIL = 4000;
    return text.size() > TAIL ? text.substr(text.size() - TAIL) : text;
}

/// The sign-in id in the device's secrets, which must always be readable.
std::string StoredId(const std::filesystem::path& device) {
    const std::filesystem::path secrets = device / "data" / "secrets.json";
    if (!std::filesystem::exists(secrets)) {
        return "";
    }
    const auto document = nlohmann::json::parse(Files::Read(secrets), nullptr, false);
    EXPECT_FALSE(document.is_discarded()) << "The secrets cannot be read";
    return document.is_object() ? document.value(PlayerPrefsKeys::CACHED_DEVICE_ID, "") : "";
}

TEST(KillDuringFirstStart, NeverLeavesWhatTheNextStartCannotUseNorLosesTheSignIn) {
    const uint64_t seed = Setting("KILL_SEED", std::random_device{}());
    const uint64_t rounds = Setting("KILL_ROUNDS", CI_ROUNDS);
    SCOPED_TRACE(Format("KILL_SEED={0}", seed));
    std::mt19937_64 random(seed);
    const std::filesystem::path root = Engine::Testing::TestDevice::Current().Folder / "devices";

    // A whole first start, for how long one takes.
    const auto began = std::chrono::steady_clock::now();
    const std::filesystem::path clean = root / "clean";
    ASSERT_TRUE(Child("GoesHome", clean, root / "clean.log").Wait()) << Tail(root / "clean.log");
    const double spanS = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    for (uint64_t round = 0; round < rounds; ++round) {
        const std::filesystem::path device = root / ("round" + std::to_string(round));
        std::string knownId;
        for (int kill = 0; kill < KILLS_PER_ROUND; ++kill) {
            const double afterS = std::uniform_real_distribution<double>(0.0, spanS)(random);
            SCOPED_TRACE(Format("round {0}, kill {1} after {2} s", round, kill, afterS));
            const std::filesystem::path log = device.string() + Format("-killed{0}.log", kill);
            const Child killed("GoesHome", device, log);
            std::this_thread::sleep_for(std::chrono::duration<double>(afterS));
            killed.Kill();
            killed.Wait();
            const std::string id = StoredId(device);
            if (!knownId.empty()) {
                EXPECT_EQ(id, knownId) << "The sign-in id was lost";
            }
            knownId = id.empty() ? knownId : id;

            const std::filesystem::path again = device.string() + Format("-again{0}.log", kill);
            ASSERT_TRUE(Child("GoesHomeAgain", device, again).Wait()) << Tail(again);
            const std::string signedIn = StoredId(device);
            if (!knownId.empty()) {
                EXPECT_EQ(signedIn, knownId) << "The sign-in id was lost";
            }
            knownId = signedIn.empty() ? knownId : signedIn;
        }
    }
}

}  // namespace
}  // namespace Taviolo
