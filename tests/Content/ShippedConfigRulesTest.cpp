// The compiled starter content satisfies the data rules the readers rely on
// (bosses and elites with loot rows, start skills with skill rows, ...).
#include <gtest/gtest.h>

#include "App/Config/ConfigManager.h"
#include "App/Config/Rules/DataChecks.h"
#include "App/Config/Tables.h"

namespace {

TEST(ShippedConfig, CompiledContentBreaksNoDataRule) {
    Oru::App::Config::ConfigManager::Init().Result();
    ASSERT_NE(Oru::App::Config::ConfigManager::Tables(), nullptr);
    std::string problems;
    for (const std::string& p : cfg::Rules::CheckRuleData(*Oru::App::Config::ConfigManager::Tables()))
        problems += p + "\n";
    EXPECT_EQ(problems, "");
}

}  // namespace
