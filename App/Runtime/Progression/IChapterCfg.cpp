/*
 * Binds each chapter config to its table row by reference, so the tables must be loaded before
 * construction and stay loaded while the object is used.
 */
#include "App/Runtime/Progression/IChapterCfg.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"

namespace App::Runtime::Progression {

CommonChapterCfg::CommonChapterCfg(int chapterId)
    : ChapterCfgOf(chapterId, Oru::App::Config::ConfigManager::Tables()->Chapters()->Get(chapterId)) {}

EliteChapterCfg::EliteChapterCfg(int chapterId)
    : ChapterCfgOf(chapterId, Oru::App::Config::ConfigManager::Tables()->EliteChapter()->Get(chapterId)) {}

}  // namespace App::Runtime::Progression
