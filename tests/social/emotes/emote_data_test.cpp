#include "social/emotes/widgets/emote_data.h"

#include <limits>

#include "engine/render/texture.h"

namespace Taviolo {
namespace {

// Frames are chosen by the time at the data's rate, and held at either end.
TEST(EmoteData, AFrameIsChosenByTheTimeAndHeldAtBothEnds) {
    const auto emote = New<EmoteData>();
    EXPECT_EQ(emote->GetTexture(0.5f), nullptr);

    emote->FPS = 8.0f;
    for (int frame = 0; frame < 8; ++frame) {
        emote->Sprites.push_back(New<Texture>(2, 2, [] { return Bitmap(2, 2); }));
    }
    const std::pair<float, int> cases[] = {{-1.0f, 0}, {0.0f, 0},  {0.124f, 0}, {0.125f, 1},
                                           {0.5f, 4},  {0.99f, 7}, {1.0f, 7},   {30.0f, 7}};
    for (const auto& [timeS, frame] : cases) {
        EXPECT_EQ(emote->GetTexture(timeS), emote->Sprites[frame]) << timeS;
    }
}

// A rate from a damaged download still chooses a frame: far past any count, endless or no number at all.
TEST(EmoteData, ARateBeyondAnyFrameCountHoldsTheEnds) {
    const auto emote = New<EmoteData>();
    for (int frame = 0; frame < 4; ++frame) {
        emote->Sprites.push_back(New<Texture>(2, 2, [] { return Bitmap(2, 2); }));
    }
    constexpr float INF = std::numeric_limits<float>::infinity();
    const struct {
        float fps;
        float timeS;
        int frame;
    } cases[] = {{1e30f, 1.0f, 3}, {1e30f, -1.0f, 0}, {INF, 0.5f, 3},
                 {-INF, 0.5f, 0},  {INF, 0.0f, 0},    {std::numeric_limits<float>::quiet_NaN(), 0.5f, 0}};
    for (const auto& c : cases) {
        emote->FPS = c.fps;
        EXPECT_EQ(emote->GetTexture(c.timeS), emote->Sprites[c.frame]) << c.fps << " at " << c.timeS;
    }
}

}  // namespace
}  // namespace Taviolo
