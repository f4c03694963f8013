#include "App/Runtime/BattleModes/ChapterBattleResManager.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Battle/View/BattleObjectPoolManager.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Text/TextCase.h"

namespace App::Runtime::BattleModes {

namespace {

class BattlePools final : public IBattleResPools {
public:
    BattlePools() { Battle::Hepler::BattleObjectPoolManager::Init(); }
    void PreloadStageResource(const std::vector<std::string>& paths) override {
        Battle::Hepler::BattleObjectPoolManager::PreloadStageResource(paths);
    }
    bool RecyclePool(const std::string& resName) override {
        return Battle::Hepler::BattleObjectPoolManager::RecyclePool(resName);
    }
};

void AddEffect(std::vector<std::string>& to, std::string_view name) {
    if (!name.empty()) to.emplace_back(name);
}

}  // namespace

ChapterBattleResManager::ChapterBattleResManager(std::shared_ptr<IBattleResPools> pools)
    : pools_(pools ? std::move(pools) : std::make_shared<BattlePools>()) {}

const BaseRes* ChapterBattleResManager::FindRes(const std::string& name) const {
    const auto* live = _resDict.Find(name);
    return live ? live->get() : nullptr;
}

BaseRes* ChapterBattleResManager::Load(const std::string& name, Kind kind) {
    if (auto* live = _resDict.Find(name)) {
        ++(*live)->RefCount;
        return live->get();
    }
    std::unique_ptr<BaseRes> res;
    if (_pendingRemoveResDict.Remove(name, res)) {
        // Its pool was not released yet: nothing to preload.
        ++res->RefCount;
    } else {
        res = std::make_unique<BaseRes>();
        res->RefCount = 1;
        switch (kind) {
            case Kind::Effect:
                res->ResName = name;
                res->ResPath = name.starts_with("fx_") ? "Effect/" + name : name;
                break;
            case Kind::Hero:
                res->ResName = Vell::Text::ToLowerInvariant(name);
                res->ResPath = "Units/" + name;
                break;
            case Kind::Skill:
                res->ResName = name;
                break;
        }
        if (!res->ResPath.empty()) preloadResList.push_back(res->ResPath);
    }
    BaseRes* out = res.get();
    _resDict.Add(name, std::move(res));
    return out;
}

BaseRes* ChapterBattleResManager::LoadEffectRes(const std::string& name) {
    return Load(name, Kind::Effect);
}
BaseRes* ChapterBattleResManager::LoadHeroRes(const std::string& name) {
    return Load(name, Kind::Hero);
}
BaseRes* ChapterBattleResManager::LoadSkillRes(const std::string& name) {
    return Load(name, Kind::Skill);
}

void ChapterBattleResManager::UnLoad(const std::string& name, const char* missing) {
    auto* live = _resDict.Find(name);
    if (live == nullptr) {
        Vell::Log::Error(missing + name);
        return;
    }
    if (--(*live)->RefCount > 0) return;
    std::unique_ptr<BaseRes> res;
    _resDict.Remove(name, res);
    _pendingRemoveResDict.Add(name, std::move(res));
}

void ChapterBattleResManager::UnLoadEffectRes(const std::string& name) {
    UnLoad(name, "EffectResDict not contains resName:");
}
void ChapterBattleResManager::UnLoadHeroRes(const std::string& name) {
    UnLoad(name, "HeroResDict not contains resName:");
}
void ChapterBattleResManager::UnLoadSkillRes(const std::string& name) {
    UnLoad(name, "SkillResDict not contains resName:");
}

SkillRes ChapterBattleResManager::PreLoadSkillInternal(std::int32_t skillId) {
    const cfg::Tables& tables = *Oru::App::Config::ConfigManager::Tables();
    SkillRes skill;
    const cfg::Combat::FFSkillCfg* row = tables.FFSkill()->GetOrDefault(skillId);
    if (row == nullptr) {
        Vell::Log::Error("no skill row " + std::to_string(skillId) + " to preload");
        return skill;
    }
    AddEffect(skill.EffectResList, row->HitEffect);
    if (row->PitfallId > 0) {
        PitfallRes trap;
        if (const auto* p = tables.FFPitfall()->GetOrDefault(row->PitfallId)) {
            AddEffect(trap.EffectResList, p->EffectName);
            AddEffect(trap.EffectResList, p->EndEffect);
        }
        skill.PitfallResList.push_back(std::move(trap));
    }
    const auto addBuff = [&](std::int32_t id) {
        BuffRes buff;
        if (const auto* b = tables.FFBuff()->GetOrDefault(id)) AddEffect(buff.EffectResList, b->Effect);
        skill.BuffResList.push_back(std::move(buff));
    };
    for (const std::int32_t id : row->BuffIDs)
        if (id >= 1) addBuff(id);
    if (row->SkillStartAddBuff > 0) addBuff(row->SkillStartAddBuff);
    if (row->MissileId > 0) {
        MissileRes missile;
        if (const auto* m = tables.FFMissile()->GetOrDefault(row->MissileId))
            AddEffect(missile.EffectResList, m->FlyResource);
        skill.MissileResList.push_back(std::move(missile));
    }
    // Counted as often as a name occurs.
    for (const auto& name : skill.EffectResList) LoadEffectRes(name);
    for (const auto& trap : skill.PitfallResList)
        for (const auto& name : trap.EffectResList) LoadEffectRes(name);
    for (const auto& buff : skill.BuffResList)
        for (const auto& name : buff.EffectResList) LoadEffectRes(name);
    for (const auto& missile : skill.MissileResList)
        for (const auto& name : missile.EffectResList) LoadEffectRes(name);
    return skill;
}

void ChapterBattleResManager::PreLoadHero(std::int32_t heroId) {
    const cfg::Tables& tables = *Oru::App::Config::ConfigManager::Tables();
    const cfg::Combat::FFHeroCfg* row = tables.FFHero()->GetOrDefault(heroId);
    if (row == nullptr) {
        Vell::Log::Error("no fighter row " + std::to_string(heroId) + " to preload");
        return;
    }
    // A queued fighter is still cached until the flush: its release is cancelled first,
    // or the flush would unload a fighter just asked for.
    if (const auto queued = std::find(pendingRemoveHeroList.begin(), pendingRemoveHeroList.end(), heroId);
        queued != pendingRemoveHeroList.end()) {
        pendingRemoveHeroList.erase(queued);
        return;
    }
    if (HeroResDict.Find(heroId) != nullptr) return;
    HeroRes hero;
    hero.ResName = std::string(std::string_view(row->Model));
    hero.heroId = heroId;
    LoadHeroRes(hero.ResName);
    for (const std::int32_t id : row->BasicSkill)
        if (id >= 1) hero.SkillResList.push_back(PreLoadSkillInternal(id));
    for (const cfg::Combat::FFSkillCfg* skill : tables.FFSkill()->DataList())
        if (skill->BelongHero == heroId) hero.SkillResList.push_back(PreLoadSkillInternal(skill->ID));
    HeroResDict.Add(heroId, std::move(hero));
    PreLoadRes();
}

void ChapterBattleResManager::PreLoadSkill(std::int32_t skillId) {
    // A second preload of a kept skill counts its assets again and keeps the first record.
    SkillRes skill = PreLoadSkillInternal(skillId);
    SkillResDict.TryAdd(std::to_string(skillId), std::move(skill));
    PreLoadRes();
}

void ChapterBattleResManager::PreLoadRes() {
    if (preloadResList.empty()) return;
    std::vector<std::string> paths;
    std::unordered_set<std::string> seen;
    for (std::string& p : preloadResList)
        if (seen.insert(p).second) paths.push_back(std::move(p));
    preloadResList.clear();
    pools_->PreloadStageResource(paths);
}

void ChapterBattleResManager::UnLoadHero(std::int32_t heroId) {
    if (HeroResDict.Find(heroId) != nullptr) pendingRemoveHeroList.push_back(heroId);
}

void ChapterBattleResManager::ReleaseHero(const HeroRes& hero) {
    for (const SkillRes& skill : hero.SkillResList) {
        for (const auto& missile : skill.MissileResList)
            for (const auto& name : missile.EffectResList) UnLoadEffectRes(name);
        for (const auto& buff : skill.BuffResList)
            for (const auto& name : buff.EffectResList) UnLoadEffectRes(name);
        for (const auto& trap : skill.PitfallResList)
            for (const auto& name : trap.EffectResList) UnLoadEffectRes(name);
        for (const auto& name : skill.EffectResList) UnLoadEffectRes(name);
    }
    UnLoadHeroRes(hero.ResName);
}

void ChapterBattleResManager::Update() {
    if (!pendingRemoveHeroList.empty()) {
        const std::vector<std::int32_t> queued = std::move(pendingRemoveHeroList);
        pendingRemoveHeroList.clear();
        for (const std::int32_t id : queued) {
            HeroRes hero;
            if (!HeroResDict.Remove(id, hero)) {
                Vell::Log::Error("HeroResDict not contains heroId:" + std::to_string(id));
                continue;
            }
            ReleaseHero(hero);
        }
    }
    const std::size_t pending = _pendingRemoveResDict.Count();
    if (pending == 0) return;
    // The names are copied into kept strings: a flush allocates nothing once warm.
    if (pendingNames_.size() < pending) pendingNames_.resize(pending);
    std::size_t n = 0;
    for (const auto& [name, res] : _pendingRemoveResDict) pendingNames_[n++].assign(name);
    // A pool with objects still out stays queued and is tried at the next flush.
    for (std::size_t i = 0; i < n; ++i) {
        const BaseRes& res = **_pendingRemoveResDict.Find(pendingNames_[i]);
        if (res.RefCount <= 0 && pools_->RecyclePool(res.ResName))
            _pendingRemoveResDict.Remove(pendingNames_[i]);
    }
}

void ChapterBattleResManager::Clear() {
    for (auto* map : {&_resDict, &_pendingRemoveResDict})
        for (const std::string& name : map->Keys())
            if (pools_->RecyclePool((*map->Find(name))->ResName)) map->Remove(name);
    // Pools still in use go with the battle's own clean-up right after.
    HeroResDict.Clear();
    _resDict.Clear();
    _pendingRemoveResDict.Clear();
    pendingRemoveHeroList.clear();
    EffectResDict.Clear();
    SkillResDict.Clear();
    preloadResList.clear();
}

}  // namespace App::Runtime::BattleModes
