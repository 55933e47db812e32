/*
 * Checks how a badge shows its count and when its controller recounts it. The test controller
 * takes the count from the badge's context and tallies its recounts, so a test can tell a badge
 * that was passed over from one that was recounted to the same value. The badge's private fields
 * are set through reflection before it is registered.
 */
#include "framework/badges/badging_controller.h"

#include <gtest/gtest.h>

#include "engine/core/reflection.h"
#include "engine/render/art/art.h"
#include "engine/render/sprite.h"
#include "engine/scene/runtime.h"
#include "engine/ui/image.h"
#include "framework/badges/badge.h"

namespace Tessark {
namespace {

/// A badge's count is its content id.
class CountingController final : public ABadgingController {
public:
    void UpdateBadgeCount(const Ref<Badge>& badge) override {
        ++Recounts;
        badge->SetCount(static_cast<int>(badge->ContextContentId()));
    }

    // Tests read this with std::exchange, which sets it back to 0 so that each check covers only
    // the calls since the last one.
    int Recounts = 0;
};

class Badges : public testing::Test {
protected:
    // Declared before the badge, because scene objects need a running runtime.
    Runtime _runtime;
    Ref<Badge> _badge = SceneObject::Create("Badge")->AddComponent<Badge>();
};

TEST_F(Badges, TheCountChoosesTheSprite) {
    const std::vector sprites{Art::SpriteOf("panel fill=#f00"), Art::SpriteOf("panel fill=#0f0")};
    *FindField(*_badge, "_badgeSprites")->value.As<std::vector<Ref<Sprite>>>() = sprites;
    const Ref<Image> image = _badge->GetComponent<Image>();

    // Sprites go by count from 1, and counts beyond the list keep the last sprite: with two
    // sprites, 1 gives index 0, and both 2 and 7 give index 1.
    for (const auto [count, sprite] : {std::pair{1, 0}, {2, 1}, {7, 1}}) {
        _badge->SetCount(count);
        EXPECT_TRUE(image->IsEnabled());
        EXPECT_EQ(image->GetSprite(), sprites[sprite]);
    }
    // A negative count is stored as 0, which hides the image.
    _badge->SetCount(-3);
    EXPECT_FALSE(image->IsEnabled());
    EXPECT_EQ(_badge->Count(), 0);
}

TEST_F(Badges, ABadgeIsRecountedForItsOwnSourcesAndContextWhileItLives) {
    ASSERT_TRUE(FindField(*_badge, "_source")->value.Parse("Inbox|SocialGiftRecieved"));
    const auto controller = New<CountingController>();
    // The null entry is skipped. The badge given twice and the context change after it make three
    // recounts in all.
    controller->RegisterBadges({_badge, nullptr, _badge});
    _badge->SetContextContentId(4);
    EXPECT_EQ(_badge->Count(), 4);
    EXPECT_EQ(std::exchange(controller->Recounts, 0), 3);

    // Of these three calls only the last recounts the badge: News is not among its sources, the
    // second belongs to another source set, and the third shares one flag with it. The single
    // recount also shows that the badge is held once despite its double registration.
    controller->UpdateAllBadgeCounts(BadgingSource::News);
    controller->UpdateAllBadgeCounts(BadgingSource2::All);
    controller->UpdateAllBadgeCounts(BadgingSource::News | BadgingSource::SocialGiftRecieved);
    EXPECT_EQ(std::exchange(controller->Recounts, 0), 1);

    // The controller was never told to unregister the badge, so it has to notice by itself that
    // the badge is gone.
    _badge->GetSceneObject()->DestroyNow();
    controller->UpdateAllBadges();
    EXPECT_EQ(controller->Recounts, 0);
}

// A list's hidden row is held out of the counting at no count, also through its context's changes and the
// recounts of all, and is counted again at once when it shows; unregistered, it is held out no more.
TEST_F(Badges, ABadgeHeldOutCountsNothingTillLetBackIn) {
    ASSERT_TRUE(FindField(*_badge, "_source")->value.Parse("Inbox"));
    const auto controller = New<CountingController>();
    const Ref<Badge> unregistered = SceneObject::Create("Other")->AddComponent<Badge>();
    controller->HoldOut(unregistered, true);
    EXPECT_FALSE(controller->IsRegistered(unregistered)) << "only a registered badge is held out";

    controller->RegisterBadge(_badge);
    _badge->SetContextContentId(5);
    controller->HoldOut(_badge, true);
    EXPECT_EQ(_badge->Count(), 0);
    EXPECT_FALSE(controller->IsRegistered(_badge));
    // Clears the recounts of the registration and the first context, so that the zero below speaks
    // only for the time held out.
    controller->Recounts = 0;
    _badge->SetContextContentId(6);
    controller->UpdateAllBadges();
    controller->UpdateAllBadgeCounts(BadgingSource::Inbox);
    EXPECT_EQ(controller->Recounts, 0);
    EXPECT_EQ(_badge->Count(), 0);

    controller->HoldOut(_badge, false);
    EXPECT_EQ(_badge->Count(), 6) << "counted at once for the context that it took meanwhile";
    EXPECT_TRUE(controller->IsRegistered(_badge));

    controller->HoldOut(_badge, true);
    controller->UnregisterBadge(_badge);
    // Without the unregistering in between, the badge would still be held out here. The context id
    // stays with the badge, so registering counts it at 6 again.
    controller->RegisterBadge(_badge);
    EXPECT_TRUE(controller->IsRegistered(_badge));
    EXPECT_EQ(_badge->Count(), 6);
}

}  // namespace
}  // namespace Tessark
