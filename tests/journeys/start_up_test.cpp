#include "support/journey.h"

namespace Taviolo {
namespace {

using testing::Contains;

TEST_F(Journey, AReturningPlayerReachesHome) {
    StartAtHome();
    EXPECT_THAT(Server().Calls(), Contains("player"));
}

}  // namespace
}  // namespace Taviolo
