#include <string>

#include "engine/core/object.h"
#include "framework/localization/localization_manager.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/quiet_log.h"

namespace Taviolo::Fuzz {

// A downloaded text file of the localization, in UTF-8 or, after its byte-order mark, UTF-16. What it holds
// is written again in UTF-8 and read back the same.
void TextFile(std::string_view input) {
    const QuietLog quiet(LogCategory::Localization);
    const Ref<Tessark::LocalizationManager> manager = New<Tessark::LocalizationManager>();
    const Tessark::LocalizationManager::TextTable table = manager->ParseTable(input);
    std::string written = "\xEF\xBB\xBF";
    for (const auto& [key, text] : table) {
        if (key.find('|') != std::string::npos || key.find_first_of("\r\n") != std::string::npos ||
            text.find_first_of("\r\n") != std::string::npos) {
            __builtin_trap();
        }
        written.append(key).append(1, '|').append(text).append(1, '\n');
    }
    if (manager->ParseTable(written) != table) {
        __builtin_trap();
    }
}

}  // namespace Taviolo::Fuzz
