#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "App/Protobuf/Server.pb.h"

namespace App::Runtime::Tutorial {

// The tutorial's persistent state: the guide groups completed, in the order
// they were committed. It lives on the server; nothing is kept on the device.
class GuideTempModel {
public:
    std::vector<std::int32_t> completedGroupIds;

    // Takes the fetched list; false, changing nothing, when the reply is no
    // usable answer (an error, no reply message, a text that is no list of
    // ids), so that the caller asks again rather than start from nothing.
    // The list is kept as the server stored it, unknown and repeated ids too.
    bool Init(const ::Server::ServerMessage* reply);

    // The wire text: [1,2,5].
    static std::string Write(const std::vector<std::int32_t>& ids);
    // A JSON array of whole numbers into `out`; false, with `out` untouched,
    // for anything else. `null` and blank texts read as the empty list.
    static bool Parse(const std::string& text, std::vector<std::int64_t>& out);
};

}  // namespace App::Runtime::Tutorial
