#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/worker.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// Cleans what players write on a thread of its own, and hands all messages back in the order they came. The
/// thread works on a copy of the text: only the main thread ever reads or writes a record.
class ChatWorker {
public:
    using Masker = std::function<std::string(std::string_view text)>;

    /// `maskProfanity` is called on the worker's thread.
    explicit ChatWorker(Masker maskProfanity);

    void Enqueue(const Message<Serverproto::ChatMessage>& message);
    void Stop() { _processingThreadRunning = false; }
    /// The next finished message, or null.
    Message<Serverproto::ChatMessage> TakeFinished();

    // Both also reach the message that is being worked on.
    void Remove(std::string_view messageId, std::string_view playerId);
    void Clear();

private:
    struct Line {
        Message<Serverproto::ChatMessage> Record;
        /// None for a message of the server's, which only keeps its place in the order.
        std::optional<std::string> UserText;
    };

    /// Keeps the order of the rest.
    static void RemoveMessageFromQueue(std::deque<Line>& queue, std::string_view messageId,
                                       std::string_view playerId);
    void ProcessIncomingMessages(Worker& worker);
    /// Tells whether more lines are waiting.
    bool ProcessNextLine();

    const Masker _maskProfanity;

    /// Cleared when the store shuts down, so that the worker ends after its current pass.
    std::atomic<bool> _processingThreadRunning{true};
    std::mutex _mutex;
    std::deque<Line> _messageProcessingQueue;
    /// The record between the two queues. Removing it nulls this, and the thread then drops its work.
    Message<Serverproto::ChatMessage> _messageInHand;
    std::deque<Line> _messagesFinishedProcessing;

    Worker _worker{"chat", [this](Worker& worker) { ProcessIncomingMessages(worker); }};
};

}  // namespace Taviolo
