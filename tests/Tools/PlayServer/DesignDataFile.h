#pragma once
#include <functional>
#include <string>

#include "App/Config/BlockWriter.h"
#include "App/Config/ConfigContainer.h"

namespace PlayServer::Test {

// Writes the shipped design data with the blocks `edit` sets over it to a file
// of the test process named after `name`; the path of the file. `shipped` is
// the shipped data's blocks, for an edit that extends one of its tables.
std::string WriteDesignData(
    const std::string& name,
    const std::function<void(cfg::ContainerWriter& out, const cfg::BlockMap& shipped)>& edit);

}  // namespace PlayServer::Test
