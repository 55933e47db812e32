#include "battle/hud/battle_flying_text_view.h"

#include "battle/hud/battle_flying_text.h"
#include "battle/stage/battle_unit.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_painter.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

REGISTER_VIEW(BattleFlyingTextView);
REGISTER_TYPE(BattleFlyingTextStacking);

namespace {

/// Pixels that a text keeps between itself and a newer one under it.
constexpr float STACK_GAP_PX = 2.0f;

bool StandApart(const Rect& upper, const Rect& lower) {
    return upper.x >= lower.XMax() || lower.x >= upper.XMax() || upper.y >= lower.YMax() + STACK_GAP_PX ||
           lower.y >= upper.YMax();
}

}  // namespace

void BattleFlyingTextView::TickUpdate() {
    for (int index = _flyingTextPool->NumActive() - 1; index >= 0; --index) {
        const Ref<BattleFlyingText> text = _flyingTextPool->GetActiveItem(index);
        text->TickUpdate();
        if (text->FinishedAnimating()) {
            _flyingTextPool->Despawn(text);
        }
    }
}

void BattleFlyingTextView::MakeRoomForNewerTexts() {
    // Hits that land together, several on one unit or on neighbours, all start where their bars are, and a
    // text that does not drift stays where the next one starts. So no newer text is drawn over an older one:
    // the older rises clear of it, the newest first, and the stack reads from the latest hit up.
    const int count = _flyingTextPool->NumActive();
    for (int older = count - 2; older >= 0; --older) {
        const Ref<BattleFlyingText> text = _flyingTextPool->GetActiveItem(older);
        // Each lift clears one newer text for good, unless the top of the screen holds it back.
        for (int lifts = older + 1; lifts < count; ++lifts) {
            const std::optional<Rect> box = text->SettledBox();
            float rise = 0.0f;
            for (int newer = older + 1; box && newer < count && rise == 0.0f; ++newer) {
                const std::optional<Rect> under = _flyingTextPool->GetActiveItem(newer)->SettledBox();
                if (under && !StandApart(*box, *under)) {
                    rise = under->YMax() + STACK_GAP_PX - box->y;
                }
            }
            if (rise <= 0.0f || text->Lift(rise) <= 0.0f) {
                break;
            }
        }
    }
}

void BattleFlyingTextView::Clear() {
    std::ranges::for_each(_flyingTextPool->ActiveItems(), &BattleFlyingText::Shutdown);
    _flyingTextPool->DespawnAllActiveItems();
}

void BattleFlyingTextView::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) {
        Clear();
    }
}

void BattleFlyingTextView::ViewAssetLoaded() {
    _dispatchSystem->Register(this);
    EngineUtil::SetActive(Fields().FlyingTextArchetype, false);
    _flyingTextPool = New<ComponentArchetypePool<BattleFlyingText>>(&Scope(), Fields().FlyingTextArchetype,
                                                                    INITIAL_FLYING_TEXT_POOL_SIZE);
    _localizedCrit = _lm->Localize("BATTLE_CRIT");
    _localizedStrong = _lm->Localize("BATTLE_DAMAGE_STRONG");
    _localizedWeak = _lm->Localize("BATTLE_DAMAGE_WEAK");
    ReadDamageNumbersSetting();
    MakeTextsReady();
    GetSceneObject()->GetOrAddComponent<BattleFlyingTextStacking>()->SetView(this);
}

/// Every copy is taken out and made ready, and all go back before the fight draws a frame. The canvas is
/// given room for all of them showing their longest texts at once, each in batches of its own (as where they
/// overlap), so that the first time a fight stacks more of them than before draws without allocating.
void BattleFlyingTextView::MakeTextsReady() {
    const std::array headers{_localizedCrit, _localizedStrong, _localizedWeak};
    const std::array words{
        BattleFlyingText::Word{_lm->Localize("BATTLE_UNIT_STUNNED_ALERT"), FlyingTextType::Alert}};
    DrawRoom copies;
    for (int copy = 0; copy < INITIAL_FLYING_TEXT_POOL_SIZE; ++copy) {
        copies += _flyingTextPool->Spawn()->MakeReady(headers, words);
    }
    _flyingTextPool->DespawnAllActiveItems();
    if (const Ref<Canvas>& canvas = Fields().MainCanvas) {
        canvas->Reserve(RoomToPaint(*canvas->GetComponent<RectTransform>()) + copies);
    }
}

void BattleFlyingTextView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    _flyingTextPool->Destroy();
}

void BattleFlyingTextView::HandleDispatchAction(DBattleDamageAction action) {
    if (!_enabled || !action.TargetUnit) {
        return;
    }
    struct Style {
        std::string_view Header = BattleFlyingText::EMPTY_HEADER;
        FlyingTextAnimType Motion = FlyingTextAnimType::Damage;
        FlyingTextType Look = FlyingTextType::Default;
    } style;
    if (action.IsCrit) {
        style = {_localizedCrit, FlyingTextAnimType::CritDamage, FlyingTextType::Crit};
    } else if (action.Strength == BattleUpdate::Damage::Weak) {
        style = {_localizedWeak, FlyingTextAnimType::WeakDamage, FlyingTextType::WeakDmg};
    } else if (action.Strength == BattleUpdate::Damage::Strong) {
        style = {_localizedStrong, FlyingTextAnimType::StrongDamage, FlyingTextType::StrongDmg};
    }

    if (_showDamageNumbers && action.Amount != 0) {
        SpawnFlyingText()->InitWithDamage(action.Amount, style.Header, *action.TargetUnit, style.Motion);
    } else if (action.Amount > 0 && style.Header != BattleFlyingText::EMPTY_HEADER) {
        SpawnFlyingText()->InitWithText(style.Header, action.TargetUnit, style.Motion, style.Look);
    }
}

void BattleFlyingTextView::HandleDispatchAction(DBattleFlyingTextAction action) {
    if (!_enabled) {
        return;
    }
    const Ref<BattleFlyingText> text = SpawnFlyingText();
    if (action.TargetUnit) {
        text->InitWithText(action.Text, action.TargetUnit, action.AnimType, action.TextType);
    } else {
        text->InitWithTextAndWorldPosition(action.Text, action.TargetPos, action.AnimType, action.TextType);
    }
}

void BattleFlyingTextView::HandleDispatchAction(DBattleDamageNumbersSettingChangedAction) {
    ReadDamageNumbersSetting();
}

Ref<BattleFlyingText> BattleFlyingTextView::SpawnFlyingText() {
    if (_flyingTextPool->NumInactive() == 0) {
        _flyingTextPool->DespawnAtIndex(0);
    }
    return _flyingTextPool->Spawn();
}

void BattleFlyingTextStacking::OnLateUpdate() {
    if (const Ref<BattleFlyingTextView> view = _view) {
        view->MakeRoomForNewerTexts();
    }
}

void BattleFlyingTextView::ReadDamageNumbersSetting() {
    _showDamageNumbers = _sharedPrefs->GetBool(DBattleDamageNumbersSettingChangedAction::PREF_KEY, true);
}

}  // namespace Taviolo
