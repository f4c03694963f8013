#pragma once

namespace App::Runtime::Common {

// An object that resets its account-bound state when the account changes.
class IClearData {
public:
    virtual ~IClearData() = default;
    virtual void ClearData() = 0;
};

}  // namespace App::Runtime::Common
