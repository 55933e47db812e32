#include "engine/render/level_of_detail.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

namespace Engine {
namespace {

struct Sighting {
    float pixelsTall;
    /// What the model keeps after it.
    float keptPixels;
    int level;
};

struct Walk {
    const char* name;
    std::vector<Sighting> sightings;
};

// A model keeps the size that it chose while it is seen within a margin of it, and so its level, also where
// that size lies at the edge between two levels; past the margin it chooses again, from the size seen.
TEST(LevelOfDetail, AModelFirstSeenTakesTheLevelOfItsSize) {
    const std::vector<std::pair<float, int>> sizes = {{1000, 0}, {300, 0}, {299, 1}, {120, 1},
                                                      {119, 2},  {60, 2},  {59, 3},  {1, 3}};
    for (const auto& [pixelsTall, level] : sizes) {
        const LevelOfDetail::Choice choice = LevelOfDetail::Choose({}, pixelsTall);
        EXPECT_EQ(choice.level, level) << pixelsTall;
        EXPECT_FLOAT_EQ(choice.pixelsTall, pixelsTall);
    }
}

TEST(LevelOfDetail, AModelKeepsItsSizeAndLevelWhileItIsSeenAtAboutThatSize) {
    constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
    constexpr float INFINITE = std::numeric_limits<float>::infinity();
    const std::vector<Walk> walks = {
        {"near by a little, and back",
         {{200, 200, 1}, {229, 200, 1}, {171, 200, 1}, {230.1f, 230.1f, 1}, {200, 230.1f, 1}}},
        {"to and fro at the edge of two levels",
         {{121, 121, 1},
          {118, 121, 1},
          {121, 121, 1},
          {105, 121, 1},
          {102, 102, 2},
          {118, 118, 2},
          {119, 118, 2},
          {136, 136, 1}}},
        {"coming near from far",
         {{40, 40, 3}, {47, 47, 3}, {55, 55, 3}, {64, 64, 2}, {140, 140, 1}, {320, 320, 0}}},
        {"behind the eye or measured over nothing",
         {{150, 150, 1},
          {0, 150, 1},
          {-20, 150, 1},
          {NOT_A_NUMBER, 150, 1},
          {INFINITE, 150, 1},
          {400, 400, 0}}},
    };
    for (const Walk& walk : walks) {
        LevelOfDetail::Choice kept;
        for (const Sighting& sighting : walk.sightings) {
            kept = LevelOfDetail::Choose(kept, sighting.pixelsTall);
            EXPECT_FLOAT_EQ(kept.pixelsTall, sighting.keptPixels)
                << walk.name << " at " << sighting.pixelsTall;
            EXPECT_EQ(kept.level, sighting.level) << walk.name << " at " << sighting.pixelsTall;
        }
    }
}

TEST(LevelOfDetail, AModelNeverSeenKeepsNoSize) {
    const LevelOfDetail::Choice unseen = LevelOfDetail::Choose({}, 0);
    EXPECT_LT(unseen.pixelsTall, 0);
    EXPECT_EQ(unseen.level, 0);
}

}  // namespace
}  // namespace Engine
