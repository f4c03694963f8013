#pragma once
#include <stdexcept>
#include <string>

namespace Vell {

// The failures engine and game code raise to a caller. Each carries the exact
// text the caller composed; Vell's boundaries log that text unchanged.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_{what()};
};

class ArgumentError : public Exception {
public:
    using Exception::Exception;
};
class ArgumentNullError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};
class ArgumentOutOfRangeError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};
class InvalidOperationError : public Exception {
public:
    using Exception::Exception;
};
class FormatError : public Exception {
public:
    using Exception::Exception;
};
class KeyNotFoundError : public Exception {
public:
    using Exception::Exception;
};
class OperationCanceled : public Exception {
public:
    OperationCanceled() : Exception("The operation was canceled.") {}
    using Exception::Exception;
};

}  // namespace Vell
