#include "social/chat/model/chat_worker.h"

#include "engine/core/strings.h"
#include "engine/core/unicode.h"
#include "social/chat/model/chat_channel.h"

namespace Taviolo {
namespace {

constexpr double BUSY_PAUSE_MS = 1;
constexpr double IDLE_PAUSE_MS = 100;

/// The tags that would break out of the row that shows a player's text.
constexpr std::string_view FORBIDDEN_TAGS[] = {"</noparse>", "<br>"};

constexpr char32_t LINE_SEPARATOR = 0x2028;
constexpr char32_t PARAGRAPH_SEPARATOR = 0x2029;

/// A line keeps to one line of its row, as "<br>" would not: what breaks a line or steers the cursor, which
/// the chat's input never lets through but another client might, reads as a space. Bytes that are no UTF-8
/// read as the replacement character.
std::string OnOneLine(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (const char32_t character : Strings::ToCodePoints(text)) {
        const bool breaks =
            Unicode::IsControl(character) || character == LINE_SEPARATOR || character == PARAGRAPH_SEPARATOR;
        kept += breaks ? std::string(" ") : Strings::FromCodePoint(character);
    }
    return kept;
}

/// Each tag goes as soon as it is complete, so none can form around the gap that another leaves.
std::string RemoveForbiddenTags(std::string_view text) {
    std::string kept;
    for (const char character : text) {
        kept += character;
        for (const std::string_view tag : FORBIDDEN_TAGS) {
            if (character == tag.back() && kept.size() >= tag.size() &&
                Strings::EqualsIgnoreCase(kept.substr(kept.size() - tag.size()), tag)) {
                kept.resize(kept.size() - tag.size());
                break;
            }
        }
    }
    return kept;
}

}  // namespace

ChatWorker::ChatWorker(Masker maskProfanity) : _maskProfanity(std::move(maskProfanity)) {}

void ChatWorker::Enqueue(const Message<Serverproto::ChatMessage>& message) {
    const bool isFromUser = message->message_type() == Serverproto::UserChatMessage;
    const std::lock_guard lock(_mutex);
    _messageProcessingQueue.push_back(
        {message, isFromUser ? std::optional(message->message()) : std::nullopt});
}

Message<Serverproto::ChatMessage> ChatWorker::TakeFinished() {
    const std::lock_guard lock(_mutex);
    if (_messagesFinishedProcessing.empty()) {
        return nullptr;
    }
    Line line = std::move(_messagesFinishedProcessing.front());
    _messagesFinishedProcessing.pop_front();
    if (line.UserText) {
        line.Record->set_message(std::move(*line.UserText));
    }
    return line.Record;
}

void ChatWorker::RemoveMessageFromQueue(std::deque<Line>& queue, std::string_view messageId,
                                        std::string_view playerId) {
    std::erase_if(
        queue, [&](const Line& line) { return ChatChannel::IsDeleted(*line.Record, messageId, playerId); });
}

void ChatWorker::Remove(std::string_view messageId, std::string_view playerId) {
    const std::lock_guard lock(_mutex);
    RemoveMessageFromQueue(_messageProcessingQueue, messageId, playerId);
    RemoveMessageFromQueue(_messagesFinishedProcessing, messageId, playerId);
    if (_messageInHand && ChatChannel::IsDeleted(*_messageInHand, messageId, playerId)) {
        _messageInHand = nullptr;
    }
}

void ChatWorker::Clear() {
    const std::lock_guard lock(_mutex);
    _messageProcessingQueue.clear();
    _messageInHand = nullptr;
    _messagesFinishedProcessing.clear();
}

void ChatWorker::ProcessIncomingMessages(Worker& worker) {
    Worker::LowerPriority();
    while (_processingThreadRunning &&
           worker.Sleep(TimeSpan::FromMilliseconds(ProcessNextLine() ? BUSY_PAUSE_MS : IDLE_PAUSE_MS))) {
    }
}

bool ChatWorker::ProcessNextLine() {
    std::unique_lock lock(_mutex);
    if (_messageProcessingQueue.empty()) {
        return false;
    }
    _messageInHand = std::move(_messageProcessingQueue.front().Record);
    std::optional<std::string> text = std::move(_messageProcessingQueue.front().UserText);
    _messageProcessingQueue.pop_front();

    lock.unlock();
    if (text) {
        text = _maskProfanity(RemoveForbiddenTags(OnOneLine(*text)));
    }
    lock.lock();

    if (_messageInHand) {
        _messagesFinishedProcessing.push_back({std::exchange(_messageInHand, nullptr), std::move(text)});
    }
    return !_messageProcessingQueue.empty();
}

}  // namespace Taviolo
