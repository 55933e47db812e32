#pragma once

#include <deque>
#include <string>

#include "battle/model/battle_actions.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/logging/log.h"
#include "framework/views/view_actions.h"
#include "gamedata/tables.h"

namespace Engine {
class RectTransform;
}

namespace Tessark {
class AJobExecutor;
class DispatchSystem;
class InputSystem;
class LocalizationManager;
namespace UI {
class ViewController;
}
}  // namespace Tessark

namespace Taviolo {

class BattleAutoBattleController;
class BattleFullscreenInputHandler;
class BattleUnitsController;
class BattleViewController;
class GamedataDomainController;
class SeekerView;
class TutorialMessageBubbleView;
class TutorialPointAtView;
struct DBattleFullscreenInputAction;
struct DTutorialMessageBubbleViewAction;

/// Shows the hints that a battle's script raises, one at a time: a speech bubble, or a pointer at a widget or
/// a unit. A hint may pause the battle until the player has followed it. None shows once auto battle has been
/// on, nor once the battle has ended.
class BattleMessageController final
    : public Object,
      public Loggable<LogCategory::Battle>,
      public Handles<DBattleMsgAction<BattleUpdate::BattleMessage>, DViewShownAction, DViewHiddenAction,
                     DTutorialMessageBubbleViewAction, DBattleUnitsControllerAction,
                     DBattleFullscreenInputAction, DViewReleasedAction, DBattleEndedAction> {
public:
    static constexpr float TIMESCALE_RAMP_DOWN_DURATION_S = 2.0f;

    void Initialize(Action finished);
    void TickUpdate();
    void Shutdown();

    bool IsMessageShowing() const { return _isMessageShowing; }
    bool IsShutdown() const { return _isShutdown; }

private:
    void HandleDispatchAction(DBattleMsgAction<BattleUpdate::BattleMessage> action) override;
    void HandleDispatchAction(DViewShownAction action) override;
    void HandleDispatchAction(DViewHiddenAction action) override;
    void HandleDispatchAction(DTutorialMessageBubbleViewAction action) override;
    void HandleDispatchAction(DBattleUnitsControllerAction action) override;
    void HandleDispatchAction(DBattleFullscreenInputAction action) override;
    void HandleDispatchAction(DViewReleasedAction action) override;
    void HandleDispatchAction(DBattleEndedAction action) override;
    /// Taps go past a message's target while any view that overrides its input shows.
    void UpdateInputBypass();

    template <class View>
    void AddViewJob(AJobExecutor& jobs, Ref<View> BattleMessageController::* field);

    void TryShowNextMessage();
    void ShowMessage(const BattleUpdate::BattleMessage& message);
    // These tell whether anything could be shown.
    bool Show(const Gamedata::BattleMessage& definition, uint32_t unitId);
    bool ShowPointAt(const Gamedata::BattleMessage& definition, std::string_view pointAtId);
    bool ShowPointAtUnit(const Gamedata::BattleMessage& definition, uint32_t unitId);
    void ShowBodyText(const Gamedata::BattleMessage& definition);
    /// Where each unit stands on the screen, from its feet to its bar: a hint's text leaves them in sight.
    std::vector<Rect> UnitsOnScreen() const;
    void ShowSeeker(const Gamedata::SeekerPointAt& seeker);
    void ContinueOnTap(const Ref<RectTransform>& tapObject);
    bool IsOnFollowedUnit(Vector2 position) const;
    void HideMessage();
    Vector3 FollowedUnitScreenPoint() const;

    void PauseBattle(bool smooth);
    void ResumeBattle();

    Inject<DispatchSystem> _dispatch{this};
    Inject<ViewController> _viewController{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<LocalizationManager> _locManager{this};
    Inject<BattleViewController> _battleViewController{this};
    Inject<InputSystem> _inputSystem{this};
    Inject<BattleUnitsController> _unitsController{this};
    Inject<BattleAutoBattleController> _autoBattleController{this};

    bool _isShutdown = false;
    /// No hint shows over the battle's end, nor after it.
    bool _battleHasEnded = false;
    // Each stays null if its template cannot be had.
    Ref<TutorialMessageBubbleView> _messageBubbleView;
    Ref<TutorialPointAtView> _pointAtView;
    Ref<SeekerView> _seekerView;
    std::deque<Message<BattleUpdate::BattleMessage>> _pendingMessages;
    uint32_t _pauseRequestId = 0;
    Ref<Tween> _pauseTween;
    bool _isMessageShowing = false;
    /// The first pending message points at what is not in sight yet.
    bool _waitsForTarget = false;
    Ref<BattleUnit> _followUnit;
    /// A tap on the followed unit dismisses the message.
    bool _tapFollowUnit = false;
    /// The stage while it takes only the taps on the followed unit.
    Weak<BattleFullscreenInputHandler> _confinedStage;
};

}  // namespace Taviolo
