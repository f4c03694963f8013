#include "Oru/Core/Cron/Entry/CronEntryBase.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "Vell/Core/Exception.h"
#include "Vell/Lang/StringSplit.h"

namespace Oru::Core::Cron::Entry {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// A 32-bit integer with surrounding white space and a leading sign allowed.
std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

[[noreturn]] void Unexpected(std::string_view item) {
    throw Vell::Exception("Found unexpected character. entry=" + std::string(item));
}

}  // namespace

CronEntryBase::CronEntryBase(std::string_view expression, int minValue, int maxValue)
    : expression_(expression), min_(minValue), max_(maxValue) {
    if (expression.empty()) throw Vell::Exception("Expression cannot be null or empty.");
    if (expression.find(',') == std::string_view::npos) {
        ParseItem(expression);
        return;
    }
    for (std::string_view item : Vell::Lang::Split(expression, ',')) ParseItem(Trim(item));
}

void CronEntryBase::ParseItem(std::string_view item) {
    if (item.empty()) throw Vell::Exception("Entry is empty.");
    int interval = RolledOver;
    if (const std::size_t slash = item.find('/'); slash != std::string_view::npos) {
        std::string_view step = item.substr(slash + 1);
        step = step.substr(0, step.find('/'));
        const std::string_view whole = item;
        item = item.substr(0, slash);
        if (item.empty()) throw Vell::Exception("Entry is empty.");
        const std::optional<int> parsed = ParseInt(step);
        if (!parsed) Unexpected(whole);
        if (*parsed <= 0) throw Vell::Exception("Interval out of bounds.");
        interval = *parsed;
    }
    if (item == "*") {
        AddRange(min_, max_, interval);
        return;
    }
    const std::size_t dash = item.find('-');
    if (dash == std::string_view::npos) {
        const std::optional<int> n = ParseInt(item);
        if (!n) Unexpected(item);
        if (*n < min_) throw Vell::Exception("Value is less than minimum expected.");
        if (*n > max_) throw Vell::Exception("Value is greater than maximum expected.");
        if (interval != RolledOver)
            AddRange(*n, max_, interval);
        else
            AddRange(*n, *n, interval);
        return;
    }
    std::string_view second = item.substr(dash + 1);
    second = second.substr(0, second.find('-'));
    const std::optional<int> first = ParseInt(item.substr(0, dash));
    if (!first) Unexpected(item);
    if (*first < min_) throw Vell::Exception("Minimum value less than expected.");
    const std::optional<int> last = ParseInt(second);
    if (!last) Unexpected(item);
    if (*last > max_) throw Vell::Exception("Maximum value greater than expected.");
    if (*last < *first) throw Vell::Exception("Maximum value less than minimum value.");
    AddRange(*first, *last, interval);
}

void CronEntryBase::AddRange(int from, int to, int interval) {
    const int step = interval == RolledOver ? 1 : interval;
    for (long long v = from; v <= to; v += step)
        if (std::find(values_.begin(), values_.end(), static_cast<int>(v)) == values_.end())
            values_.push_back(static_cast<int>(v));
}

int CronEntryBase::Next(int start) const {
    for (const int v : values_)
        if (v >= start) return v;
    return RolledOver;
}

}  // namespace Oru::Core::Cron::Entry
