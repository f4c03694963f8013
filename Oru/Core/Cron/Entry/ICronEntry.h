#pragma once
#include <string>
#include <vector>

namespace Oru::Core::Cron::Entry {

class ICronEntry {
public:
    virtual ~ICronEntry() = default;
    virtual const std::vector<int>& Values() const = 0;
    virtual const std::string& Expression() const = 0;
    virtual int MinValue() const = 0;
    virtual int MaxValue() const = 0;
    virtual int First() const = 0;
    // The first allowed value, in list order, that is at least start; RolledOver when none is.
    virtual int Next(int start) const = 0;
};

}  // namespace Oru::Core::Cron::Entry
