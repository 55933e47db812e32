#include <stdexcept>
#include <string>

#include "fuzz/targets/fuzz_targets.h"
#include "sdk/json/json_parser.h"
#include "sdk/json/json_stringer.h"

namespace Taviolo::Fuzz {
namespace {

void Walk(const Plosk::JsonResult& json, int depth) {
    (void)Plosk::AJson::Type(json);
    if (json.IsNumber()) {
        (void)json.AsDecimal();
    } else if (json.IsString()) {
        (void)json.AsString();
    } else if (json.IsObject() || json.IsArray()) {
        if (depth > Plosk::AJson::MAX_DEPTH + 1) {
            __builtin_trap();  // the parser lets through what it says it refuses
        }
        (void)json.GetKeys();
        for (const Plosk::JsonResult& element : json.AsList()) {
            Walk(element, depth + 1);
        }
    }
}

}  // namespace

// What the plug-ins write back to the game. What parses is written again, and that must parse too.
void SdkJson(std::string_view input) {
    Plosk::JsonResult json;
    try {
        json = Plosk::AJson::ParseString(input);
    } catch (const std::invalid_argument&) {
        return;
    }
    Walk(json, 0);
    const std::string written = Plosk::JsonUtil::ToJson(Plosk::AJson::ToObject(json));
    (void)Plosk::AJson::ParseString(written);
}

}  // namespace Taviolo::Fuzz
