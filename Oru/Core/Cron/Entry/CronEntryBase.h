#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Oru/Core/Cron/Entry/ICronEntry.h"

namespace Oru::Core::Cron::Entry {

// One field of a cron expression and the values it allows, kept in the order
// they were written (so "30,10" tries 30 before 10).
class CronEntryBase : public ICronEntry {
public:
    static constexpr int RolledOver = -1;

    const std::vector<int>& Values() const override { return values_; }
    const std::string& Expression() const override { return expression_; }
    int MinValue() const override { return min_; }
    int MaxValue() const override { return max_; }
    int First() const override { return values_.front(); }
    int Next(int start) const override;

protected:
    // Parses the field; raises Vell::Exception with the parser's message.
    CronEntryBase(std::string_view expression, int minValue, int maxValue);

private:
    void ParseItem(std::string_view item);
    void AddRange(int from, int to, int interval);

    std::vector<int> values_;
    std::string expression_;
    int min_;
    int max_;
};

}  // namespace Oru::Core::Cron::Entry
