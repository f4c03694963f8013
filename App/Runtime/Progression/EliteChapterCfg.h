/*
 * Adapts one elite chapter table row to the interface the chapter battle flow reads, by forwarding
 * each getter to a field of that row.
 */
#pragma once
#include "App/Config/Gen/Records.h"
#include "App/Runtime/Progression/IChapterCfg.h"

namespace App::Runtime::Progression {

// An elite chapter's row as the chapter battle flow reads it.
class EliteChapterCfg final : public IChapterCfg {
public:
    // Binds to the row without copying it, so the row must outlive this object.
    explicit EliteChapterCfg(const cfg::EliteChapterCfg& row) : CurrChapterCfg(row) {}

    int GetChapterId() const override { return CurrChapterCfg.ID; }
    float GetChallengeTime() const override { return CurrChapterCfg.ChallengeTime; }
    std::string GetSceneName() const override { return CurrChapterCfg.Scene.str(); }
    int GetInLevelCheatsCountLimit() const override { return CurrChapterCfg.InLevelCheatsCountLimit; }
    // The span views the row's own list: it costs no copy, but it is valid only as long as the row
    // is.
    std::span<const cfg::MonsterTimePair> GetElites() const override { return CurrChapterCfg.Elites; }
    int GetBossId() const override { return CurrChapterCfg.Boss; }
    std::int64_t GetMonsterHPStrengthRatio() const override { return CurrChapterCfg.MonsterHPStrengthRatio; }
    std::int64_t GetMonsterAttkStrengthRatio() const override {
        return CurrChapterCfg.MonsterAttkStrengthRatio;
    }
    std::span<const cfg::Role::AddAttr> GetElitesExtraAttrs() const override {
        return CurrChapterCfg.ElitesExtraAttrs;
    }
    std::span<const cfg::Role::AddAttr> GetBossExtraAttrss() const override {
        return CurrChapterCfg.BossExtraAttrs;
    }
    int GetBossExtraTreasure() const override { return CurrChapterCfg.BossExtraTreasure; }

    // A reference member can't be rebound, so another chapter needs a new adapter.
    const cfg::EliteChapterCfg& CurrChapterCfg;
};

}  // namespace App::Runtime::Progression
