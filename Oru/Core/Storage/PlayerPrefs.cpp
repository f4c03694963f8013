/*
 * Fetches Vell::Prefs::Instance() anew in each call, so no reference to the store is held between
 * calls.
 */
#include "Oru/Core/Storage/PlayerPrefs.h"

#include "Vell/Platform/Prefs.h"

namespace Oru::Core::Storage {

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Vell::Prefs::Instance().SetInt(key, value);
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    // The result alone does not tell a missing key from a stored value equal to the default: 0 may
    // be either. HasKey settles it.
    return Vell::Prefs::Instance().GetInt(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Vell::Prefs::Instance().SetString(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    // The result is an owned string, so it stays valid after the key is overwritten or deleted.
    return Vell::Prefs::Instance().GetString(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Vell::Prefs::Instance().SetFloat(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Vell::Prefs::Instance().GetFloat(key, defaultValue);
}
void PlayerPrefs::DeleteAll() {
    Vell::Prefs::Instance().DeleteAll();
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Vell::Prefs::Instance().DeleteKey(key);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Vell::Prefs::Instance().HasKey(key);
}
// A failed write keeps the values in memory; the next Save tries again.
void PlayerPrefs::Save() {
    Vell::Prefs::Instance().Save();
}

}  // namespace Oru::Core::Storage
