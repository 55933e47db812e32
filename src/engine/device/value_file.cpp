#include "engine/device/value_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/files.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/scene/loader_thread.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

constexpr int INDENT = 2;

/// A value of a type that the file holds, in that type's range. Another, such as a number cut to 32 bits,
/// would read as something that nobody wrote.
std::optional<ValueFile::Value> ValueOf(const Json& value) {
    const auto asInt = [](auto number) -> std::optional<ValueFile::Value> {
        return std::in_range<int32_t>(number) ? std::optional(static_cast<int32_t>(number)) : std::nullopt;
    };
    if (value.is_number_unsigned()) {
        return asInt(value.get<uint64_t>());
    }
    if (value.is_number_integer()) {
        return asInt(value.get<int64_t>());
    }
    if (value.is_number_float()) {
        const auto number = value.get<double>();
        if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
            return std::nullopt;
        }
        return static_cast<float>(number);
    }
    if (value.is_string()) {
        return value.get<std::string>();
    }
    return std::nullopt;
}

Json JsonOf(const ValueFile::Value& value) {
    return std::visit([](const auto& held) { return Json(held); }, value);
}

/// The entry of `key` as a file of several values holds it: the lines that an object of that entry alone is
/// written as, without its braces.
std::string EntryText(const std::string& key, Json value) {
    Json single = Json::object();
    single[key] = std::move(value);
    const std::string text = single.dump(INDENT, ' ', false, Json::error_handler_t::replace);
    constexpr size_t BRACE_AND_BREAK = 2;  // "{\n" before, "\n}" after
    return text.substr(BRACE_AND_BREAK, text.size() - 2 * BRACE_AND_BREAK);
}

}  // namespace

ValueFile::ValueFile(std::filesystem::path path, bool keepsCopy, std::vector<Required> required,
                     std::uint64_t maxBytes)
    : _path(std::move(path)), _keepsCopy(keepsCopy), _required(std::move(required)), _maxBytes(maxBytes) {
    // A write that a crash cut off left its temporary file beside, which nothing reads again, and which may
    // hold a part of the secrets.
    for (const std::filesystem::path& cut : Files::DeleteCutWrites(_path.parent_path())) {
        LogWarning("Deleted " + cut.string() + ", left by a write that was cut off");
    }
    Contents file = ReadFrom(_path, _maxBytes);
    if (!_keepsCopy) {
        _hasLostValues = file.Found == Reading::Damaged;
        Take(std::move(file));
        return;
    }
    Contents copy = ReadFrom(CopyPath(), _maxBytes);
    if (file.Found == Reading::Read && !HasLostWhatItsCopyHolds(file, copy)) {
        // A copy that is damaged or gone, or that another version left behind, is written again from the
        // file.
        _hasLostValues = HoldsUnsoundValues(file);
        if (copy.Found != Reading::Read || copy.Text != file.Text) {
            LogWarning("The last good copy of " + _path.string() + " is written again");
            WriteCopy(file.Text);
        }
        Take(std::move(file));
        return;
    }
    if (file.Found == Reading::Read) {
        SetAside(_path, _maxBytes);
        file.Found = Reading::Damaged;
    }
    if (copy.Found != Reading::Read) {
        _hasLostValues = file.Found == Reading::Damaged || copy.Found == Reading::Damaged;
        return;
    }
    _hasLostValues = HoldsUnsoundValues(copy);
    Take(std::move(copy));
    LogError(_path.string() + " is written again from its last good copy");
    _isChanged = true;
    Save();
}

const ValueFile::Value* ValueFile::Find(std::string_view key) const {
    const auto found = _values.find(key);
    return found == _values.end() ? nullptr : &found->second;
}

void ValueFile::Set(std::string_view key, Value value) {
    const Value* old = Find(key);
    const bool isChanged = old == nullptr || *old != value;
    std::string name(key);
    const bool wasUnread = _unreadValues.erase(name) > 0;
    if (isChanged || wasUnread) {
        _entryTexts.insert_or_assign(name, EntryText(name, JsonOf(value)));
    }
    _isChanged |= isChanged;
    _values.insert_or_assign(std::move(name), std::move(value));
}

void ValueFile::Erase(std::string_view key) {
    const std::string name(key);
    _entryTexts.erase(name);
    _isChanged |= _values.erase(name) + _unreadValues.erase(name) > 0;
}

void ValueFile::Clear() {
    _isChanged |= !_values.empty() || !_unreadValues.empty();
    _values.clear();
    _unreadValues.clear();
    _entryTexts.clear();
}

bool ValueFile::Save() {
    if (!_isChanged) {
        return true;
    }
    const Written written = Write(_path, _keepsCopy, Text());
    for (const std::string& error : written.errors) {
        LogError(error);
    }
    _isChanged = !written.isWritten;
    return written.isWritten;
}

bool ValueFile::SaveSoon() {
    if (!_isChanged) {
        return !_hasFailedWrite;
    }
    _isChanged = false;
    const auto write = [path = _path, keepsCopy = _keepsCopy, text = Text()] {
        return Write(path, keepsCopy, text);
    };
    const auto reported = [file = std::weak_ptr(_self)](const Written& written) {
        for (const std::string& error : written.errors) {
            LogError(error);
        }
        if (const std::shared_ptr<ValueFile*> self = file.lock()) {
            (*self)->_hasFailedWrite = !written.isWritten;
            (*self)->_isChanged |= !written.isWritten;
        }
    };
    LoaderThread::Run<Written>(write, {Unowned, reported});
    return !_hasFailedWrite;
}

// The same text as the object of every value written at once, in the order of their keys.
std::string ValueFile::Text() const {
    if (_entryTexts.empty()) {
        return "{}";
    }
    std::string text = "{\n";
    for (auto entry = _entryTexts.begin(); entry != _entryTexts.end(); ++entry) {
        text += entry == _entryTexts.begin() ? "" : ",\n";
        text += entry->second;
    }
    text += "\n}";
    return text;
}

ValueFile::Written ValueFile::Write(const std::filesystem::path& path, bool keepsCopy,
                                    const std::string& text) {
    Written written;
    const std::filesystem::path copyPath = path.string() + ".last";
    bool isCopyWritten = !keepsCopy;
    if (keepsCopy) {
        try {
            Files::WriteOwnerOnly(copyPath, text);
            isCopyWritten = true;
        } catch (const FileError& error) {
            written.errors.emplace_back(error.what());
        }
    }
    try {
        Files::WriteOwnerOnly(path, text);
    } catch (const FileError& error) {
        written.errors.emplace_back(error.what());
        return written;
    }
    if (!isCopyWritten) {
        // Older than the file now, the copy would bring back what was replaced. Until the file was replaced
        // it matched it, and stayed.
        try {
            Files::Delete(copyPath);
        } catch (const FileError& error) {
            written.errors.emplace_back(error.what());
        }
    }
    written.isWritten = true;
    return written;
}

std::filesystem::path ValueFile::CopyPath() const {
    return _path.string() + ".last";
}

ValueFile::Contents ValueFile::ReadFrom(const std::filesystem::path& path, std::uint64_t maxBytes) {
    Contents contents;
    if (!Files::Exists(path)) {
        return contents;
    }
    contents.Text = Files::TryRead(path, maxBytes).value_or("");
    const Json document = JsonText::TryParse(contents.Text);
    if (!document.is_object()) {
        SetAside(path, maxBytes);
        contents.Found = Reading::Damaged;
        return contents;
    }
    contents.Found = Reading::Read;
    for (const auto& [key, value] : document.items()) {
        if (std::optional<Value> held = ValueOf(value)) {
            contents.Values[key] = std::move(*held);
        } else {
            contents.UnreadValues[key] = value.dump(-1, ' ', false, Json::error_handler_t::replace);
        }
    }
    return contents;
}

ValueFile::Soundness ValueFile::SoundnessOf(const Contents& contents, const Required& required) const {
    if (const auto found = contents.Values.find(required.Key); found != contents.Values.end()) {
        return required.IsSound(found->second) ? Soundness::Sound : Soundness::Unsound;
    }
    return contents.UnreadValues.contains(required.Key) ? Soundness::Unsound : Soundness::Missing;
}

/// A damage that leaves JSON behind, such as an empty object or a value of another type, reads; the copy
/// still holds what was lost, and stays.
bool ValueFile::HasLostWhatItsCopyHolds(const Contents& file, const Contents& copy) const {
    return copy.Found == Reading::Read && std::ranges::any_of(_required, [&](const Required& required) {
               return SoundnessOf(copy, required) == Soundness::Sound &&
                      SoundnessOf(file, required) != Soundness::Sound;
           });
}

bool ValueFile::HoldsUnsoundValues(const Contents& contents) const {
    return std::ranges::any_of(_required, [&](const Required& required) {
        return SoundnessOf(contents, required) == Soundness::Unsound;
    });
}

void ValueFile::Take(Contents contents) {
    _values = std::move(contents.Values);
    _unreadValues = std::move(contents.UnreadValues);
    _entryTexts.clear();
    for (const auto& [key, text] : _unreadValues) {
        _entryTexts.insert_or_assign(key, EntryText(key, Json::parse(text, nullptr, false)));
    }
    for (const auto& [key, value] : _values) {
        _entryTexts.insert_or_assign(key, EntryText(key, JsonOf(value)));
    }
}

std::filesystem::path ValueFile::AsidePath(const std::filesystem::path& path, int copy) {
    return path.string() + ".damaged" + (copy == 1 ? "" : "." + std::to_string(copy));
}

void ValueFile::SetAside(const std::filesystem::path& path, std::uint64_t maxBytes) {
    // Nothing of the content goes into the message: it may be secret.
    LogError(path.string() + " is damaged or unreadable, and has been set aside");
    std::error_code error;
    for (int copy = 1; copy <= MAX_DAMAGED_COPIES; ++copy) {
        const std::filesystem::path aside = AsidePath(path, copy);
        if (std::filesystem::exists(aside, error)) {
            continue;
        }
        std::filesystem::rename(path, aside, error);
        // A file past the limit keeps only its head: five whole ones of a gigabyte would fill the device.
        // Only a plain file is replaced so, never what a link leads to; and it is replaced by a new file,
        // never cut in place, since another name may be a hard link to the same bytes.
        const std::filesystem::file_status status = std::filesystem::symlink_status(aside, error);
        if (!error && std::filesystem::is_regular_file(status) &&
            std::filesystem::file_size(aside, error) > maxBytes && !error) {
            try {
                Files::WriteOwnerOnly(aside, Files::ReadHead(aside, std::min(maxBytes, KEPT_HEAD_BYTES)));
            } catch (const FileError& failure) {
                LogError("Cannot keep the head of " + aside.string() + ": " + failure.what());
                std::filesystem::remove(aside, error);
            }
        }
        return;
    }
    std::filesystem::remove_all(path, error);
}

bool ValueFile::DeleteSetAside() {
    bool isDeleted = true;
    for (const std::filesystem::path& path : {_path, CopyPath()}) {
        for (int copy = 1; copy <= MAX_DAMAGED_COPIES; ++copy) {
            std::error_code error;
            std::filesystem::remove_all(AsidePath(path, copy), error);
            if (error) {
                LogError("Cannot delete " + AsidePath(path, copy).string() + ": " + error.message());
                isDeleted = false;
            }
        }
    }
    return isDeleted;
}

bool ValueFile::WriteCopy(const std::string& text) {
    try {
        Files::WriteOwnerOnly(CopyPath(), text);
        return true;
    } catch (const FileError& error) {
        LogError(error.what());
        return false;
    }
}

}  // namespace Engine
