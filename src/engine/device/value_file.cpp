#include "engine/device/value_file.h"

#include <nlohmann/json.hpp>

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

}  // namespace

ValueFile::ValueFile(std::filesystem::path path, bool keepsCopy)
    : _path(std::move(path)), _keepsCopy(keepsCopy) {
    const Reading file = ReadFrom(_path);
    if (file == Reading::Read && _keepsCopy) {
        KeepCopyUpToDate();
    }
    if (file == Reading::Read || !_keepsCopy) {
        _hasLostValues = file == Reading::Damaged;
        return;
    }
    const Reading copy = ReadFrom(CopyPath());
    _hasLostValues = copy != Reading::Read && (file == Reading::Damaged || copy == Reading::Damaged);
    if (copy != Reading::Read) {
        return;
    }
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
    _isChanged |= old == nullptr || *old != value;
    _unreadValues.erase(std::string(key));
    _values.insert_or_assign(std::string(key), std::move(value));
}

void ValueFile::Erase(std::string_view key) {
    _isChanged |= _values.erase(std::string(key)) + _unreadValues.erase(std::string(key)) > 0;
}

void ValueFile::Clear() {
    _isChanged |= !_values.empty() || !_unreadValues.empty();
    _values.clear();
    _unreadValues.clear();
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

std::string ValueFile::Text() const {
    Json document = Json::object();
    for (const auto& [key, text] : _unreadValues) {
        document[key] = Json::parse(text, nullptr, false);
    }
    for (const auto& [key, value] : _values) {
        document[key] = std::visit([](const auto& held) { return Json(held); }, value);
    }
    return document.dump(INDENT, ' ', false, Json::error_handler_t::replace);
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

ValueFile::Reading ValueFile::ReadFrom(const std::filesystem::path& path) {
    if (!Files::Exists(path)) {
        return Reading::Missing;
    }
    const Json document = JsonText::TryParse(Files::TryRead(path).value_or(""));
    if (!document.is_object()) {
        SetAside(path);
        return Reading::Damaged;
    }
    _values.clear();
    _unreadValues.clear();
    for (const auto& [key, value] : document.items()) {
        if (std::optional<Value> held = ValueOf(value)) {
            _values[key] = std::move(*held);
        } else {
            _unreadValues[key] = value.dump(-1, ' ', false, Json::error_handler_t::replace);
        }
    }
    return Reading::Read;
}

void ValueFile::SetAside(const std::filesystem::path& path) {
    // Nothing of the content goes into the message: it may be secret.
    LogError(path.string() + " is damaged or unreadable, and has been set aside");
    std::error_code error;
    for (int copy = 1; copy <= MAX_DAMAGED_COPIES; ++copy) {
        const std::string aside = path.string() + ".damaged" + (copy == 1 ? "" : "." + std::to_string(copy));
        if (!std::filesystem::exists(aside, error)) {
            std::filesystem::rename(path, aside, error);
            return;
        }
    }
    std::filesystem::remove(path, error);
}

/// A copy that is damaged or gone is written again from the file, which is sound.
void ValueFile::KeepCopyUpToDate() {
    const std::optional<std::string> text = Files::TryRead(_path);
    if (text && Files::TryRead(CopyPath()) != text) {
        LogWarning("The last good copy of " + _path.string() + " is written again");
        WriteCopy(*text);
    }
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
