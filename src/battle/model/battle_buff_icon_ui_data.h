#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/color.h"
#include "engine/render/sprite.h"
#include "framework/tessark.h"

namespace Taviolo {

/// How one kind of status effect looks, and what it is called.
struct BattleBuffIconUiDatum {
    /// For the authors.
    SERIALIZED(std::string, Name);
    /// The `icon_type` of the engine's effects.
    SERIALIZED(uint32_t, EffectIconType);
    SERIALIZED(bool, Beneficial);
    SERIALIZED(Engine::Color, Color, Engine::Color::White());
    SERIALIZED(Ref<Sprite>, Image);
    /// Also the id by which links in texts name the effect.
    SERIALIZED(std::string, LocKeyName);
    SERIALIZED(std::string, LocKeyDescription);
    SERIALIZED(int, SortOrder);
};

/// A data asset: the status effects that have an icon. Of two rows with the same key the first counts.
class BattleBuffIconUiData final : public Asset {
public:
    /// Both give null when there is no such row.
    const BattleBuffIconUiDatum* Get(uint32_t effectType) const;
    const BattleBuffIconUiDatum* GetFromLocKeyName(std::string_view key) const;
    bool HasEffectType(uint32_t effectType) const { return Get(effectType) != nullptr; }
    const std::vector<BattleBuffIconUiDatum>& GetAllData() const { return _iconData; }

    void OnFieldsLoaded() override;

private:
    SERIALIZED(std::vector<BattleBuffIconUiDatum>, _iconData);
    std::unordered_map<uint32_t, const BattleBuffIconUiDatum*> _datumLookup;
};

}  // namespace Taviolo
