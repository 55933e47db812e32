#include "framework/popups/popup_controller.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST_F(Journey, EveryInjectedMemberResolves) {
    StartAtHome();
    EXPECT_THAT(Project().FindMissingBindings(), IsEmpty());
    // The game has no contextual messages yet, so it cannot open a popup.
    EXPECT_THAT(Game().FindMissingBindings(), IsEmpty());

    // States and popups are made by their type, and bound nowhere.
    for (const Type type : Type::Registered()) {
        if (type.DerivesFrom(TypeOf<AGameState>()) || type.DerivesFrom(TypeOf<APopupController>())) {
            EXPECT_THAT(Container::FindMissingBindings(*Game().Instantiate(type)), IsEmpty());
        }
    }
}

}  // namespace
}  // namespace Taviolo
