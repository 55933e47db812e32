#include <filesystem>
#include <string>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/scratch_folder.h"
#include "sandbox/core/saved_game.h"

namespace Taviolo::Fuzz {

using namespace Engine;

// The sandbox's saved game as found in the data folder, damaged in any way, and its last good copy beside it
// the same input, or none when the input's length is odd: whatever opens, a number committed reads back at
// the next opening, and the file is never left damaged.
void SandboxJson(std::string_view input) {
    static const std::filesystem::path folder = ScratchFolder("sandbox_json");
    std::filesystem::remove_all(folder);
    const std::filesystem::path file = folder / "sandbox.json";
    Files::Write(file, input);
    if (input.size() % 2 == 0) {
        Files::Write(file.string() + ".last", input);
    }
    const LogHook quiet([](LogSeverity, std::string_view) {});
    constexpr int64_t COUNTED = 7;
    {
        Sandbox::SavedGame game(file);
        for (const auto& [key, number] : game.Numbers()) {
            (void)game.HasRecord(key);
        }
        game.Number("fuzz.counted") = COUNTED;
        game.Commit();
    }
    Sandbox::SavedGame again(file);
    if (again.Number("fuzz.counted") != COUNTED) {
        __builtin_trap();  // what was committed did not read back
    }
}

}  // namespace Taviolo::Fuzz
