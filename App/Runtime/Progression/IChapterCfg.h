#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "App/Config/Gen/Records.h"

namespace App::Runtime::Progression {

// A chapter as the chapter battle flow reads it, from the normal or the
// elite chapter tables.
class IChapterCfg {
public:
    virtual ~IChapterCfg() = default;
    virtual int GetChapterId() const = 0;
    // Seconds.
    virtual float GetChallengeTime() const = 0;
    virtual std::string GetSceneName() const = 0;
    virtual int GetInLevelCheatsCountLimit() const = 0;
    virtual std::span<const cfg::MonsterTimePair> GetElites() const = 0;
    virtual int GetBossId() const = 0;
    virtual std::int64_t GetMonsterHPStrengthRatio() const = 0;
    virtual std::int64_t GetMonsterAttkStrengthRatio() const = 0;
    virtual std::span<const cfg::Role::AddAttr> GetElitesExtraAttrs() const = 0;
    virtual std::span<const cfg::Role::AddAttr> GetBossExtraAttrss() const = 0;
    virtual int GetBossExtraTreasure() const = 0;
};

// A chapter row of the normal or the elite chapter table, which share these fields.
template <class Row>
class ChapterCfgOf : public IChapterCfg {
public:

    int GetChapterId() const override { return ChapterId; }
    float GetChallengeTime() const override { return CurrChapterCfg.ChallengeTime; }
    std::string GetSceneName() const override { return CurrChapterCfg.Scene.str(); }
    int GetInLevelCheatsCountLimit() const override { return CurrChapterCfg.InLevelCheatsCountLimit; }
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

    const int ChapterId;
    const Row& CurrChapterCfg;

protected:
    ChapterCfgOf(int chapterId, const Row& row) : ChapterId(chapterId), CurrChapterCfg(row) {}
};

// Both take their row with the lookup that throws on an unknown chapter: the
// server admitted the challenge, so a missing row is broken design data.
class CommonChapterCfg final : public ChapterCfgOf<cfg::Chapter::ChaptersCfg> {
public:
    explicit CommonChapterCfg(int chapterId);
};

class EliteChapterCfg final : public ChapterCfgOf<cfg::EliteChapterCfg> {
public:
    explicit EliteChapterCfg(int chapterId);
};

}  // namespace App::Runtime::Progression
