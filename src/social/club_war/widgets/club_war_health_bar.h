#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "framework/controls/label.h"
#include "framework/tessark.h"
#include "gamedata/tables.h"

namespace Taviolo {

class UiColorPalette;

/// A war node's name, its owner's colour, and how many of its defenders still stand, as a fill and a row of
/// pips. A name may stand on a plate of its own. A node that no club holds has no colour of its own: its name
/// takes the plain colour for one, so that a base free to capture reads as one, over a bar with no fill.
class ClubWarHealthBar final : public Component {
public:
    static constexpr int DEFAULT_MAX_PIPS = 10;

    void SetIdLabel(const std::string& text);
    void SetTeamColor(Gamedata::ClubWarTeam team);
    void SetDefenderCounts(uint64_t numDefeated, uint64_t totalDefenders);
    void SetPipCount(uint64_t count);
    void SetNodeType(Gamedata::ClubWarNodeType nodeType);

    const std::vector<Ref<Image>>& Pips() const { return _pips; }

private:
    SERIALIZED(Ref<Label>, _idLabel);
    SERIALIZED(Ref<Label>, _idLabelHome);
    SERIALIZED_OPTIONAL(Ref<Image>, _idPlate);
    SERIALIZED_OPTIONAL(Ref<Image>, _idPlateHome);
    SERIALIZED(Ref<Image>, _healthBarFill);
    SERIALIZED_OPTIONAL(Ref<Image>, _pip);
    SERIALIZED(int, _maxPips, DEFAULT_MAX_PIPS);
    SERIALIZED(Ref<Taviolo::UiColorPalette>, _colorPalette);
    SERIALIZED(Color, _unheldColor, Color::White());
    SERIALIZED(Ref<SceneObject>, _homeBaseRoot);
    SERIALIZED(Ref<SceneObject>, _normalNodeRoot);
    /// The template first; copies stay for later calls.
    std::vector<Ref<Image>> _pips;
};

}  // namespace Taviolo
