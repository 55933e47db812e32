#include "engine/scene/layers.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string>

#include "engine/core/serialized.h"

namespace Engine {

int Layers::FromName(std::string_view name) {
    // Kept for the whole process, so that a number that has been handed out keeps its meaning, and never
    // destroyed: a thread may still name a layer while the program's statics go at its exit.
    static auto& names = *new std::array<std::string, COUNT>([] {
        std::array<std::string, COUNT> builtIn;
        builtIn[DEFAULT] = "Default";
        builtIn[UI] = "UI";
        return builtIn;
    }());

    if (int number = 0; ParseValue(name, number)) {
        return number >= 0 && number < COUNT ? number : -1;
    }
    // From the top down, away from the low numbers that code spells out.
    auto slot = std::find(names.rbegin(), names.rend(), name);
    if (slot == names.rend()) {
        slot = std::find(names.rbegin(), names.rend(), "");
    }
    if (slot == names.rend() || name.empty()) {
        return -1;
    }
    *slot = name;
    return static_cast<int>(names.rend() - slot) - 1;
}

bool ParseValue(std::string_view text, LayerMask& value) {
    LayerMask mask = LayerMask::None();
    std::istringstream words{std::string(text)};
    for (std::string word; words >> word;) {
        if (word == "all" || word == "none") {
            mask = word == "all" ? LayerMask{} : LayerMask::None();
            continue;
        }
        const bool removes = word.starts_with('-');
        const LayerMask layer = LayerMask::Of(Layers::FromName(word.substr(removes ? 1 : 0)));
        if (layer == LayerMask::None()) {
            return false;
        }
        mask = removes ? mask.Without(layer) : mask | layer;
    }
    value = mask;
    return true;
}

}  // namespace Engine
