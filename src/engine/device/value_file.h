#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

/// Named values in an owner-only JSON file. A damaged file is reported, set aside with the ending ".damaged"
/// (".damaged.2" and on when that is taken, so the first damage stays to be looked at) and counts as empty.
/// One past the file's limit keeps only its first `KEPT_HEAD_BYTES` there.
///
/// A value of a type or range that this version cannot hold, as another version may have written, counts as
/// missing here and is written back as it stood, until this version writes or deletes its key.
///
/// A file that keeps a copy writes its values to "NAME.last" before each replace of the file itself, and
/// reads that last good copy when the file is damaged or gone, writing the file again from it. A file that
/// reads but has lost a required value that its copy holds, or holds it in a form that cannot serve, is
/// damaged too: the copy is replaced only by a file that holds at least as much as it does.
class ValueFile {
public:
    using Value = std::variant<int32_t, float, std::string>;

    /// A value without which the file's owner cannot do, and the form that it must have.
    struct Required {
        std::string Key;
        std::function<bool(const Value& value)> IsSound;
    };

    /// A file of more than `maxBytes` is damaged: far larger than anything its owner writes, it would take
    /// long to read, and fill the memory.
    explicit ValueFile(std::filesystem::path path, bool keepsCopy = false,
                       std::vector<Required> required = {}, std::uint64_t maxBytes = MAX_BYTES);
    ValueFile(const ValueFile&) = delete;
    ValueFile& operator=(const ValueFile&) = delete;

    /// `fallback` when the key is missing or holds another type.
    template <class T>
    T Get(std::string_view key, T fallback) const {
        const T* value = std::get_if<T>(Find(key));
        return value != nullptr ? *value : fallback;
    }

    const Value* Find(std::string_view key) const;
    void Set(std::string_view key, Value value);
    void Erase(std::string_view key);
    void Clear();
    /// Deletes the damaged copies that were set aside, of the file and of its copy, which still hold what
    /// they held: for an owner whose values must not outlast it. False, with the error logged, for one that
    /// could not be deleted.
    bool DeleteSetAside();

    /// Writes the file if anything has changed. A failure is logged, and the changes stay for the next try.
    bool Save();
    /// The same, with the writing left to the loader thread, so that a frame never waits for the disk. A
    /// failure is logged once the thread reports it, and the changes then stay for the next try. False when
    /// the last write that has reported failed.
    bool SaveSoon();
    /// Whether there are changes not yet handed to be written: ones made since, or ones whose write failed
    /// and has reported so.
    bool HasUnsavedChanges() const { return _isChanged; }

    /// Whether a damaged file was set aside when this one was opened and no copy of it could be read, or what
    /// was read holds a required value in a form that cannot serve: what it held is lost.
    bool HasLostValues() const { return _hasLostValues; }

    std::filesystem::path CopyPath() const;

    /// The most damaged copies of one file that are kept; a damage after those is only deleted.
    static constexpr int MAX_DAMAGED_COPIES = 5;
    /// The most that a file of values holds unless its owner says otherwise.
    static constexpr std::uint64_t MAX_BYTES = std::uint64_t{4} << 20;
    /// What a damaged copy past the file's limit keeps of its head, enough to tell what it was.
    static constexpr std::uint64_t KEPT_HEAD_BYTES = std::uint64_t{64} << 10;

private:
    enum class Reading { Missing, Read, Damaged };
    enum class Soundness { Missing, Sound, Unsound };

    /// What one reading of the file or of its copy found.
    struct Contents {
        Reading Found = Reading::Missing;
        std::string Text;
        std::map<std::string, Value, std::less<>> Values;
        /// The values that could not be read, each as the text of its JSON.
        std::map<std::string, std::string, std::less<>> UnreadValues;
    };

    /// What writing the file came to: whether it was written, and what failed on the way.
    struct Written {
        bool isWritten = false;
        std::vector<std::string> errors;
    };

    /// A file that is there but cannot be read is set aside.
    static Contents ReadFrom(const std::filesystem::path& path, std::uint64_t maxBytes);
    static void SetAside(const std::filesystem::path& path, std::uint64_t maxBytes);
    /// Where the `copy`th damage of `path` is set aside, from 1.
    static std::filesystem::path AsidePath(const std::filesystem::path& path, int copy);
    Soundness SoundnessOf(const Contents& contents, const Required& required) const;
    bool HasLostWhatItsCopyHolds(const Contents& file, const Contents& copy) const;
    bool HoldsUnsoundValues(const Contents& contents) const;
    void Take(Contents contents);
    bool WriteCopy(const std::string& text);
    std::string Text() const;
    /// Any thread may call it.
    static Written Write(const std::filesystem::path& path, bool keepsCopy, const std::string& text);

    std::filesystem::path _path;
    bool _keepsCopy;
    std::vector<Required> _required;
    std::uint64_t _maxBytes;
    std::map<std::string, Value, std::less<>> _values;
    /// The values that could not be read, each as the text of its JSON.
    std::map<std::string, std::string, std::less<>> _unreadValues;
    /// The entry of each value, read or not, as the file holds it, made as the value changes: the game saves
    /// after most changes, and a save then only joins them.
    std::map<std::string, std::string, std::less<>> _entryTexts;
    bool _isChanged = false;
    bool _hasLostValues = false;
    bool _hasFailedWrite = false;
    /// What the loader thread's reports find of the file: nothing, once it has gone.
    std::shared_ptr<ValueFile*> _self = std::make_shared<ValueFile*>(this);
};

}  // namespace Engine
