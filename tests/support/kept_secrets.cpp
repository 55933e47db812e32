/*
 * Gathers the secrets that the sandbox and the device hold at the moment of the call, then
 * searches a finished log and a crash report's pairs for them as plain substrings. The list is a
 * snapshot, so a token issued after it was taken isn't looked for.
 */
#include "support/kept_secrets.h"

#include "engine/core/strings.h"
#include "engine/device/secret_store.h"
#include "player/model/player_prefs_keys.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/core/logins.h"
#include "sandbox/server.h"

namespace Taviolo {

namespace {

/// The line of the log around a place in it.
std::string_view LineAt(std::string_view log, size_t at) {
    // The search starts at the hit and runs backwards: in "a\nbc tok\n" a hit at 5 gives start 2
    // and the line "bc tok". With no newline after the hit, the length runs past the end and
    // substr cuts it there.
    const size_t begin = log.rfind('\n', at);
    const size_t start = begin == std::string_view::npos ? 0 : begin + 1;
    return log.substr(start, log.find('\n', at) - start);
}

}  // namespace

std::vector<std::string> SecretsOf(Sandbox::Server& server) {
    std::vector<std::string> secrets;
    server.Edit([&secrets](Sandbox::World& world) {
        const std::set<std::string>& tokens = world.Memory<Sandbox::Logins>().Tokens;
        secrets.assign(tokens.begin(), tokens.end());
        std::ranges::copy(Sandbox::BattleTokens(world), std::back_inserter(secrets));
    });
    std::ranges::copy(server.TokensOfEarlierRuns(), std::back_inserter(secrets));
    if (const std::optional<std::string> id = Engine::SecretStore::Get(PlayerPrefsKeys::CACHED_DEVICE_ID)) {
        secrets.push_back(*id);
    }
    // An empty string is found at place 0 of any text, so it would count as shown everywhere.
    std::erase_if(secrets, [](const std::string& secret) { return secret.empty(); });
    return secrets;
}

std::vector<std::string> SecretsShown(const std::vector<std::string>& secrets, std::string_view log,
                                      const std::map<std::string, std::string>& crashMetadata) {
    std::vector<std::string> shown;
    for (const std::string& secret : secrets) {
        if (const size_t at = log.find(secret); at != std::string_view::npos) {
            shown.push_back("a log line: " + std::string(LineAt(log, at)));
            // A secret found in the log skips the pairs, which keeps it to one finding.
            continue;
        }
        for (const auto& [key, value] : crashMetadata) {
            if (Engine::Strings::Contains(key, secret) || Engine::Strings::Contains(value, secret)) {
                shown.push_back("the crash report's " + key);
                break;
            }
        }
    }
    return shown;
}

}  // namespace Taviolo
