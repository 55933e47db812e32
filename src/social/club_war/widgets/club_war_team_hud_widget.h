#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/tessark.h"
#include "framework/widgets/tally_label.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Tessark {
class DispatchSystem;
class LocalizationManager;
class SingleAssetRegistry;
namespace UI {
class WidgetDependencyContainer;
}
}  // namespace Tessark

namespace Taviolo {

class ClubWarDomainController;
class GamedataDomainController;
class UiColorPalette;

/// The score card of one war club: its crest, name, colour, nodes held, score towards the win and points per
/// minute. A tap opens the club's hub.
class ClubWarTeamHudWidget final : public Component {
public:
    static constexpr float DEFAULT_TALLY_DURATION_S = 1.0f;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();

    /// The war club of that team; hidden when the team has none.
    void SetTeam(Gamedata::ClubWarTeam team);
    /// For the battle results, which know the club and its score without the war.
    void SetTeam(const Serverproto::ClubProfileSimple& club, Gamedata::ClubWarTeam team, uint64_t score);
    void SetScore(uint64_t score, bool setLabel);
    /// Counts the score up to the new one, with the gain beside it.
    void AnimateToScore(uint64_t newScore);

    const std::string& ClubId() const { return _clubId; }
    uint64_t CurrentScore() const { return _currentScore; }

private:
    void OnLateUpdate() override;
    void SetClubInfo(std::string_view name, uint64_t avatarId);
    void Clicked();

    Ref<DispatchSystem> _dispatch;
    Ref<GamedataDomainController> _gamedataDc;
    Ref<ClubWarDomainController> _clubWarDc;
    Ref<LocalizationManager> _locManager;
    Ref<SingleAssetRegistry> _clubAvatarRegistry;
    uint64_t _currentScore = 0;
    /// The bar follows a count of the score, up to the count's last value.
    bool _followingTally = false;
    std::string _clubId;

    SERIALIZED(Ref<Image>, _background);
    SERIALIZED(Ref<Label>, _clubNameLabel);
    SERIALIZED(Ref<RawImage>, _clubAvatarImage);
    SERIALIZED(Ref<Image>, _scoreFillImage);
    SERIALIZED(Ref<TallyLabelUnsigned>, _scoreLabel);
    SERIALIZED(Ref<TallyLabelUnsigned>, _scoreGainedLabel);
    SERIALIZED(Ref<Label>, _nodesLabel);
    SERIALIZED(Ref<Taviolo::UiColorPalette>, _uiColors);
    SERIALIZED(float, _tallyDuration, DEFAULT_TALLY_DURATION_S);
    SERIALIZED_OPTIONAL(Ref<Button>, _clickHandler);
    SERIALIZED(Ref<Label>, _pointRateLabel);
    SERIALIZED(Ref<SceneObject>, _pointRateBonusRoot);
    /// The line of bases held and points a minute. A battle's results carry neither, so there the line goes
    /// and the card closes up around the name and the score.
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _warStatsRow);
};

}  // namespace Taviolo
