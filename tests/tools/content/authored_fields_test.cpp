#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/unwritable_fields.h"

namespace Taviolo {
namespace {

// A record nested in the class that holds it, and asked of by a trait before it is complete (as a
// `std::optional` of it does), reads as a value that no template can write, and its component cannot be
// authored at all.
TEST(AuthoredFields, EveryFieldOfEveryRegisteredClassCanBeWrittenByATemplate) {
    EXPECT_THAT(UnwritableFields(), testing::IsEmpty());
}

}  // namespace
}  // namespace Taviolo
