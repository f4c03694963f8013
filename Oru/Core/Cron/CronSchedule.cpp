#include "Oru/Core/Cron/CronSchedule.h"

#include <algorithm>

#include "Vell/Core/Exception.h"

namespace Oru::Core::Cron {

using Entry::CronEntryBase;
using Vell::Lang::DateTime;
using Vell::Lang::TimeSpan;

CronSchedule::CronSchedule(std::string_view seconds, std::string_view minutes, std::string_view hours,
                           std::string_view days, std::string_view months, std::string_view daysOfWeek)
    : _seconds(seconds),
      _minutes(minutes),
      _hours(hours),
      _days(days),
      _months(months),
      _daysOfWeek(daysOfWeek) {}

CronSchedule CronSchedule::Parse(std::string_view cronExpression) {
    std::vector<std::string_view> pieces;
    if (!cronExpression.empty()) {
        std::size_t from = 0;
        for (;;) {
            const std::size_t space = cronExpression.find(' ', from);
            pieces.push_back(
                cronExpression.substr(from, space == std::string_view::npos ? space : space - from));
            if (space == std::string_view::npos) break;
            from = space + 1;
        }
    }
    if (pieces.size() != 6) throw Vell::ArgumentError("cronExpression");
    return Parse(pieces[0], pieces[1], pieces[2], pieces[3], pieces[4], pieces[5]);
}

CronSchedule CronSchedule::Parse(std::string_view seconds, std::string_view minutes, std::string_view hours,
                                 std::string_view days, std::string_view months,
                                 std::string_view daysOfWeek) {
    const std::pair<std::string_view, const char*> fields[] = {
        {seconds, "seconds"}, {minutes, "minutes"}, {hours, "hours"},
        {days, "days"},       {months, "months"},   {daysOfWeek, "daysOfWeek"}};
    for (const auto& [value, name] : fields)
        if (value.empty()) throw Vell::ArgumentError(name);
    return CronSchedule(seconds, minutes, hours, days, months, daysOfWeek);
}

bool CronSchedule::GetNext(DateTime start, DateTime end, DateTime& next) const {
    constexpr int RolledOver = CronEntryBase::RolledOver;
    constexpr int LastYear = 9999;
    next = DateTime::MinValue();
    DateTime from = start;
    for (;;) {
        if (from.Ticks() > DateTime::MaxTicks - TimeSpan::TicksPerSecond) return false;
        const DateTime t = DateTime::SpecifyKind(from.AddTicks(TimeSpan::TicksPerSecond), start.Kind());
        int s = t.Second(), mi = t.Minute(), h = t.Hour(), d = t.Day(), mo = t.Month(), y = t.Year();

        int v = _seconds.Next(s);
        if (v == RolledOver) {
            s = _seconds.First();
            ++mi;
        } else {
            s = v;
        }

        v = _minutes.Next(mi);
        if (v == RolledOver) {
            s = _seconds.First();
            mi = _minutes.First();
            ++h;
        } else {
            if (v > mi) s = _seconds.First();
            mi = v;
        }

        v = _hours.Next(h);
        if (v == RolledOver) {
            s = _seconds.First();
            mi = _minutes.First();
            h = _hours.First();
            ++d;
        } else {
            if (v > h) {
                s = _seconds.First();
                mi = _minutes.First();
            }
            h = v;
        }

        const auto dayFirsts = [&] {
            s = _seconds.First();
            mi = _minutes.First();
            h = _hours.First();
            d = _days.First();
        };
        v = _days.Next(d);
        if (v == RolledOver) {
            dayFirsts();
            if (++mo > 12) {
                mo = 1;
                ++y;
            }
        } else {
            if (v > d) {
                s = _seconds.First();
                mi = _minutes.First();
                h = _hours.First();
            }
            d = v;
        }
        // A month past December is left to the month step, which rolls it over.
        while (mo <= 12 && y <= LastYear && d > DateTime::DaysInMonth(y, mo)) {
            dayFirsts();
            ++mo;
        }

        v = _months.Next(mo);
        if (v == RolledOver) {
            dayFirsts();
            mo = _months.First();
            ++y;
        } else {
            if (v > mo) dayFirsts();
            mo = v;
        }
        // Eight years cover every leap-day wait; anything longer can never match.
        for (int tries = 0; y <= LastYear && d > DateTime::DaysInMonth(y, mo); ++tries) {
            if (tries > 12 * 8) return false;
            dayFirsts();
            v = _months.Next(mo + 1);
            if (v == RolledOver) {
                mo = _months.First();
                ++y;
            } else {
                mo = v;
            }
        }
        if (y > LastYear) return false;

        const DateTime candidate(y, mo, d, h, mi, s, start.Kind());
        if (candidate >= end) return false;
        const auto& weekDays = _daysOfWeek.Values();
        if (std::find(weekDays.begin(), weekDays.end(), static_cast<int>(candidate.DayOfWeek())) !=
            weekDays.end()) {
            next = candidate;
            return true;
        }
        from = DateTime(y, mo, d, 23, 59, 59, start.Kind());
    }
}

std::vector<DateTime> CronSchedule::GetAll(DateTime start, DateTime end) const {
    std::vector<DateTime> all;
    DateTime current = start;
    DateTime next;
    while (current <= end && GetNext(current, end, next)) {
        all.push_back(next);
        current = next;
    }
    return all;
}

std::string CronSchedule::ToString() const {
    return _seconds.Expression() + " " + _minutes.Expression() + " " + _hours.Expression() + " " +
           _days.Expression() + " " + _months.Expression() + " " + _daysOfWeek.Expression();
}

}  // namespace Oru::Core::Cron
