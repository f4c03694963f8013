/*
 * Checks that values written through PlayerPrefs show up in Vell::Prefs, and that a read which
 * finds nothing of the asked kind returns the caller's default. The steps share one store, so
 * their order matters.
 */
#include <gtest/gtest.h>

#include "Oru/Core/Storage/PlayerPrefs.h"
#include "Vell/Platform/Prefs.h"
#include "tests/Support/EngineTest.h"

namespace {

using Oru::Core::Storage::PlayerPrefs;

class Prefs : public Vell::Test::EngineTest {};

TEST_F(Prefs, PassesStraightToThePlatformStore) {
    PlayerPrefs::SetInt("BGMMute", 1);
    PlayerPrefs::SetFloat("BGMVol", 0.5f);
    PlayerPrefs::SetString("name", "x");
    EXPECT_EQ(Vell::Prefs::Instance().GetInt("BGMMute"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("BGMVol", 1.0f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -3), -3);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "x");

    PlayerPrefs::SetFloat("BGMMute", 2.0f);  // replaces a value of another kind
    EXPECT_EQ(PlayerPrefs::GetInt("BGMMute", 9), 9);
    PlayerPrefs::DeleteKey("BGMMute");
    // Deleting a key that was not set must pass quietly.
    PlayerPrefs::DeleteKey("never");
    EXPECT_FALSE(PlayerPrefs::HasKey("BGMMute"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    PlayerPrefs::Save();
}

}  // namespace
