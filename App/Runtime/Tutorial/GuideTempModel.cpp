/*
 * Turns the server's text of completed groups into the list in completedGroupIds, and such a list
 * back into text. Init checks the reply, lets Parse read the text into 64-bit numbers and then
 * narrows them to 32 bits. Both build their result aside and swap it in last, so a failure leaves
 * the earlier list as it was.
 */
#include "App/Runtime/Tutorial/GuideTempModel.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Tutorial {

std::string GuideTempModel::Write(const std::vector<std::int32_t>& ids) {
    std::string text = "[";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(ids[i]);
    }
    return text + "]";
}

bool GuideTempModel::Parse(const std::string& text, std::vector<std::int64_t>& out) {
    if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; })) {
        out.clear();
        return true;
    }
    // With exceptions off, malformed text yields a discarded value, which is neither null nor an
    // array, so the array test below rejects it.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_null()) {
        out.clear();
        return true;
    }
    if (!j.is_array()) return false;
    std::vector<std::int64_t> ids;
    ids.reserve(j.size());
    for (const nlohmann::json& v : j) {
        if (v.is_number_unsigned()) {
            const std::uint64_t u = v.get<std::uint64_t>();
            // A value above INT64_MAX is clamped rather than wrapped to a negative one; Init then
            // drops it as beyond 32 bits.
            ids.push_back(u > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(u));
        } else if (v.is_number_integer()) {
            ids.push_back(v.get<std::int64_t>());
        } else {
            return false;
        }
    }
    out.swap(ids);
    return true;
}

bool GuideTempModel::Init(const ::Server::ServerMessage* reply) {
    if (!reply || reply->result().errcode() != 0 || !reply->has_getguidedataresponse()) return false;
    std::vector<std::int64_t> ids;
    if (!Parse(reply->getguidedataresponse().completedgroupids(), ids)) {
        Vell::Log::Error("GetGuideData: the completed groups are no list of ids");
        return false;
    }
    // The server's list is kept as it stands (groups of a newer table too: every update
    // overwrites the server's list with this one); only ids no group id can be are left out.
    std::vector<std::int32_t> kept;
    kept.reserve(ids.size());
    std::size_t dropped = 0;
    for (const std::int64_t id : ids) {
        // From [1,3000000000,2] this keeps 1 and 2 and counts one dropped id.
        if (id < INT32_MIN || id > INT32_MAX) {
            ++dropped;
            continue;
        }
        kept.push_back(static_cast<std::int32_t>(id));
    }
    if (dropped) Vell::Log::Warning("GetGuideData: " + std::to_string(dropped) + " ids beyond 32 bits dropped");
    // The vector object itself stays in place, which matters because GuideTempSystem hands out its
    // address in DriverLists().
    completedGroupIds.swap(kept);
    return true;
}

}  // namespace App::Runtime::Tutorial
