#include "Oru/App/Extensions/RewardsInfoExtension.h"

#include <algorithm>
#include <charconv>

namespace Oru::App::Extensions {

namespace {

bool IsBlank(std::string_view s) {
    return s.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n\v\f");
    return s.substr(first, last - first + 1);
}

// A part that is not wholly a number in range reads 0.
template <class T>
T Parse(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    T value{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size() ? value : T{};
}

template <class Range>
std::string Join(const Range& list) {
    std::string text;
    for (const ::Oru::RewardsInfo& r : list) {
        if (!text.empty()) text += '|';
        text += std::to_string(r.itemid());
        text += ',';
        text += std::to_string(r.itemcount());
    }
    return text;
}

}  // namespace

std::string RewardsInfoExtension::ConvertToRewardsString(const std::vector<::Oru::RewardsInfo>& list) {
    return Join(list);
}

std::string RewardsInfoExtension::ConvertToRewardsString(
    const google::protobuf::RepeatedPtrField<::Oru::RewardsInfo>* list) {
    return list ? Join(*list) : std::string();
}

std::optional<std::vector<::Oru::RewardsInfo>> RewardsInfoExtension::ConvertToRewardsList(
    std::optional<std::string_view> text) {
    if (!text || IsBlank(*text)) return std::nullopt;
    std::vector<::Oru::RewardsInfo> list;
    std::string_view rest = *text;
    while (true) {
        const auto bar = rest.find('|');
        const std::string_view piece = rest.substr(0, bar);
        if (!IsBlank(piece)) {
            const auto comma = piece.find(',');
            if (comma != std::string_view::npos) {
                const std::string_view after = piece.substr(comma + 1);
                ::Oru::RewardsInfo r;
                r.set_itemid(Parse<std::int32_t>(piece.substr(0, comma)));
                r.set_itemcount(Parse<std::int64_t>(after.substr(0, after.find(','))));
                list.push_back(std::move(r));
            }
        }
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    return list;
}

bool RewardsInfoExtension::IsEqual(const std::vector<::Oru::RewardsInfo>* a,
                                   const std::vector<::Oru::RewardsInfo>* b) {
    if (!a || !b || a->size() != b->size()) return false;
    auto sorted = [](const std::vector<::Oru::RewardsInfo>& v) {
        std::vector<::Oru::RewardsInfo> copy = v;
        std::stable_sort(copy.begin(), copy.end(),
                         [](const auto& x, const auto& y) { return x.itemid() < y.itemid(); });
        return copy;
    };
    const auto x = sorted(*a), y = sorted(*b);
    for (std::size_t i = 0; i < x.size(); ++i)
        if (x[i].itemid() != y[i].itemid() || x[i].itemcount() != y[i].itemcount()) return false;
    return true;
}

}  // namespace Oru::App::Extensions
