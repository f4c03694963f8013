#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Oru::App::Api {

// The link table of a notice body, written as "key:address|end" pieces (the
// last "|end" may be left out). Nothing is trimmed; the first address of a key
// wins, and a piece without a key is dropped, since an empty key would match
// every click.
class NoticeLinks {
public:
    static NoticeLinks Parse(std::string_view hyperlinks);

    // The address of the first key, in written order, that occurs anywhere in
    // the clicked span (tags included).
    std::optional<std::string> AddressFor(std::string_view clickedText) const;
    // Hands that address to the checked opener (http and https only); false
    // when no key occurs or the address is refused.
    bool OnClick(std::string_view clickedText) const;

    const std::vector<std::pair<std::string, std::string>>& Links() const { return links_; }

private:
    std::vector<std::pair<std::string, std::string>> links_;
};

}  // namespace Oru::App::Api
