#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/culture.h"
#include "engine/core/date_time.h"
#include "engine/core/format.h"
#include "engine/core/time_span.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_style.h"
#include "fuzz/targets/fuzz_targets.h"

namespace Taviolo::Fuzz {

using namespace Engine;

// Downloaded texts carry tags; a label parses them as it shows them.
void RichText(std::string_view input) {
    const Engine::RichText text = Engine::RichText::Parse(input, TextStyle{});
    for (const auto& character : text.characters) {
        if (character.style >= text.styles.size() || character.sourceOffset > input.size()) {
            __builtin_trap();
        }
    }
    (void)text.PlainText();
}

// A downloaded pattern, filled with one argument of each kind in two cultures. The first eight bytes choose
// the numbers, so that the fuzzer reaches their edges too.
void FormatPattern(std::string_view input) {
    int64_t seed = 0;
    if (input.size() >= sizeof seed) {
        std::memcpy(&seed, input.data(), sizeof seed);
        input.remove_prefix(sizeof seed);
    }
    double real = 0;
    std::memcpy(&real, &seed, sizeof real);
    const FormatArg args[] = {
        seed,
        static_cast<uint8_t>(seed),
        real,
        static_cast<float>(seed % 100000) / 7.0f,
        std::string_view("text"),
        DateTime::FromTicks(static_cast<int64_t>(static_cast<uint64_t>(seed) %
                                                 static_cast<uint64_t>(DateTime::Max().Ticks()))),
        TimeSpan::FromTicks(seed)};
    // Made once, as the game makes the culture of its language once: reading a culture's names, patterns and
    // collators from ICU costs some twenty times as much as formatting a pattern.
    static const Culture german = Culture::Named("de-DE");
    (void)FormatList(Culture::Invariant(), input, args);
    (void)FormatList(german, input, args);
}

}  // namespace Taviolo::Fuzz
