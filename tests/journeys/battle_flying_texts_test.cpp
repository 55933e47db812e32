// The numbers and words that fly over a fight, as a player sees them at each shape of phone: each stands over
// its unit's bar, never across it, and no two of them overlap, however many hits land together, but while a
// crit's number punches past its size as it pops in. As a text rises it may pass over the bar of a unit that
// stands behind its own: it is drawn above the bars.

#include "battle/hud/battle_flying_text.h"
#include "battle/hud/battle_flying_text_view.h"
#include "battle/hud/battle_health_bar.h"
#include "battle/model/battle_bar_actions.h"
#include "battle/stage/battle_unit.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_graphic.h"
#include "support/battle_journey.h"

namespace Taviolo {
namespace {

/// The height of the window in which the texts were seen to overlap.
constexpr int WINDOW_HEIGHT = 900;
/// Pixels by which two boxes may touch.
constexpr float TOLERANCE = 1.0f;
/// Longer than the longest text lasts: a crit's 1.9 seconds.
constexpr float WATCH_S = 2.2f;
constexpr float SETTLE_S = 0.3f;
/// How long a crit's number punches past its size before it settles, over whatever lies near.
constexpr float CRIT_PUNCH_S = 0.2f;
/// What the buff icons of a bar lie under, and which a text may pass over as it rises.
constexpr std::string_view BUFF_ROW = "_iconParent";

struct Drawn {
    Rect Box;
    std::string Text;
    /// The flying text or the bar that draws it.
    const void* Item = nullptr;
    const BattleUnit* Unit = nullptr;
    bool IsPunching = false;
};

class FlyingTexts : public BattleJourney {
protected:
    void SetUp() override {
        StartBattle({.Waves = {{MUDLING, CINDERLING, THORNLING}}});
        ASSERT_TRUE(WaitForTurn());
    }

    /// Shows the hit, or the word, and remembers whose the new text is.
    template <class Action>
    void Show(const Ref<BattleUnit>& unit, Action action) {
        Dispatch(action);
        // Each text that starts is drawn after the others.
        const auto texts = FindAll<BattleFlyingText>("BattleFlyingTextView");
        ASSERT_FALSE(texts.empty());
        _unitOf[texts.back().Get()] = unit.Get();
        if constexpr (std::is_same_v<Action, DBattleDamageAction>) {
            if (action.IsCrit) {
                _punchesUntilS[texts.back().Get()] = Time::NowS() + CRIT_PUNCH_S;
            }
        }
    }

    static Rect GlyphsOnScreen(const Ref<TextGraphic>& text) {
        const Rect local = text->TextBounds();
        const Ref<RectTransform> rect = text->GetRectTransform();
        const Vector2 one = rect->LocalToScreen(local.Min());
        const Vector2 other = rect->LocalToScreen(local.Max());
        return Rect::FromMinMax(Min(one, other), Max(one, other));
    }

    /// The glyphs of every flying text that shows.
    std::vector<Drawn> Texts() const {
        std::vector<Drawn> texts;
        for (const Ref<BattleFlyingText>& flying : FindAll<BattleFlyingText>("BattleFlyingTextView")) {
            if (flying->GetComponent<CanvasGroup>()->Alpha() == 0.0f) {
                continue;
            }
            for (const Ref<TextGraphic>& label :
                 flying->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
                const float shown = label->Alpha() * CanvasGroup::EffectOn(*label->GetTransform()).alpha;
                if (shown > 0.5f && !Strings::Trim(label->Text()).empty()) {
                    texts.push_back({GlyphsOnScreen(label), label->Text(), flying.Get(),
                                     Lists::ValueOr(_unitOf, flying.Get(), nullptr),
                                     Time::NowS() < Lists::ValueOr(_punchesUntilS, flying.Get(), 0.0f)});
                }
            }
        }
        return texts;
    }

    /// What each bar that shows draws of itself: its plate, its gauges and its icon of affinity, but not the
    /// buff icons that stand over it.
    std::vector<Drawn> Bars() const {
        std::vector<Drawn> bars;
        for (const Ref<BattleHealthBar>& bar : FindAll<BattleHealthBar>("BattleHealthBarsView")) {
            if (bar->GetComponent<CanvasGroup>()->Alpha() == 0.0f) {
                continue;
            }
            const Ref<Transform> buffs = bar->GetTransform()->FindDescendant(BUFF_ROW);
            for (const Ref<Graphic>& part : bar->GetSceneObject()->GetComponentsInChildren<Graphic>()) {
                if (part->Alpha() > 0.0f && !(buffs && part->GetTransform()->IsChildOf(*buffs))) {
                    bars.push_back({OnScreen(part), Format("the bar of unit {0}", bar->GetBattleUnit()->Id()),
                                    bar.Get(), bar->GetBattleUnit().Get()});
                }
            }
        }
        return bars;
    }

    static bool Overlap(const Rect& one, const Rect& other) {
        const Rect both = one.Intersection(other);
        return both.width > TOLERANCE && both.height > TOLERANCE;
    }

    /// Plays on for as long as the texts fly, and gives what overlapped in any frame: a text and its unit's
    /// bar, or the texts of two items.
    std::set<std::string> WatchTheTexts(const std::string& shape) {
        std::set<std::string> overlaps;
        for (float waitedS = 0.0f; waitedS < WATCH_S; waitedS += FRAME_S) {
            Step();
            const std::vector<Drawn> texts = Texts();
            const std::vector<Drawn> bars = Bars();
            for (size_t one = 0; one < texts.size(); ++one) {
                for (const Drawn& bar : bars) {
                    if (bar.Unit == texts[one].Unit && Overlap(texts[one].Box, bar.Box)) {
                        overlaps.insert(Format("{0}: \"{1}\" over {2}", shape, texts[one].Text, bar.Text));
                    }
                }
                for (size_t other = one + 1; other < texts.size(); ++other) {
                    if (texts[one].Item != texts[other].Item && !texts[one].IsPunching &&
                        !texts[other].IsPunching && Overlap(texts[one].Box, texts[other].Box)) {
                        overlaps.insert(
                            Format("{0}: \"{1}\" over \"{2}\"", shape, texts[one].Text, texts[other].Text));
                    }
                }
            }
        }
        _unitOf.clear();
        _punchesUntilS.clear();
        return overlaps;
    }

    std::map<const void*, const BattleUnit*> _unitOf;
    std::map<const void*, float> _punchesUntilS;
};

// A hit of every kind, each on another unit, side by side: a crit, a strong and a weak hit on the enemies, a
// heal and a plain hit on the player's units.
TEST_F(FlyingTexts, HitsOnNeighboursStandOverTheirBarsAndApartAtEveryShape) {
    std::set<std::string> overlaps;
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SETTLE_S);
            const std::vector<Ref<BattleUnit>> enemies = Enemies();
            const std::vector<Ref<BattleUnit>> allies = Allies();
            ASSERT_EQ(enemies.size(), 3u);
            Show(enemies[0], DBattleDamageAction{enemies[0], 1200, true});
            Show(enemies[1], DBattleDamageAction{enemies[1], 167, false, BattleUpdate::Damage::Strong});
            Show(enemies[2], DBattleDamageAction{enemies[2], 98, false, BattleUpdate::Damage::Weak});
            Show(allies[0], DBattleDamageAction{allies[0], -250});
            Show(allies[1], DBattleDamageAction{allies[1], 2480});
            Wait(0.25f);
            Screenshot("flying-texts-neighbours_" + shape);
            overlaps.merge(WatchTheTexts(shape));
        },
        WINDOW_HEIGHT);
    EXPECT_THAT(overlaps, testing::IsEmpty());
}

// Three hits on one unit at once, as an ability that strikes three times deals them, and a heal soon after,
// while its neighbours are hit; then, on its turn, the word that says it is stunned, which stays put, and a
// hit on it while the word shows.
TEST_F(FlyingTexts, SeveralHitsOnOneUnitStackUpAndReadApartAtEveryShape) {
    std::set<std::string> overlaps;
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(SETTLE_S);
            const std::vector<Ref<BattleUnit>> enemies = Enemies();
            ASSERT_EQ(enemies.size(), 3u);
            const Ref<BattleUnit> struck = enemies[1];
            Show(struck, DBattleDamageAction{struck, 1200, true});
            Show(struck, DBattleDamageAction{struck, 167, false, BattleUpdate::Damage::Strong});
            Show(struck, DBattleDamageAction{struck, 98});
            Show(enemies[0], DBattleDamageAction{enemies[0], 2480, false, BattleUpdate::Damage::Weak});
            Show(enemies[2], DBattleDamageAction{enemies[2], 315});
            Wait(SETTLE_S);
            Show(struck, DBattleDamageAction{struck, -250});
            Screenshot("flying-texts-stacked_" + shape);
            overlaps.merge(WatchTheTexts(shape));

            Show(struck, DBattleFlyingTextAction{struck, Localize("BATTLE_UNIT_STUNNED_ALERT"),
                                                 FlyingTextType::Alert, FlyingTextAnimType::Text});
            Wait(SETTLE_S);
            Show(struck, DBattleDamageAction{struck, 315, true});
            Wait(SETTLE_S);
            Screenshot("flying-texts-stunned_" + shape);
            overlaps.merge(WatchTheTexts(shape));
        },
        WINDOW_HEIGHT);
    EXPECT_THAT(overlaps, testing::IsEmpty());
}

// A wave that ends while texts fly clears them, and the next wave's first heal on a unit shows its own
// number, as the first wave's did, and not the longest that a copy was made ready for.
TEST_F(FlyingTexts, AfterAWavesEndAHealShowsItsOwnNumber) {
    const Ref<BattleUnit> healed = Allies().front();
    // Every copy flies at the wave's end.
    for (int hit = 0; hit < BattleFlyingTextView::INITIAL_FLYING_TEXT_POOL_SIZE; ++hit) {
        Dispatch(DBattleDamageAction{healed, -20});
    }
    Wait(SETTLE_S);
    for (const DBattleCinematicAction::Type type :
         {DBattleCinematicAction::Type::Started, DBattleCinematicAction::Type::Ended}) {
        Dispatch(DBattleCinematicAction{type, CinematicType::EncounterEnded, true});
    }
    Dispatch(DBattleDamageAction{healed, -20});
    Dispatch(DBattleDamageAction{Enemies().front(), 145});
    Wait(SETTLE_S);
    EXPECT_THAT(Lists::Transform(FlyingTexts::Texts(), [](const Drawn& drawn) { return drawn.Text; }),
                testing::UnorderedElementsAre("20", "145"));
}

}  // namespace
}  // namespace Taviolo
