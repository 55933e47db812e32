#pragma once

#include <optional>
#include <string>

#include "gamedata/tables.h"

namespace Taviolo {

/// A modifier of a raid, or an aura of an expedition's battle, that the player should know of.
struct ImportantMutatorData {
    explicit ImportantMutatorData(const Gamedata::RaidImportantEffect& effect)
        : IconPath(Str(effect.IconPath())),
          TitleKey(Str(effect.Title())),
          DescKey(Str(effect.Description())),
          EffectType(effect.EffectType()) {}
    ImportantMutatorData(const Gamedata::Aura& aura, bool active)
        : Active(active),
          IconPath(Str(aura.AssetId())),
          TitleKey(Str(aura.AuraNameLocKey())),
          DescKey(Str(aura.AuraDescriptionLocKey())) {}

    /// Whether it is in force.
    bool Active = false;
    std::string IconPath;
    std::string TitleKey;
    std::string DescKey;
    /// A raid's modifier is in force once an effect of this icon type has been seen on the boss.
    std::optional<uint32_t> EffectType;
};

}  // namespace Taviolo
