#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Vell/Lang/OrderedMap.h"

namespace App::Runtime::BattleModes {

// One counted battle asset.
struct BaseRes {
    // The pool key used when releasing.
    std::string ResName;
    // The asset path handed to the preload; empty for a skill record.
    std::string ResPath;
    std::int32_t RefCount = 0;
};

// The effect names a trap, buff or missile brings.
struct PitfallRes {
    std::vector<std::string> EffectResList;
};
struct BuffRes {
    std::vector<std::string> EffectResList;
};
struct MissileRes {
    std::vector<std::string> EffectResList;
};
struct SkillRes {
    std::vector<std::string> EffectResList;
    std::vector<PitfallRes> PitfallResList;
    std::vector<BuffRes> BuffResList;
    std::vector<MissileRes> MissileResList;
};
struct HeroRes {
    // The fighter's model name as the table writes it.
    std::string ResName;
    std::int32_t heroId = 0;
    std::vector<SkillRes> SkillResList;
};
struct EffectRes {};

// Where the cache hands its preloads and releases: the battle object pools.
class IBattleResPools {
public:
    virtual ~IBattleResPools() = default;
    virtual void PreloadStageResource(const std::vector<std::string>& paths) = 0;
    // False while objects of the pool are still out.
    virtual bool RecyclePool(const std::string& resName) = 0;
};

// Counts the assets the running battle's fighters and skills need, asks the
// pools to preload what is new and lets a pool go once nothing counted uses
// it. Releases are queued and take effect at the next flush. It keeps names
// only and reads the design data at each preload, so it holds nothing of the
// registry between calls.
class ChapterBattleResManager {
public:
    // The battle object pools unless `pools` is given.
    explicit ChapterBattleResManager(std::shared_ptr<IBattleResPools> pools = {});

    void PreLoadHero(std::int32_t heroId);
    void UnLoadHero(std::int32_t heroId);
    void PreLoadSkill(std::int32_t skillId);
    // The flush: queued fighters first, then the pools nothing refers to.
    void Update();
    // End of battle: releases every pool it can and forgets everything.
    void Clear();

    BaseRes* LoadEffectRes(const std::string& name);
    BaseRes* LoadHeroRes(const std::string& name);
    BaseRes* LoadSkillRes(const std::string& name);
    void UnLoadEffectRes(const std::string& name);
    void UnLoadHeroRes(const std::string& name);
    void UnLoadSkillRes(const std::string& name);
    void PreLoadRes();

    // The live record of `name`, or null.
    const BaseRes* FindRes(const std::string& name) const;
    bool IsPendingRemove(const std::string& name) const {
        return _pendingRemoveResDict.Find(name) != nullptr;
    }

    Vell::Lang::OrderedMap<std::int32_t, HeroRes> HeroResDict;
    std::vector<std::int32_t> pendingRemoveHeroList;
    Vell::Lang::OrderedMap<std::string, SkillRes> SkillResDict;
    Vell::Lang::OrderedMap<std::string, EffectRes> EffectResDict;
    std::vector<std::string> preloadResList;

private:
    enum class Kind { Effect, Hero, Skill };
    BaseRes* Load(const std::string& name, Kind kind);
    void UnLoad(const std::string& name, const char* missing);
    SkillRes PreLoadSkillInternal(std::int32_t skillId);
    void ReleaseHero(const HeroRes& hero);

    std::shared_ptr<IBattleResPools> pools_;
    Vell::Lang::OrderedMap<std::string, std::unique_ptr<BaseRes>> _resDict;
    Vell::Lang::OrderedMap<std::string, std::unique_ptr<BaseRes>> _pendingRemoveResDict;
    std::vector<std::string> pendingNames_;
};

}  // namespace App::Runtime::BattleModes
