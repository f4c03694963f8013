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

// Default constructors and ForParameter give the C# runtime's own texts.
class ArgumentError : public Exception {
public:
    ArgumentError() : Exception("Value does not fall within the expected range.") {}
    using Exception::Exception;
    // "<message> (Parameter '<parameter>')".
    ArgumentError(const std::string& message, const std::string& parameter)
        : Exception(message + " (Parameter '" + parameter + "')") {}
};
class ArgumentNullError : public ArgumentError {
public:
    ArgumentNullError() : ArgumentError("Value cannot be null.") {}
    using ArgumentError::ArgumentError;
    // The runtime's text for a missing argument named `parameter`.
    static ArgumentNullError ForParameter(const std::string& parameter) {
        return ArgumentNullError("Value cannot be null.", parameter);
    }
};
class ArgumentOutOfRangeError : public ArgumentError {
public:
    ArgumentOutOfRangeError() : ArgumentError("Specified argument was out of the range of valid values.") {}
    using ArgumentError::ArgumentError;
    static ArgumentOutOfRangeError ForParameter(const std::string& parameter) {
        return ArgumentOutOfRangeError("Specified argument was out of the range of valid values.", parameter);
    }
};
class InvalidOperationError : public Exception {
public:
    InvalidOperationError() : Exception("Operation is not valid due to the current state of the object.") {}
    using Exception::Exception;
};
class FormatError : public Exception {
public:
    FormatError() : Exception("One of the identified items was in an invalid format.") {}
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
    KeyNotFoundError() : Exception("The given key was not present in the dictionary.") {}
    using Exception::Exception;
    static KeyNotFoundError ForKey(const std::string& key) {
        return KeyNotFoundError("The given key '" + key + "' was not present in the dictionary.");
    }
};
class DirectoryNotFoundError : public Exception {
public:
    using Exception::Exception;
};
class OperationCanceled : public Exception {
public:
    OperationCanceled() : Exception("The operation was canceled.") {}
    using Exception::Exception;
};

}  // namespace Vell
