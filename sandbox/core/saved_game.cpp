/*
 * Keeps records and numbers in two maps and saves both as one JSON document, the records as base64
 * of their serialized bytes. Before a caller gets or removes an entry, its state is noted in
 * `_handedOut`, once per commit, and comparing or undoing walks those notes instead of the whole
 * game. A mark holds the same kind of notes from a later moment, and a key missing from it falls
 * back on the commit's. Commit, rollback and loading empty the notes, so references taken earlier
 * are no longer watched.
 */
#include "sandbox/core/saved_game.h"

#include <set>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/encoding.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace Taviolo::Sandbox {

namespace {

/// The most damaged files kept aside; a damage after those is only deleted.
constexpr int MAX_DAMAGED_COPIES = 5;

/// Sets a damaged file aside under the first free name of "NAME.damaged", "NAME.damaged.2" and on, so that
/// the first damage stays to be looked at.
void SetAside(const std::filesystem::path& file) {
    std::error_code error;
    for (int copy = 1; copy <= MAX_DAMAGED_COPIES; ++copy) {
        const std::filesystem::path aside =
            file.string() + ".damaged" + (copy == 1 ? "" : "." + std::to_string(copy));
        // `symlink_status` looks at the name itself, so a link that leads nowhere still counts as
        // taken. With NAME.damaged and NAME.damaged.2 there, the file becomes NAME.damaged.3.
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, error))) {
            std::filesystem::rename(file, aside, error);
            return;
        }
    }
    std::filesystem::remove(file, error);
}

}  // namespace

SavedGame::SavedGame(std::filesystem::path file) : _file(std::move(file)) {
    // The file read first, then its last good copy, which a commit leaves beside it: the game the player had
    // goes on from the last of them that reads, and a new one starts only when neither does.
    bool isDamaged = false;
    for (const std::filesystem::path& path : {_file, LastGoodCopy()}) {
        // Asked apart from the read: a file that is there but gives no document makes `value()`
        // below throw and so counts as damaged, while a missing one is passed over.
        const bool isThere = Files::Exists(path);
        const std::optional<std::string> document = Files::TryRead(path, MAX_FILE_BYTES);
        if (!isThere) {
            continue;
        }
        try {
            Load(document.value());
            if (path != _file) {
                LogWarning(fmt::format("{} is restored from its last good copy", _file.string()));
                Files::Write(_file, *document);
            }
            TakeAsCommitted();
            return;
        } catch (const std::exception& error) {
            LogWarning(fmt::format("{} is damaged, and is set aside: {}", path.string(), error.what()));
            SetAside(path);
            // `Load` may have filled in part of the game before it threw, and the next copy or a
            // new game must not inherit it.
            Clear();
            isDamaged = true;
        }
    }
    if (isDamaged) {
        LogWarning(fmt::format("No copy of {} reads, so a new game starts", _file.string()));
    }
    TakeAsCommitted();
}

std::filesystem::path SavedGame::LastGoodCopy() const {
    return _file.string() + ".last";
}

bool SavedGame::IsSaved(const Entry& entry) {
    return entry.isKept || (entry.message ? entry.message->ByteSizeLong() > 0 : !entry.bytes.empty());
}

bool SavedGame::HasRecord(const std::string& key) const {
    const auto found = _records.find(key);
    return found != _records.end() && IsSaved(found->second);
}

// A kept empty record gives an empty string and an unkept one nothing, so keeping a record that
// holds nothing counts as a change in itself.
std::optional<std::string> SavedGame::SavedBytes(const Held& held) {
    if (!held.isThere || (!held.isKept && held.bytes.empty())) {
        return std::nullopt;
    }
    return held.bytes;
}

// 0 and no entry come out alike, so a number that was only looked up does not count as changed.
std::optional<int64_t> SavedGame::SavedNumber(const std::optional<int64_t>& number) {
    return number == 0 ? std::nullopt : number;
}

SavedGame::Held SavedGame::HeldRecord(const std::string& key) const {
    const auto found = _records.find(key);
    if (found == _records.end()) {
        return {};
    }
    const Entry& entry = found->second;
    return {.isThere = true,
            .bytes = entry.message ? entry.message->SerializeAsString() : entry.bytes,
            .isKept = entry.isKept};
}

std::optional<int64_t> SavedGame::HeldNumber(const std::string& key) const {
    const auto found = _numbers.find(key);
    return found != _numbers.end() ? std::optional(found->second) : std::nullopt;
}

// Only the first note since the commit counts: a later one would take uncommitted changes for the
// committed state.
void SavedGame::HandOutRecord(const std::string& key) {
    if (!_handedOut.records.contains(key)) {
        _handedOut.records.emplace(key, HeldRecord(key));
    }
}

void SavedGame::HandOutNumber(const std::string& key) {
    if (!_handedOut.numbers.contains(key)) {
        _handedOut.numbers.emplace(key, HeldNumber(key));
    }
}

ProtoMessage& SavedGame::Record(const std::string& key, const ProtoMessage& type) {
    // Noted before `_records[key]` makes the entry, or a new record would be noted as one that was
    // there.
    HandOutRecord(key);
    Entry& entry = _records[key];
    if (!entry.message) {
        entry.message.reset(type.New());
        if (!entry.message->ParseFromString(entry.bytes)) {
            // The note still has the unreadable bytes, so a rollback brings them back, and a
            // commit finds the emptied record changed.
            LogWarning(fmt::format("The saved record {} is damaged, and starts afresh", key));
            entry.message->Clear();
        }
    }
    if (entry.message->GetDescriptor() != type.GetDescriptor()) {
        throw std::logic_error(fmt::format("The record {} is a {}", key, entry.message->GetTypeName()));
    }
    return *entry.message;
}

// `Record` notes the entry with its old flag first, so that setting the flag here shows up as a
// change and can be undone.
ProtoMessage& SavedGame::Keep(const std::string& key, const ProtoMessage& type) {
    ProtoMessage& record = Record(key, type);
    _records[key].isKept = true;
    return record;
}

int64_t& SavedGame::Number(const std::string& key) {
    HandOutNumber(key);
    return _numbers[key];
}

std::map<std::string, int64_t> SavedGame::Numbers() const {
    std::map<std::string, int64_t> numbers;
    for (const auto& [key, number] : _numbers) {
        if (number != 0) {
            numbers.emplace(key, number);
        }
    }
    return numbers;
}

// A key may name a record and a number at once, and both go. Each is noted first, so that a
// rollback can bring it back.
void SavedGame::Erase(const std::string& key) {
    if (_records.contains(key)) {
        HandOutRecord(key);
    }
    if (_numbers.contains(key)) {
        HandOutNumber(key);
    }
    _records.erase(key);
    _numbers.erase(key);
}

void SavedGame::Clear() {
    for (const auto& [key, entry] : _records) {
        HandOutRecord(key);
    }
    for (const auto& [key, number] : _numbers) {
        HandOutNumber(key);
    }
    _records.clear();
    _numbers.clear();
}

// Both documents need their two parts, or `at` throws. The first loop finds what was changed or
// dropped, the second what was added; a key in both parts is listed once.
std::vector<std::string> SavedGame::Differences(const std::string& before, const std::string& after) {
    const nlohmann::json old = nlohmann::json::parse(before);
    const nlohmann::json now = nlohmann::json::parse(after);
    std::set<std::string> keys;
    for (const char* part : {"numbers", "records"}) {
        const nlohmann::json& was = old.at(part);
        const nlohmann::json& is = now.at(part);
        for (const auto& [key, value] : was.items()) {
            if (!is.contains(key) || is.at(key) != value) {
                keys.insert(key);
            }
        }
        for (const auto& [key, value] : is.items()) {
            if (!was.contains(key)) {
                keys.insert(key);
            }
        }
    }
    return {keys.begin(), keys.end()};
}

SavedGame::Mark SavedGame::Marked() const {
    Mark mark;
    for (const auto& [key, committed] : _handedOut.records) {
        mark.records.emplace(key, HeldRecord(key));
    }
    for (const auto& [key, committed] : _handedOut.numbers) {
        mark.numbers.emplace(key, HeldNumber(key));
    }
    return mark;
}

// Compares what a file would hold at the mark and now. A number committed at 5, marked at 7 and
// still 7 is unchanged since the mark, yet changed for `Commit`, which passes the notes themselves
// as the mark.
template <class Changed>
void SavedGame::ForEachChange(const Mark& mark, const Changed& changed) const {
    // What was not handed out since the commit is as it was then, and so as it was at the mark.
    for (const auto& [key, committed] : _handedOut.records) {
        const auto at = mark.records.find(key);
        const Held& was = at != mark.records.end() ? at->second : committed;
        if (SavedBytes(was) != SavedBytes(HeldRecord(key))) {
            changed(key, true);
        }
    }
    for (const auto& [key, committed] : _handedOut.numbers) {
        const auto at = mark.numbers.find(key);
        const std::optional<int64_t>& was = at != mark.numbers.end() ? at->second : committed;
        if (SavedNumber(was) != SavedNumber(HeldNumber(key))) {
            changed(key, false);
        }
    }
}

std::vector<std::string> SavedGame::ChangedSince(const Mark& mark) const {
    std::set<std::string> keys;
    ForEachChange(mark, [&](const std::string& key, bool) { keys.insert(key); });
    return {keys.begin(), keys.end()};
}

bool SavedGame::HasChangedSince(const Mark& mark) const {
    bool isChanged = false;
    ForEachChange(mark, [&](const std::string&, bool) { isChanged = true; });
    return isChanged;
}

// Leaves `_handedOut` as it is, so that changes made before the mark are still found by the next
// commit or undone by a full rollback.
void SavedGame::RollbackTo(const Mark& mark) {
    // In place, so that what the call held before the mark stays good.
    for (const auto& [key, committed] : _handedOut.records) {
        const auto at = mark.records.find(key);
        const Held& was = at != mark.records.end() ? at->second : committed;
        if (!was.isThere) {
            _records.erase(key);
            continue;
        }
        Entry& entry = _records[key];
        entry.isKept = was.isKept;
        // Parsing into the same message keeps its address, which callers may hold. An entry erased
        // since the mark was made anew above, so it has no message and takes the bytes until its
        // next use.
        if (entry.message) {
            entry.message->ParseFromString(was.bytes);
        } else {
            entry.bytes = was.bytes;
        }
    }
    for (const auto& [key, committed] : _handedOut.numbers) {
        const auto at = mark.numbers.find(key);
        const std::optional<int64_t>& was = at != mark.numbers.end() ? at->second : committed;
        if (was) {
            _numbers[key] = *was;
        } else {
            _numbers.erase(key);
        }
    }
}

// Encodes only the records that changed and reuses the base64 of the others from
// `_committedRecords`; the numbers are gathered in full each time.
void SavedGame::Commit() {
    bool isChanged = false;
    ForEachChange(_handedOut, [&](const std::string& key, bool isRecord) {
        isChanged = true;
        if (!isRecord) {
            return;
        }
        const std::optional<std::string> bytes = SavedBytes(HeldRecord(key));
        if (bytes) {
            _committedRecords[key] = Encoding::ToBase64(*bytes);
        } else {
            _committedRecords.erase(key);
        }
    });
    _handedOut = {};
    if (!isChanged) {
        return;
    }
    // Set before the write, so a failed write still leaves the game going on as committed. As the
    // document is whole, the next successful save holds what this one could not.
    _committed = nlohmann::json{{"numbers", Numbers()}, {"records", _committedRecords}}.dump(1);
    try {
        // What the file held, which read, becomes the last good copy, by a rename that costs no write: should
        // the new file be damaged, or a crash come before it has its name, the game goes on from there.
        std::error_code gone;
        if (_isFileGood) {
            std::filesystem::rename(_file, LastGoodCopy(), gone);
        }
        Files::Write(_file, _committed);
        _isFileGood = true;
    } catch (const FileError& error) {
        LogWarning(fmt::format("The game goes on, but is not saved: {}", error.what()));
    }
}

void SavedGame::Rollback() {
    // As loading what was committed would: what was handed out goes back to what the file holds, and each
    // record that the file holds is kept.
    for (const auto& [key, committed] : _handedOut.records) {
        const std::optional<std::string> bytes = SavedBytes(committed);
        if (!bytes) {
            _records.erase(key);
            continue;
        }
        Entry& entry = _records[key];
        // Dropping the message ends references to it; the next `Record` parses the committed bytes
        // anew.
        entry.message.reset();
        entry.bytes = *bytes;
        entry.isKept = true;
    }
    for (const auto& [key, committed] : _handedOut.numbers) {
        if (const std::optional<int64_t> number = SavedNumber(committed)) {
            _numbers[key] = *number;
        } else {
            _numbers.erase(key);
        }
    }
    // Covers records not handed out too: one looked up before the last commit and still empty is
    // dropped, while one that was saved becomes kept, as `Load` marks it.
    for (auto record = _records.begin(); record != _records.end();) {
        Entry& entry = record->second;
        if (!entry.isKept) {
            entry.isKept = IsSaved(entry);
        }
        record = entry.isKept ? std::next(record) : _records.erase(record);
    }
    _handedOut = {};
}

void SavedGame::Load(const std::string& document) {
    // Parsed before the game is cleared, so text that is not JSON changes nothing. A missing part
    // or bad base64 throws later, from a half-filled game that the constructor clears.
    const nlohmann::json json = nlohmann::json::parse(document);
    Clear();
    json.at("numbers").get_to(_numbers);
    for (const auto& [key, text] : json.at("records").get<std::map<std::string, std::string>>()) {
        Entry& entry = _records[key];
        entry.bytes = Encoding::FromBase64(text).value();
        // What a file holds was there, even if a read made it once.
        entry.isKept = true;
    }
}

// Built from the live entries, with the same keys and indent as `Commit` writes, so equal content
// gives equal text.
std::string SavedGame::ToDocument() const {
    std::map<std::string, std::string> records;
    for (const auto& [key, entry] : _records) {
        if (IsSaved(entry)) {
            records[key] =
                Encoding::ToBase64(entry.message ? entry.message->SerializeAsString() : entry.bytes);
        }
    }
    return nlohmann::json{{"numbers", Numbers()}, {"records", records}}.dump(1);
}

// Rebuilds the cached base64 from the maps, so that the first commit has the unchanged records to
// reuse.
void SavedGame::TakeAsCommitted() {
    _isFileGood = Files::Exists(_file);
    _committedRecords.clear();
    for (const auto& [key, entry] : _records) {
        if (IsSaved(entry)) {
            _committedRecords[key] =
                Encoding::ToBase64(entry.message ? entry.message->SerializeAsString() : entry.bytes);
        }
    }
    _committed = nlohmann::json{{"numbers", Numbers()}, {"records", _committedRecords}}.dump(1);
    _handedOut = {};
}

}  // namespace Taviolo::Sandbox
