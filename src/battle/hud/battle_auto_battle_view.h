#pragma once

#include <array>
#include <string>

#include "battle/model/battle_actions.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "framework/controls/label_button.h"
#include "framework/controls/toggle_ex.h"
#include "framework/views/view.h"

namespace Tessark {
class AccountPrefs;
}

namespace Taviolo {

class BattleBadConnectionWidget;
class BattleConfig;
class ChatPreviewIconWidget;
class PlayerDomainController;

/// The buttons in the corner of a battle (menu, auto battle, speed, club chat) and the signs beside them. It
/// only asks for auto battle and speed, and is told what has become of them.
class BattleAutoBattleView final : public AStandardView,
                                   public Handles<DBattleCatchupAction, DBattleCinematicAction> {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<LabelButton>, SpeedButton);
        SERIALIZED(Ref<CanvasGroup>, RoundContainer);
        SERIALIZED(Ref<Label>, RoundLabel);
        SERIALIZED(Ref<ToggleEx>, PlayToggle);
        SERIALIZED(Ref<Graphic>, AutoToggleGraphic);
        SERIALIZED(Color, AutoToggleOnColor);
        SERIALIZED(Ref<Button>, MenuButton);
        SERIALIZED(Ref<BattleBadConnectionWidget>, BadConnectionWidget);
        SERIALIZED(Ref<RectTransform>, ButtonContainer);
        SERIALIZED_OPTIONAL(Ref<SceneObject>, BattleCatchupIndicator);
        SERIALIZED(Ref<Taviolo::ChatPreviewIconWidget>, ChatPreviewIconWidget);
        SERIALIZED(Ref<CanvasGroup>, TurnLimitContainer);
        SERIALIZED(Ref<Label>, TurnLimitLabel);
        SERIALIZED(int32_t, TurnLimitWarningThreshold);
        SERIALIZED(Color, TurnLimitWarningColor);
    };

    void Initialize(const BattleConfig& battleConfig);

    void SetSpeed(AutoBattle::Speed autobattleSpeed);
    /// Switches auto battle off as a tap would.
    void SetDisabledState() { Fields().PlayToggle->SetToggleIsOn(false, true); }
    /// The first call that is not silent reveals the round.
    void SetCurrentRound(int roundNum, int numRounds, bool silent);
    void SetTurnsLeft(uint32_t turnsLeft);
    void ShowBadConnection(bool show);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;
    void ViewHidden() override;
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;

    void HandleDispatchAction(DBattleCatchupAction action) override;
    void HandleDispatchAction(DBattleCinematicAction action) override;

    void CreateTweens();
    /// Hides the group at `from`, to slide and fade back to where it is now.
    Ref<TweenSequence> CreateReveal(const Ref<CanvasGroup>& group, Vector2 from);
    void PlayToggled(bool isOn);
    void TintAutoToggle(bool isOn);

    Inject<AccountPrefs> _accountPrefs{this};
    Inject<PlayerDomainController> _playerDc{this};

    /// The speed button's text at each speed.
    std::array<std::string, AutoBattle::NUM_SPEEDS> _formattedText;
    Color _defaultAutoToggleColor;
    Ref<TweenSequence> _roundShowSequence;
    bool _roundShown = false;
    Ref<TweenSequence> _turnLimitShowSequence;
    bool _turnShown = false;
    Ref<Tween> _turnLimitUpdateSequence;
    Ref<Tween> _openingTweenSequence;
};

}  // namespace Taviolo
