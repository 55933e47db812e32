#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "sandbox/core/vocabulary.h"

namespace Taviolo::Sandbox {

/// What the sandbox remembers between runs: messages and numbers by key, in one file. Changes count once they
/// are committed. References to either stay good until the next rollback or `Erase`.
class SavedGame {
public:
    /// A file that is damaged is set aside, and the game starts afresh.
    explicit SavedGame(std::filesystem::path file);

    bool HasRecord(const std::string& key) const;
    /// An empty one at first. Throws when the key is in use for another type.
    ProtoMessage& Record(const std::string& key, const ProtoMessage& type);
    int64_t& Number(const std::string& key) { return _numbers[key]; }
    void Erase(const std::string& key);
    void Clear();

    void Commit();
    /// What a commit would keep now, and what the last one kept, to tell whether anything has changed.
    std::string Uncommitted() const { return ToDocument(); }
    const std::string& Committed() const { return _committed; }
    void Rollback();

private:
    struct Entry {
        std::string bytes;
        /// Parsed on first use, and from then on the truth.
        std::unique_ptr<ProtoMessage> message;
    };

    void Load(const std::string& document);
    std::string ToDocument() const;

    std::filesystem::path _file;
    std::string _committed;
    std::map<std::string, Entry> _records;
    std::map<std::string, int64_t> _numbers;
};

}  // namespace Taviolo::Sandbox
