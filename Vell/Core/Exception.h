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
    // The runtime's text for a missing argument named `parameter`.
    static ArgumentNullError ForParameter(const std::string& parameter) {
        return ArgumentNullError("Value cannot be null. (Parameter '" + parameter + "')");
    }
};
class ArgumentOutOfRangeError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
    static ArgumentOutOfRangeError ForParameter(const std::string& parameter) {
        return ArgumentOutOfRangeError(
            "Specified argument was out of the range of valid values. (Parameter '" + parameter + "')");
    }
};
class InvalidOperationError : public Exception {
public:
    using Exception::Exception;
};
class FormatError : public Exception {
public:
    using Exception::Exception;
};
// Use of an empty handle.
class NullReferenceError : public Exception {
public:
    NullReferenceError() : Exception("Object reference not set to an instance of an object.") {}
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
