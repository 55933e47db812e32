#include <filesystem>
#include <string>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/value_file.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/scratch_folder.h"

namespace Taviolo::Fuzz {

using namespace Engine;

// The preferences or the secrets as found on the device, damaged in any way, with a last good copy beside
// them that is the same input. Whatever opens keeps its values over a save and a second opening.
void StoredValues(std::string_view input) {
    static const std::filesystem::path folder = ScratchFolder("storage");
    std::filesystem::remove_all(folder);
    const std::filesystem::path path = folder / "values.json";
    Files::Write(path, input);
    Files::Write(path.string() + ".last", input);
    const LogHook quiet([](LogSeverity, std::string_view) {});

    ValueFile file(path, true);
    // The game stores UTF-8 alone; other bytes are written as replacement characters.
    const std::string key = Strings::FromUtf16(Strings::ToUtf16(input.substr(0, input.size() % 7)));
    const std::string value = Strings::FromUtf16(Strings::ToUtf16(input.substr(input.size() / 2)));
    file.Set(key, value);
    if (!file.Save()) {
        __builtin_trap();
    }
    const ValueFile again(path, true);
    if (again.HasLostValues() || again.Get<std::string>(key, "") != value) {
        __builtin_trap();  // a value that was saved does not read back
    }
}

}  // namespace Taviolo::Fuzz
