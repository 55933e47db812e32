#include "social/emotes/widgets/emote_data.h"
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

}  // namespace
}  // namespace Taviolo
