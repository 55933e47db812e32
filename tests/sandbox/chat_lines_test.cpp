// The player's chat lines as the sandbox takes them: the longest line a player may write is counted in the
// letters that the client counts, whatever the script.

#include <gmock/gmock.h>

#include "engine/device/folders.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/outside_texts.h"
#include "sandbox/core/refusal.h"
#include "sandbox/server.h"
#include "support/feature_calls.h"

namespace Taviolo::Sandbox {
namespace {

class ChatLines : public testing::Test {
protected:
    ChatLines() {
        _server.Edit([](World& world) { PutAtLevelOf(world, Gamedata::LockableFeature::Chat); });
    }

    /// Whether the server took the line for the global channel.
    bool Say(const std::string& text) {
        bool taken = false;
        _server.Edit([&](World& world) {
            ChatMessage line;
            line.set_message_type(UserChatMessage);
            line.set_channel_type(GlobalChannel);
            line.set_channel_name(world.Player().global_chat_channel_name());
            line.set_message(text);
            ChatMessageResponse response;
            try {
                Answer(world, "send_message", line, response);
                taken = true;
            } catch (const Refusal&) {
                taken = false;
            }
        });
        return taken;
    }

    static std::string Repeat(std::string_view letter, size_t count) {
        std::string text;
        for (size_t index = 0; index < count; ++index) {
            text += letter;
        }
        return text;
    }

    Server _server{Folders::Data(), TAVIOLO_BUILD_DIR};
};

TEST_F(ChatLines, TheLongestLineIsCountedInLettersInEveryScript) {
    struct Case {
        const char* Script;
        const char* Letter;
    };
    for (const Case& test : {Case{"Latin", "w"}, Case{"Japanese", "\u65e5"}, Case{"emoji", "\U0001F600"}}) {
        SCOPED_TRACE(test.Script);
        // An emoji is two of the client's units.
        const size_t units = std::string_view(test.Script) == "emoji" ? 2 : 1;
        EXPECT_TRUE(Say(Repeat(test.Letter, OutsideTexts::MAX_CHAT_LENGTH / units)));
        EXPECT_FALSE(Say(Repeat(test.Letter, OutsideTexts::MAX_CHAT_LENGTH / units + 1)));
    }
}

}  // namespace
}  // namespace Taviolo::Sandbox
