#include "Oru/App/Api/NoticeLinks.h"

#include <algorithm>

#include "Vell/Platform/Native/UrlOpener.h"

namespace Oru::App::Api {

NoticeLinks NoticeLinks::Parse(std::string_view hyperlinks) {
    constexpr std::string_view kEnd = "|end";
    NoticeLinks table;
    std::size_t start = 0;
    while (start <= hyperlinks.size()) {
        std::size_t stop = hyperlinks.find(kEnd, start);
        if (stop == std::string_view::npos) stop = hyperlinks.size();
        const std::string_view piece = hyperlinks.substr(start, stop - start);
        start = stop + kEnd.size();
        const std::size_t colon = piece.find(':');
        if (colon == std::string_view::npos) continue;
        std::string key(piece.substr(0, colon));
        const bool known = std::any_of(table.links_.begin(), table.links_.end(),
                                       [&](const auto& link) { return link.first == key; });
        if (!known) table.links_.emplace_back(std::move(key), std::string(piece.substr(colon + 1)));
    }
    return table;
}

std::optional<std::string> NoticeLinks::AddressFor(std::string_view clickedText) const {
    for (const auto& [key, address] : links_)
        if (clickedText.find(key) != std::string_view::npos) return address;
    return std::nullopt;
}

bool NoticeLinks::OnClick(std::string_view clickedText) const {
    const std::optional<std::string> address = AddressFor(clickedText);
    return address && Vell::UrlOpener::Open(*address);
}

}  // namespace Oru::App::Api
