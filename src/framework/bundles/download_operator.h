#pragma once

#include <deque>
#include <vector>

#include "framework/assets/async_operation.h"
#include "proto/serverproto.h"

namespace Tessark {

class BundleManager;

/// Fetches one bundle into the cache, by opening it and closing it again.
class DownloadBundleOperation final : public AAsyncOperation {
public:
    explicit DownloadBundleOperation(bool silent) : _silent(silent) {}

    const Message<Serverproto::BundleInfo>& Bundle() const { return _bundle; }
    /// Also starts an operation again that has ended, as a new one.
    void StartOperation(Message<Serverproto::BundleInfo> bundle);

private:
    void OnUpdate() override;
    void OnAbort() override;

    Inject<BundleManager> _bundleManager{this};
    const bool _silent;
    Message<Serverproto::BundleInfo> _bundle;
    Weak<IAsyncRequest> _bundleRequest;
};

/// A queue of bundles to download, in their download order. A failed one is tried again after all others.
class ADownloadOperator : public Object {
public:
    explicit ADownloadOperator(int maxActiveDownloads, Action downloadCompleted = nullptr);

    virtual void TickUpdate();
    virtual void StartDownloads();
    /// Aborts the running downloads, whose bundles go back into the queue.
    void StopDownloads();
    bool ShouldStartNewDownloads() const { return _shouldStartNewDownloads; }

    /// Stops, and refuses to start until unlocked. `locked` runs when no download runs any more.
    void LockDownloads(Action locked);
    void UnlockDownloads(bool startDownloads);

    void ClearAssetDownloadList() { _assetsToDownload.clear(); }
    void QueueBundleToDownload(const Message<Serverproto::BundleInfo>& bundle);
    bool HasPendingDownloads() const;
    /// What is still to be fetched for the queued bundles and their dependencies.
    uint64_t GetTotalDownloadSizeBytes() const;

    void Shutdown();

protected:
    /// A download failed; its bundle is back at the end of the queue.
    virtual void DownloadFailed() {}
    bool CanStartDownload(int maxActiveDownloads) const;
    void StartNextDownload(bool silent);

    Inject<BundleManager> _bundleManager{this};
    std::deque<Message<Serverproto::BundleInfo>> _assetsToDownload;

private:
    void DownloadOperationFinished(const Ref<DownloadBundleOperation>& operation);

    AsyncOperator<DownloadBundleOperation> _downloadOperator;
    std::vector<Ref<DownloadBundleOperation>> _activeDownloadOperations;
    /// Ended operations, which the next downloads take up again.
    std::vector<Ref<DownloadBundleOperation>> _inactiveDownloadOperations;
    bool _shouldStartNewDownloads = false;
    bool _isDownloadingLocked = false;
    Action _downloadingLockedCallback;
    Action _downloadCompletedCallback;
};

/// Downloads silently, one bundle at a time with a pause between, and only over a local-area network.
class BackgroundDownloadOperator final : public ADownloadOperator {
public:
    BackgroundDownloadOperator();

    void TickUpdate() override;

private:
    float _downloadCountdownS = 0.0f;
};

/// Downloads many bundles at once, showing progress and failures. After a failure it waits a little before it
/// starts another download.
class BatchDownloadOperator final : public ADownloadOperator {
public:
    explicit BatchDownloadOperator(Action downloadCompleted);

    void TickUpdate() override;
    void StartDownloads() override;
    uint64_t GetInitialDownloadSize() const { return _initialDownloadSize; }

private:
    void DownloadFailed() override;

    uint64_t _initialDownloadSize = 0;
    float _pauseAfterFailureS = 0.0f;
};

}  // namespace Tessark
