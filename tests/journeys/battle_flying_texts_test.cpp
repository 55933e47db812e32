// The numbers and words that fly over a fight, as a player sees them at each shape of phone: each stands over
// its unit's bar and clear of the texts of other units.

#include "battle/hud/battle_flying_text.h"
#include "battle/hud/battle_health_bar.h"
#include "battle/stage/battle_unit.h"
#include "engine/core/strings.h"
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
/// What the buff icons of a bar lie under, and which a text may pass over as it rises.
constexpr std::string_view BUFF_ROW = "_iconParent";

struct Drawn {
    Rect Box;
    std::string Text;
    /// The flying text or the bar that draws it.
    const void* Owner = nullptr;
};

class FlyingTexts : public BattleJourney {
protected:
    void SetUp() override {
        StartBattle({.Waves = {{MUDLING, CINDERLING, THORNLING}}});
        ASSERT_TRUE(WaitForTurn());
    }

    static Rect GlyphsOnScreen(const Ref<TextGraphic>& text) {
        const Rect local = text->TextBounds();
        const Ref<RectTransform> rect = text->GetRectTransform();
        const Vector2 one = rect->LocalToScreen(local.Min());
        const Vector2 other = rect->LocalToScreen(local.Max());
        return Rect::FromMinMax({std::min(one.x, other.x), std::min(one.y, other.y)},
                                {std::max(one.x, other.x), std::max(one.y, other.y)});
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
                if (label->Alpha() > 0.5f && !Strings::Trim(label->Text()).empty()) {
                    texts.push_back({GlyphsOnScreen(label), label->Text(), flying.Get()});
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
                                    bar.Get()});
                }
            }
        }
        return bars;
    }

    static bool Overlap(const Rect& one, const Rect& other) {
        const Rect both = one.Intersection(other);
        return both.width > TOLERANCE && both.height > TOLERANCE;
    }

    /// Plays on for as long as the texts fly, and gives what overlapped in any frame: a text and a bar, or
    /// the texts of two items.
    std::set<std::string> WatchTheTexts(const std::string& shape) {
        std::set<std::string> overlaps;
        for (float waitedS = 0.0f; waitedS < WATCH_S; waitedS += FRAME_S) {
            Step();
            const std::vector<Drawn> texts = Texts();
            const std::vector<Drawn> bars = Bars();
            for (size_t one = 0; one < texts.size(); ++one) {
                for (const Drawn& bar : bars) {
                    if (Overlap(texts[one].Box, bar.Box)) {
                        overlaps.insert(Format("{0}: \"{1}\" over {2}", shape, texts[one].Text, bar.Text));
                    }
                }
                for (size_t other = one + 1; other < texts.size(); ++other) {
                    if (texts[one].Owner != texts[other].Owner && Overlap(texts[one].Box, texts[other].Box)) {
                        overlaps.insert(
                            Format("{0}: \"{1}\" over \"{2}\"", shape, texts[one].Text, texts[other].Text));
                    }
                }
            }
        }
        return overlaps;
    }
};

// A hit of every kind, each on another unit, side by side: a crit, a strong and a weak hit on the enemies, a
// heal and a plain hit on the player's units.
TEST_F(FlyingTexts, HitsOnNeighboursStandOverTheirBarsAndApartAtEveryShape) {
    std::set<std::string> overlaps;
    AtEveryShape(
        [&](const std::string& shape) {
            Wait(0.3f);
            const std::vector<Ref<BattleUnit>> enemies = Enemies();
            const std::vector<Ref<BattleUnit>> allies = Allies();
            ASSERT_EQ(enemies.size(), 3u);
            Dispatch(DBattleDamageAction{enemies[0], 1200, true});
            Dispatch(DBattleDamageAction{enemies[1], 167, false, BattleUpdate::Damage::Strong});
            Dispatch(DBattleDamageAction{enemies[2], 98, false, BattleUpdate::Damage::Weak});
            Dispatch(DBattleDamageAction{allies[0], -250});
            Dispatch(DBattleDamageAction{allies[1], 2480});
            Wait(0.25f);
            Screenshot("flying-texts-neighbours_" + shape);
            overlaps.merge(WatchTheTexts(shape));
        },
        WINDOW_HEIGHT);
    EXPECT_THAT(overlaps, testing::IsEmpty());
}

}  // namespace
}  // namespace Taviolo
