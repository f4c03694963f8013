#pragma once
#include "Vell/Core/Exception.h"

namespace Vell::Lang {

// The runtime's arithmetic failures: a conversion or an operation whose result
// does not fit, and an integer division by zero.
class OverflowError : public Exception {
public:
    OverflowError() : Exception("Arithmetic operation resulted in an overflow.") {}
    using Exception::Exception;
};

class DivideByZeroError : public Exception {
public:
    DivideByZeroError() : Exception("Attempted to divide by zero.") {}
    using Exception::Exception;
};

}  // namespace Vell::Lang
