/*
 * Builds the messages for failed checks, throws them, and writes caught exceptions to the log.
 */
#include "engine/core/errors.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/type.h"

namespace Engine {

void ThrowNullReference(const std::type_info& pointerInfo) {
    throw NullReferenceError("Used a null or destroyed " + Type::FromPointer(pointerInfo).FullName());
}

void ThrowOutOfRange(int64_t index, size_t size) {
    throw std::out_of_range(fmt::format("Index {} is outside a list of {}", index, size));
}

// The typeid of a reference to a polymorphic class gives the dynamic type, so the log names the
// derived exception and not std::exception.
void LogException(const std::exception& error, std::string_view where) {
    WriteLog(LogSeverity::Exception, fmt::format("{}: {}{}{}", Type::From(typeid(error)).Name(), error.what(),
                                                 where.empty() ? "" : " in ", where));
}

}  // namespace Engine
