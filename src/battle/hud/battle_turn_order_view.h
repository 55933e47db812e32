#pragma once

#include <vector>

#include "battle/model/battle_actions.h"
#include "engine/tween/tweens.h"
#include "engine/ui/linear_layout.h"
#include "framework/util/component_archetype_pool.h"
#include "framework/views/view.h"

namespace Tessark {
class SharedPrefs;
}

namespace Taviolo {

namespace BattleLib {
class ABattle;
}

class BattleTurnOrderUnitWidget;
class BattleUnitsController;
class GamedataDomainController;

struct DBattleTurnOrderWidgetAction {
    enum class Type { Clicked };
    Type ActionType{};
    Ref<BattleTurnOrderUnitWidget> Widget{};
};

/// The queue of turns as portraits, with a highlight under the unit whose turn it is, a fuse for the last
/// seconds of a timed turn, and the chosen target.
class BattleTurnOrderView final
    : public AStandardView,
      public Handles<DBattleUnitsControllerAction, DBattleTurnOrderWidgetAction,
                     DBattleTurnInfoProcessedAction, DBattleMsgAction<BattleUpdate::UnitTurnStarted>,
                     DBattleBusyAction, DBattleAbilityCastResultAction, DBattleSelectTargetAction,
                     DBattleCinematicAction> {
public:
    struct TurnFuse {
        void Initialize();
        /// `burnt` runs from 0 to 1.
        void Burn(float burnt) const;

        SERIALIZED(Ref<SceneObject>, Root);
        SERIALIZED(Ref<RectTransform>, FuseTransform);
        float FuseWidth = 0.0f;
    };

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<BattleTurnOrderUnitWidget>, UnitWidgetArchetype);
        SERIALIZED(Ref<BattleTurnOrderUnitWidget>, TargetUnit);
        SERIALIZED(int, MaxUnitsToShow, 10);
        /// An object of the 3D stage.
        SERIALIZED(Ref<SceneObject>, CurrentUnitHighlight);
        SERIALIZED(Color, FriendlyBorderColor);
        SERIALIZED(Color, EnemyBorderColor);
        SERIALIZED(Ref<Label>, NextLabel);
        SERIALIZED(Vector2, NextUnitsCollapsedPos, -385.0f, 14.0f);
        SERIALIZED(Vector2, NextUnitsExpandedPos, -16.0f, 14.0f);
        SERIALIZED(Ref<RectTransform>, NextUnitsRoot);
        SERIALIZED(Ref<RectTransform>, NextUnitsCollapsingRoot);
        SERIALIZED(std::vector<Ref<Graphic>>, HideWhileCollapsed);
        /// The column of portraits, and the backdrop under the next units, drawn for `MaxUnitsToShow`: a
        /// shorter queue shortens it by a portrait's step each, so that it ends under the last one shown.
        SERIALIZED_OPTIONAL(Ref<ColumnLayout>, NextUnitsColumn);
        SERIALIZED_OPTIONAL(Ref<RectTransform>, NextUnitsBackdrop);
        SERIALIZED(Ref<Button>, CollapseButton);
        SERIALIZED(Ref<Button>, CollapseButtonSmall);
        SERIALIZED(float, CollapseTweenDuration, 0.3f);
        SERIALIZED(TurnFuse, PlayerTurnFuse);
        SERIALIZED(TurnFuse, OpponentTurnFuse);
        SERIALIZED(float, TurnFuseActivateSecondsLeft, 10.0f);
        /// So that an opponent who acts at once does not flash a fuse.
        SERIALIZED(float, TurnFuseDelayShowDurationS, 0.5f);
        /// The part that never burns.
        SERIALIZED(float, TurnFuseMinFill, 0.01f);
        /// The fuse runs out this long before the engine ends the turn.
        SERIALIZED(float, TurnExpiredVisualFudgeFactorS, 0.5f);
    };

    static constexpr const char* COLLAPSED_PREF_KEY = "TURN_ORDER_COLLAPSED";

    void TickUpdate();
    void ToggleCollapsed();

private:
    using TurnInfos = std::vector<Message<BattleUpdate::UnitTurnInfo>>;

    /// A turn in the queue as it is shown: its place in `_turnInfos`, its unit and the widget that shows it.
    struct ShownTurn {
        size_t Index = 0;
        Ref<BattleUnit> Unit;
        Ref<BattleTurnOrderUnitWidget> Widget;
    };

    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;
    void ViewHidden() override;
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;

    void HandleDispatchAction(DBattleUnitsControllerAction action) override;
    void HandleDispatchAction(DBattleTurnOrderWidgetAction action) override;
    void HandleDispatchAction(DBattleTurnInfoProcessedAction action) override;
    void HandleDispatchAction(DBattleMsgAction<BattleUpdate::UnitTurnStarted> action) override;
    void HandleDispatchAction(DBattleBusyAction action) override;
    void HandleDispatchAction(DBattleAbilityCastResultAction action) override;
    void HandleDispatchAction(DBattleSelectTargetAction action) override;
    void HandleDispatchAction(DBattleCinematicAction action) override;

    void CreateTweens();
    Vector2 NextUnitsPosition(bool collapsed) const;
    void ShowCollapsedGraphics();
    /// Fits the backdrop of the next units to the portraits shown.
    void FitNextUnitsBackdrop(int shown);
    int NumUnitsToShow() const;
    void SetActiveUnitTurnInfo(bool skipCurrentTurnTween);
    bool IsQueuedAndAlive(uint32_t unitId) const;
    bool IsFriendly(const BattleUnit& unit) const;
    Color BorderColor(const BattleUnit& unit) const;
    std::string_view SkinnedIcon(const BattleUnit& unit) const;
    /// Loads the portrait of each unit in the queue, once, and has it painted and sent to the driver before
    /// the unit first comes into view, so that a portrait first shown in the middle of a fight neither
    /// paints, uploads nor allocates.
    void MakePortraitsReady();
    void ShowCurrentUnitHighlight(bool show);
    float BurntPart() const;
    /// Shows the fuse that is due, if any, and gives it.
    const TurnFuse* ActivateFuses();

    Inject<BattleUnitsController> _unitsController{this};
    Inject<BattleLib::ABattle> _battle{this};
    Inject<SharedPrefs> _sharedPrefs{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Ref<ComponentArchetypePool<BattleTurnOrderUnitWidget>> _unitWidgetPool;
    Ref<BattleUnit> _currentUnit;
    /// The backdrop's height as drawn, for `MaxUnitsToShow` portraits; below 0 until it is first fitted.
    float _nextUnitsBackdropHeight = -1.0f;
    bool _showCurrentUnitHighlight = false;
    TurnInfos _turnInfos;
    /// Empty but for its room: the queue before, while a new one is told from the same turn.
    TurnInfos _prevTurnInfos;
    /// Kept between frames for their room.
    std::vector<ShownTurn> _shownTurns;
    std::vector<Ref<BattleTurnOrderUnitWidget>> _cachedWidgetsToRemove;
    /// The portraits that were asked for, which the view keeps loaded.
    std::vector<std::string> _readiedPortraits;
    /// 0 for a turn without a time limit.
    float _turnExpireDuration = 0.0f;
    float _turnExpireTimer = 0.0f;
    bool _nextUnitsCollapsed = true;
    Ref<ValueTween> _nextUnitsCollapseTween;
    Ref<Tween> _highlightCurrentUnitTween;
    Ref<TweenSequence> _openingTweenSequence;
};

}  // namespace Taviolo
