#pragma once

#include <deque>
#include <vector>

#include "framework/dispatch/dispatch_handler.h"
#include "framework/logging/log.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"
#include "social/chat/model/chat_actions.h"

namespace Tessark {
class DispatchSystem;
class GameStateMachine;
class SharedPrefs;
namespace UI {
class ViewController;
}
}  // namespace Tessark

namespace Taviolo {

class ChatDomainController;
class ChatPreviewView;
class FeatureLockController;
class KelvoSdkController;

/// The strip was tapped.
struct DChatPreviewViewAction {};

/// The strip of a channel's latest lines over a screen, which opens the chat tab on that channel. It only
/// ever moves forward in time. Each screen that shows one owns it.
class ChatPreviewController final : public Object,
                                    public Loggable<LogCategory::Chat>,
                                    public Handles<DChatPreviewViewAction, DChatMessageAddedToChannelAction,
                                                   DChatSettingsChangedAction, DChatDeleteMessageAction> {
public:
    /// Sender in brackets, then the text, which never renders as markup.
    static constexpr std::string_view CHAT_MESSAGE_FORMAT =
        "<color=#00FFCE>[{0}] <color=#CFABFF><noparse>{1}</noparse>";

    /// `InvalidChannel` previews the chat's default channel.
    void Initialize(Action completed, bool startActive, Serverproto::ChatChannelType previewMode);
    bool ShouldShowChatPreview() const;
    /// Hiding always works; showing only while the preview is allowed.
    void Show(bool show);
    void TickUpdate();
    void Shutdown();
    bool IsShutdown() const { return _isShutdown; }

private:
    void HandleDispatchAction(DChatPreviewViewAction action) override;
    void HandleDispatchAction(DChatMessageAddedToChannelAction action) override;
    void HandleDispatchAction(DChatSettingsChangedAction action) override;
    /// A line taken back, or one of a player just blocked, leaves the strip.
    void HandleDispatchAction(DChatDeleteMessageAction action) override;
    void PopulatePreviewWithOldMessages();
    void AddMessageToPreview(const Message<Serverproto::ChatMessage>& message);

    Inject<DispatchSystem> _dispatch{this};
    Inject<UI::ViewController> _viewController{this};
    Inject<GameStateMachine> _gameStateMachine{this};
    Inject<SharedPrefs> _sharedPrefs{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<ChatDomainController> _chatDc{this};
    Inject<KelvoSdkController> _kelvoSdk{this};

    Ref<ChatPreviewView> _view;
    Message<Serverproto::ChatMessage> _mostRecentMsg;
    /// The lines shown of `_mostRecentMsg`'s second, which a channel keeps in the order they came.
    std::vector<Message<Serverproto::ChatMessage>> _shownOfNewestSecond;
    /// What each line of the strip shows, oldest first.
    std::deque<Message<Serverproto::ChatMessage>> _shownMessages;
    bool _isShutdown = false;
    Serverproto::ChatChannelType _previewMode = Serverproto::GlobalChannel;
};

}  // namespace Taviolo
