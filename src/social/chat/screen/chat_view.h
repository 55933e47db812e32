#pragma once

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"
#include "framework/controls/input_label.h"
#include "framework/views/view.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"
#include "social/chat/widgets/i_chat_view.h"

namespace Taviolo {

class ChatChannel;
class ChatChannelListGroupHeading;
class ChatChannelListItem;
class ChatFeed;
class ChatFeedScrollRect;
class ChatMessageListItem;
class EmoteKeyboardWidget;
class FeatureLockController;
class GamedataDomainController;

/// The player has sent a message from the chat tab.
struct DChatViewSendMessageAction {
    std::string MessageText{};
    Ref<ChatChannel> Channel{};
};

/// The player asks anyone in the channel for a friendly battle.
struct DPostOpenChallenge {};

/// The text of the chat tab's input has changed, by the player's typing or by a send that cleared it.
struct DChatViewDraftChangedAction {
    std::string Text{};
};

/// The chat tab of the social area: the channels on one side, the selected one's feed with its input and
/// emotes, the block list's button and the open challenge's.
class ChatView final : public AStandardView, public IChatView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<InputLabel>, InputField);
        SERIALIZED(Ref<ChatMessageListItem>, MessageTemplate);
        SERIALIZED(Ref<ChatChannelListItem>, ChannelButtonTemplate);
        SERIALIZED(Ref<ChatChannelListGroupHeading>, ChannelGroupHeadingTemplate);
        SERIALIZED(Ref<ScrollView>, ChannelScrollRect);
        SERIALIZED(Ref<ChatFeedScrollRect>, FeedScrollRect);
        SERIALIZED(Ref<SceneObject>, EmptyFeedLabel);
        SERIALIZED(Ref<Button>, ChatSettingsPopupButton);
        SERIALIZED(Ref<SceneObject>, NoInputFillerImage);
        SERIALIZED(Ref<Toggle>, KeyboardToggle);
        SERIALIZED(Ref<EmoteKeyboardWidget>, EmoteKeyboard);
        SERIALIZED(Ref<Button>, SocialOpenChallengeButton);
    };

    static constexpr int MESSAGE_POOL_INITIAL_SIZE = 20;

    void SetChannels(const std::vector<Ref<ChatChannel>>& channels);
    void SetSelectedChannel(const Ref<ChatChannel>& channel);
    void AddMessage(const Message<Serverproto::ChatMessage>& message);
    void LoadEmotes(std::vector<const Gamedata::InventoryItem*> emotes);
    void TickUpdate();

    void ClearInputField() override;
    /// Puts back what the player had typed, without reporting it as a change.
    void SetInputText(std::string_view text);
    Ref<RectTransform> GetFeedBounds() override;

    const std::vector<Ref<ChatChannelListItem>>& ChannelListItems() const { return _channelListItems; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void Submit(const std::string& text);
    void ShutDownChannelList();
    void OpenChallengeClicked();
    void SettingsClicked();

    Inject<GamedataDomainController> _gamerDC{this};
    Inject<FeatureLockController> _featureLockController{this};

    std::vector<Ref<ChatChannel>> _channels;
    Ref<ChatChannel> _selectedChannel;
    /// Holds `_messagePool`, the rows.
    Ref<ChatFeed> _feed;
    std::vector<Ref<ChatChannelListItem>> _channelListItems;
};

}  // namespace Taviolo
