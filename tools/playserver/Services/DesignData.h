#pragma once
#include <memory>
#include <string>

#include "App/Config/Tables.h"

namespace PlayServer::Services {

// The design data the play server reads; null (and a log line) when the file
// cannot be read, which leaves the game services refusing.
std::shared_ptr<const cfg::Tables> LoadDesignData(const std::string& file);

}  // namespace PlayServer::Services
