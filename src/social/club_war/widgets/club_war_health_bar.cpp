#include "social/club_war/widgets/club_war_health_bar.h"

#include <algorithm>

#include "app/kit/widgets/ui_color_palette.h"
#include "engine/scene/scene_object.h"

namespace Taviolo {

REGISTER_TYPE(ClubWarHealthBar);

void ClubWarHealthBar::SetIdLabel(const std::string& text) {
    _idLabel->SetText(text);
    _idLabelHome->SetText(text);
}

void ClubWarHealthBar::SetTeamColor(Gamedata::ClubWarTeam team) {
    const Color color = _colorPalette->GetColorForClubWarTeam(team);
    _healthBarFill->SetColor(color);
    // The palette has the clear colour for a node that no club holds, in which its name could not be read.
    const Color name = color.a > 0.0f ? color : _unheldColor;
    _idLabel->SetColor(name);
    _idLabelHome->SetColor(name);
}

void ClubWarHealthBar::SetDefenderCounts(uint64_t numDefeated, uint64_t totalDefenders) {
    // More defeated than there are would wrap below zero: the bar is then empty.
    const uint64_t standing = totalDefenders - std::min(numDefeated, totalDefenders);
    _healthBarFill->SetFillAmount(
        totalDefenders == 0 ? 0.0f : static_cast<float>(standing) / static_cast<float>(totalDefenders));
    SetPipCount(totalDefenders);
}

void ClubWarHealthBar::SetPipCount(uint64_t count) {
    if (!_pip) {
        return;
    }
    const auto maxPips = static_cast<uint64_t>(std::max(_maxPips, 0));
    const auto shown = static_cast<size_t>(std::min(maxPips, count));
    if (_pips.empty()) {
        _pips.push_back(_pip);
    }
    while (_pips.size() < shown) {
        _pips.push_back(Clone(_pip, _pip->GetTransform()->Parent()));
    }
    for (size_t index = 0; index < _pips.size(); ++index) {
        _pips[index]->GetSceneObject()->SetActive(index < shown);
    }
}

void ClubWarHealthBar::SetNodeType(Gamedata::ClubWarNodeType nodeType) {
    const bool isHomeBase = nodeType == Gamedata::ClubWarNodeType::HomeBase;
    _homeBaseRoot->SetActive(isHomeBase);
    _normalNodeRoot->SetActive(!isHomeBase);
}

}  // namespace Taviolo
