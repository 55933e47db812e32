// What a journey counts as a fault of the client at its end, beside an error that it logs.

#include <gmock/gmock.h>

#include "framework/localization/localization_manager.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::HasSubstr;

// A control that asks for its text by a key that the content left empty shows nothing: the journey that
// meets one fails, as it does on a key that the texts lack.
TEST_F(Journey, ATextAskedForByAnEmptyKeyIsAFault) {
    StartAtHome();
    const std::string shown = Get<LocalizationManager>()->Localize("");
    EXPECT_EQ(shown, "");
    EXPECT_THAT(Errors(), Contains(HasSubstr("null or empty key")));
    ExpectError("null or empty key");
}

}  // namespace
}  // namespace Taviolo
