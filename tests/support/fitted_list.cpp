/*
 * Checks that a popup's window has grown or shrunk to suit the rows of its list, and fills the
 * world's friends list so that such a list has rows to show. The check compares the laid-out
 * length of all rows with the list's visible height, then picks one of three expectations by
 * whether the window stands at its most, at its least or between. The friends helper only edits
 * the sandbox's record.
 */
#include "support/fitted_list.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/viewport_fit.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "sandbox/core/world.h"
#include "sandbox/social/rivals.h"

namespace Taviolo {
namespace {

/// Of a length laid out, in UI units: what rounding leaves.
constexpr float SLACK = 1.0f;

}  // namespace

void ExpectFitsItsRows(const Ref<WrappedScrollRect>& list, std::string_view where) {
    ASSERT_TRUE(list) << where;
    const Ref<ViewportFit> fit = list->GetSceneObject()->GetComponentInParent<ViewportFit>();
    ASSERT_TRUE(fit) << where << ": the list's popup is not as tall as what it holds";
    const auto body = Cast<RectTransform>(fit->GetTransform());
    const float whole = list->WholeContentLength(Axis::Vertical);
    const float shown = list->GetRectTransform()->Height();
    ASSERT_GE(whole, 0.0f) << where;
    // A negative most never counts as reached, so such a window is judged as at its least or as
    // between.
    const bool isAtMost = fit->Most() >= 0.0f && body->Height() >= fit->Most() - SLACK;
    const bool isAtLeast = body->Height() <= fit->Least() + SLACK;
    // The most is tested first: a window whose least and most coincide may have rows running past
    // it, and is not blamed for cutting them.
    if (isAtMost) {
        EXPECT_GE(whole, shown - SLACK) << where << ": a window at its most leaves room below its rows";
        EXPECT_GE(list->DataCount(), 1) << where;
    } else if (isAtLeast) {
        EXPECT_GE(shown, whole - SLACK) << where << ": a window at its least cuts its rows";
    } else {
        EXPECT_NEAR(shown, whole, SLACK)
            << where << ": " << list->DataCount() << " rows in a list of " << shown;
    }
    // The bounds are those of the body's parent, so that whatever the window adds around the body
    // must be on the screen too.
    const Ref<Transform> window = body->Parent();
    ASSERT_TRUE(window) << where;
    const Rect bounds = Cast<RectTransform>(window)->ScreenBounds();
    const Vector2 screen = Screen::Size();
    EXPECT_GE(bounds.y, -SLACK) << where << ": the window stands past the screen's bottom";
    EXPECT_LE(bounds.YMax(), screen.y + SLACK) << where << ": the window stands past the screen's top";
    EXPECT_GE(bounds.x, -SLACK) << where;
    EXPECT_LE(bounds.XMax(), screen.x + SLACK) << where;
}

std::string BefriendRivals(Sandbox::World& world, int friends) {
    auto& list = world.Record<serverproto::FriendsListResponse>("friends");
    // Only an answered request makes a friend: the requests either way are no recipients of a gift.
    const auto befriended = [&list] {
        return std::ranges::count_if(list.friends(), [](const serverproto::Friend& entry) {
            return entry.status() == serverproto::FRIEND_STATUS_FRIEND;
        });
    };
    for (size_t rival = 0; rival < Sandbox::RIVAL_COUNT && befriended() < friends; ++rival) {
        const serverproto::PlayerProfileSimple profile = Sandbox::Rival(world, rival);
        // A rival already listed in any state is neither added twice nor made a friend, so the
        // count may end below `friends`. With one friend already and `friends` at 3, two unlisted
        // rivals are added.
        const bool isListed = std::ranges::any_of(list.friends(), [&](const serverproto::Friend& entry) {
            return entry.profile().id() == profile.id();
        });
        if (!isListed) {
            serverproto::Friend& added = *list.add_friends();
            *added.mutable_profile() = profile;
            added.set_status(serverproto::FRIEND_STATUS_FRIEND);
        }
    }
    return list.friends_size() > 0 ? list.friends(list.friends_size() - 1).profile().id() : std::string{};
}

}  // namespace Taviolo
