/*
 * Splits a second count into days, hours, minutes and seconds and appends each as a colored number
 * followed by its unit.
 */
#include "App/Runtime/Activities/Views/ActivityTimeLeftText.h"

#include <charconv>

namespace App::Runtime::Activities {
namespace {

void AppendPart(std::string& out, std::int64_t n, const char* unit) {
    char buf[24];
    out += "<color=#7FDA40>";
    out.append(buf, std::to_chars(buf, buf + sizeof buf, n).ptr);
    out += "</color>";
    out += unit;
}

}  // namespace

void ActivityTimeLeftText(std::int64_t secondsLeft, std::string& out) {
    const std::int64_t left = secondsLeft > 0 ? secondsLeft : 0;
    // 90061 seconds give 1 day, 25 % 24 = 1 hour and 1501 % 60 = 1 minute; the last part adds
    // 90061 % 60 = 1 second.
    const std::int64_t days = left / 86400, hours = left / 3600 % 24, minutes = left / 60 % 60;
    out.clear();
    out += "活动剩余时间：";
    if (days >= 1) AppendPart(out, days, "天");
    const bool showHours = days >= 1 || hours >= 1;
    if (showHours) AppendPart(out, hours, "时");
    if (showHours || minutes >= 1) AppendPart(out, minutes, "分");
    AppendPart(out, left % 60, "秒");
}

}  // namespace App::Runtime::Activities
