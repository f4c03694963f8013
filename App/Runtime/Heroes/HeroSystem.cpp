/*
 * Checks hero actions locally and sends requests, leaving levels, stars and the battle mark alone
 * until the server replies. Replies come through the subscriptions made in OnInit; their handlers
 * merge the records into HeroModel first and send events afterwards, so listeners read updated
 * data. The queries combine the held heroes with the config tables and give empty, null or zero
 * results when either is missing. Toasts, item counts, sounds and success screens go through
 * Hooks. OnInit must run before handlers or queries have a model to work on, and ClearData stops
 * the replies until it runs again.
 */
#include "App/Runtime/Heroes/HeroSystem.h"

#include <fmt/format.h>

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/HeroRules.h"
#include "App/Config/Rules/HeroSkillRules.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/PushGiftCheck.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/AudioPathHelper.h"
#include "App/Runtime/Heroes/DecorationModel.h"
#include "App/Runtime/Heroes/HeroEvents.h"
#include "App/Runtime/Heroes/TalentSystem.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Stats/StatsService.h"
#include "Oru/Core/Audio/AudioManager.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Screen.h"

namespace App::Runtime::Heroes {

namespace {

// Looked up at each use instead of being stored; the result can be null, and so can a single
// table, so both are checked before a row is read.
const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

// The hero the analytics calls the first: the catalogue's first row.
std::string FirstHeroName() {
    const cfg::Tables* tables = Tables();
    if (!tables || !tables->HeroBase()) return {};
    const auto rows = tables->HeroBase()->DataList();
    return rows.size() ? std::string((*rows.begin())->HeroName.view()) : std::string();
}

// The success screens are found by their view names, so the system needs none of their code.
void OpenByName(const std::string& name, std::shared_ptr<Oru::Core::UI::UIViewParam> param) {
    if (!Oru::Core::UI::UIManager::OpenByName(name, std::move(param)))
        Vell::Log::Info("heroes: " + name + " is not registered");
}

// The UI, audio and stats hooks test that their service is alive and otherwise do nothing, so a
// reply handled without those services still updates the model.
HeroSystemHooks RealHooks() {
    HeroSystemHooks h;
    h.Toast = [](const std::string& text) { Common::StaticHelper::ShowToast(text); };
    h.ToastWith = [](const Oru::Core::UI::UIToastParam& param) {
        if (auto ui = Oru::Core::UI::UIManager::Instance(); ui.IsAlive()) ui->ShowToast(param);
    };
    h.PushGiftCheckProp = [](std::vector<std::int32_t> ids, std::function<void()> done) {
        Common::CheckPushGifts(std::move(ids), std::move(done));
    };
    h.ItemCount = [](std::int32_t id) { return Common::ItemManager::Instance()->GetItemCount(id); };
    h.HasItem = [](std::int32_t id) { return Common::ItemManager::Instance()->GetItem(id) != nullptr; };
    h.UserSet = [](const std::string& key, std::int32_t level) {
        Vell::Ref<Oru::App::Stats::StatsService> stats = Oru::App::Stats::StatsService::Instance();
        if (!stats.IsAlive()) return;
        Oru::App::Stats::StatsProperties props;
        props.Add(key, level);
        stats->UserSet(props);
    };
    h.PlaySound = [](const char* path) {
        if (auto audio = Oru::Core::Audio::AudioManager::Instance(); audio.IsAlive())
            audio->PlayOneShot(path, {}, Oru::Core::Audio::AudioLoadType::AA).Forget();
    };
    h.OpenUpLevelSuccess = [](std::shared_ptr<HeroUpLevelSuccessViewParam> param) {
        OpenByName("HeroUpLevelSuccessView", std::move(param));
    };
    h.OpenUpStarSuccess = [](std::shared_ptr<HeroUpStarSuccessViewParam> param) {
        OpenByName("HeroUpStarSuccessView", std::move(param));
    };
    return h;
}

// Handlers receive the base message type, so each narrows it here; null means the message is of
// another type, and the handler then returns without touching anything.
template <class Reply>
const Reply* As(const google::protobuf::Message& msg) {
    return dynamic_cast<const Reply*>(&msg);
}

SkillUpDict SkillsByCurId(const google::protobuf::RepeatedPtrField<::Server::SkillUpData>& list) {
    SkillUpDict out;
    // A repeated curId keeps the later step, as a keyed map does.
    for (const ::Server::SkillUpData& s : list) out.Set(s.curid(), s);
    return out;
}

}  // namespace

HeroSystem::HeroSystem() : Hooks(RealHooks()), _heroApi(std::make_unique<HeroApi>()) {}

// Delayed toasts capture this, so a timer firing after destruction would use a dead system.
HeroSystem::~HeroSystem() {
    for (const Vell::Timer& t : _toastTimers) t.Cancel();
}

void HeroSystem::OnInit() {
    _heroModel = GetModel<HeroModel>();
    _talentSystem = GetSystem<TalentSystem>();
    _decorationModel = GetModel<DecorationModel>();
    // Dropping earlier subscriptions first keeps a second OnInit from handling each reply twice.
    subscriptions_.Clear();
    // Reply cannot be deduced from the handler, whose parameter is the base message, which is why
    // the calls below name it through operator(). Null messages are dropped before a handler can
    // dereference them.
    auto subscribe = [this]<class Reply>(void (HeroSystem::*handler)(const google::protobuf::Message&)) {
        subscriptions_.Add(
            Oru::App::ApiManager::SubscribeProtoMsg<Reply>([this, handler](const Oru::App::ProtoMsgPtr& msg) {
                if (msg) (this->*handler)(*msg);
            }));
    };
    subscribe.operator()<::Server::UnLockHeroResponse>(&HeroSystem::OnUnLockHeroResponse);
    subscribe.operator()<::Server::GetBattleHeroIdResponse>(&HeroSystem::OnGetBattleHeroIdResponse);
    subscribe.operator()<::Server::GetHeroDataListResponse>(&HeroSystem::OnGetHeroDataListResponse);
    subscribe.operator()<::Server::ChangeGoIntoBattleResponse>(&HeroSystem::OnChangeGoIntoBattleResponse);
    subscribe.operator()<::Server::UpHeroLevelResponse>(&HeroSystem::OnUpHeroLevelResponse);
    subscribe.operator()<::Server::UpHeroStarResponse>(&HeroSystem::OnUpHeroStarResponse);
    // The login data may already hold both replies, so they are fed through the same handlers as
    // live ones. This comes after the model pointers are set, since the handlers would otherwise
    // have nowhere to store the records.
    const auto& user = Oru::App::Api::UserApi::Instance();
    if (const auto list = user.GetFromLoginData<::Server::GetHeroDataListResponse>())
        OnGetHeroDataListResponse(*list);
    if (const auto battle = user.GetFromLoginData<::Server::GetBattleHeroIdResponse>())
        OnGetBattleHeroIdResponse(*battle);
}

void HeroSystem::ClearData() {
    subscriptions_.Clear();
}

void HeroSystem::ApplyHeroList(const google::protobuf::RepeatedPtrField<::App::HeroInfoData>& list) {
    if (!_heroModel) return;
    // The first refusal means the model is full, so the rest of the list is cut there.
    for (const ::App::HeroInfoData& record : list)
        if (!_heroModel->CreateHero(record)) break;
}

void HeroSystem::OnGetHeroDataListResponse(const google::protobuf::Message& msg) {
    const auto* reply = As<::Server::GetHeroDataListResponse>(msg);
    if (!reply) return;
    ApplyHeroList(reply->herodatalist());
    SendEvent(HeroUpLevelRedEvent{});
    SendEvent(HeroUpStarRedEvent{});
}

void HeroSystem::OnGetBattleHeroIdResponse(const google::protobuf::Message& msg) {
    const auto* reply = As<::Server::GetBattleHeroIdResponse>(msg);
    if (!reply || !_heroModel) return;
    // Sets the id alone. GetIsGoIntoBattle goes by the isgointobattle mark on the hero records,
    // which arrives with those records or from OnChangeGoIntoBattleResponse.
    _heroModel->BattleHeroId = reply->gointobattleheroid();
}

void HeroSystem::OnUnLockHeroResponse(const google::protobuf::Message& msg) {
    const auto* reply = As<::Server::UnLockHeroResponse>(msg);
    if (!reply) return;
    std::string records;
    for (const ::App::HeroInfoData& record : reply->herodatalist())
        records += (records.empty() ? "{" : ", {") + record.ShortDebugString() + "}";
    Vell::Log::Error("heroes: unlocked or changed: [" + records + "]");
    ApplyHeroList(reply->herodatalist());
    SendEvent(HeroUpLevelRedEvent{});
    SendEvent(HeroUpStarRedEvent{});
    SendEvent(CombatCapacityChangeEvent{});
}

void HeroSystem::OnChangeGoIntoBattleResponse(const google::protobuf::Message& msg) {
    const auto* reply = As<::Server::ChangeGoIntoBattleResponse>(msg);
    if (!reply || !_heroModel) return;
    const std::int32_t id = reply->gointobattleheroid();
    Hooks.Toast("上阵英雄更换成功");
    _heroModel->BattleHeroId = id;
    // Marks the named hero and clears the rest, so at most one stays marked. With heroes 1 and 2
    // held, a reply of 2 leaves only hero 2 marked; a reply naming a hero not held leaves none,
    // and GetIsGoIntoBattle then falls back to the default hero. The marks are set before the
    // events so that listeners see the new choice.
    for (auto& [heroId, hero] : _heroModel->HeroDict) hero->Data.set_isgointobattle(hero->HeroId() == id);
    SendEvent(HeroGoToBattleEvent{id});
    SendEvent(CombatCapacityChangeEvent{});
}

// Gives shared ownership, unlike GetHeroByHeroId, because events and screen parameters may keep
// the hero after the handler returns.
std::shared_ptr<Hero> HeroSystem::Shared(std::int32_t heroId) const {
    const std::shared_ptr<Hero>* held = _heroModel ? _heroModel->HeroDict.Find(heroId) : nullptr;
    return held ? *held : nullptr;
}

void HeroSystem::OnUpHeroLevelResponse(const google::protobuf::Message& msg) {
    const auto* reply = As<::Server::UpHeroLevelResponse>(msg);
    if (!reply) return;
    // A reply without a hero record is how a refused level-up is recognised; the held hero stays
    // as it was.
    if (!reply->has_heroinfodata()) {
        Hooks.Toast("升级失败");
        return;
    }
    const std::shared_ptr<Hero> hero = Shared(reply->heroinfodata().heroid());
    if (!hero) {
        Vell::Log::Warning(fmt::format("heroes: a level-up reply for hero {}, which is not held; ignored",
                                       reply->heroinfodata().heroid()));
        return;
    }
    auto param = std::make_shared<HeroUpLevelSuccessViewParam>();
    // Everything that needs the old values has to run before SetData overwrites them: this
    // snapshot, the gain toasts, which show the step from the current level to the next, and the
    // old level kept for the event.
    if (const cfg::Tables* tables = Tables(); tables && tables->Attr())
        for (const cfg::Role::AttrCfg* row : tables->Attr()->DataList())
            param->LastAttrDict.try_emplace(row->Key, hero->GetCurAttrByAttrType(row->Key));
    PlayUpLevelEffect(*hero);
    const std::int32_t orginLevel = hero->Data.level();
    hero->SetData(&reply->heroinfodata());
    HeroRefreshUIEvent refresh{hero, {}};
    // The success screen opens only when the reply reports a skill change; a plain level-up shows
    // just the toasts and the refresh. The refresh event and the screen each get their own
    // dictionary.
    if (reply->ishasupskill()) {
        refresh.UpSkillDict = SkillsByCurId(reply->skillupdata());
        param->SkillUpDataDict = SkillsByCurId(reply->skillupdata());
        param->Hero = hero;
        Hooks.OpenUpLevelSuccess(param);
    }
    UpLoadingHeroLevelByName(*hero);
    SendEvent(refresh);
    SendEvent(HeroUpLevelRedEvent{});
    // Goes on the global bus, not the architecture's, and carries the old and new level, such as 9
    // and 10.
    Oru::Core::EventSystems::TypeEventSystem::Global().Send(HeroUpLevelEvent{orginLevel, hero->Data.level()});
    SendEvent(CombatCapacityChangeEvent{});
    Hooks.PlaySound(Common::AudioPathHelper::UpgradeFX);
}

void HeroSystem::OnUpHeroStarResponse(const google::protobuf::Message& msg) {
    const auto* reply = As<::Server::UpHeroStarResponse>(msg);
    if (!reply) return;
    if (!reply->has_heroinfodata()) {
        Hooks.Toast("升星失败");
        return;
    }
    const std::shared_ptr<Hero> hero = Shared(reply->heroinfodata().heroid());
    if (!hero) {
        Vell::Log::Warning(fmt::format("heroes: a star-up reply for hero {}, which is not held; ignored",
                                       reply->heroinfodata().heroid()));
        return;
    }
    // Applied before the refresh event and the screen, which both share this hero object and so
    // show the new star.
    hero->SetData(&reply->heroinfodata());
    HeroRefreshUIEvent refresh{hero, {}};
    if (reply->ishasupskill()) refresh.UpSkillDict = SkillsByCurId(reply->skillupdata());
    SendEvent(refresh);
    auto param = std::make_shared<HeroUpStarSuccessViewParam>();
    param->hero = hero;
    // The list is copied from the reply whether or not a skill change is flagged, and the screen
    // opens on each successful star-up, unlike the level-up screen.
    param->List.assign(reply->skillupdata().begin(), reply->skillupdata().end());
    Hooks.OpenUpStarSuccess(param);
    SendEvent(HeroUpStarRedEvent{});
    SendEvent(CombatCapacityChangeEvent{});
}

// Shows one toast per attribute that the next level raises, so it must run while the hero still
// has its old level.
void HeroSystem::PlayUpLevelEffect(const Hero& hero) {
    const cfg::Tables* tables = Tables();
    if (!tables || !tables->Attr()) return;
    // Finished timers are removed here, so the list does not grow with each level-up.
    std::erase_if(_toastTimers, [](const Vell::Timer& t) { return !t.IsActive(); });
    float at = 0;
    int k = 0;
    for (const cfg::Role::AttrCfg* row : tables->Attr()->DataList()) {
        const std::int64_t gain = hero.GetCurToNextAddAttrTypeValue(row->Key);
        if (gain == 0) continue;
        // Attributes without a gain are skipped before k advances, so they leave no gap. The
        // growing k is added to the running sum: four gains appear at 0, 0.5, 1.5 and 3 seconds.
        at += static_cast<float>(k++) * kToastStepSeconds;
        Oru::Core::UI::UIToastParam param;
        param.content = fmt::format("{}    +{}", row->Name.view(), gain);
        param.bgShow = false;
        param.color = Vell::Color(0, 1, 0, 1);
        param.screenPoint = Vell::Vector2(static_cast<float>(Vell::Screen::width()) * 0.5f,
                                          static_cast<float>(Vell::Screen::height()) * 0.5f + 300.0f);
        param.stay = 0.3f;
        param.fadeoutDuration = 1.0f;
        param.fadeoutOffset = 300.0f;
        // The first toast is due at once and needs no timer.
        if (at == 0) {
            Hooks.ToastWith(param);
            continue;
        }
        // The parameter is captured by value because the local one is gone when the timer fires;
        // the timer is kept so the destructor can cancel it.
        _toastTimers.push_back(Vell::Timer::Start(at, [this, param] { Hooks.ToastWith(param); }));
    }
}

void HeroSystem::UpLoadingHeroLevelByName(const Hero& hero) {
    const cfg::Hero::HeroBaseCfg* row = hero.HeroBaseCfg();
    const std::string name = row ? std::string(row->HeroName.view()) : std::string();
    const char* key = nullptr;
    // The name must not be empty, because FirstHeroName is also empty without a catalogue and two
    // empty names would match. The first catalogue row wins over the fixed name below; a hero
    // matching neither is only logged, and no level is reported.
    if (!name.empty() && name == FirstHeroName())
        key = "role1_level";
    else if (name == "雷")
        key = "role2_level";
    if (!key) {
        Vell::Log::Info("保存英雄等级失败！！！没有这个英雄类型：" + name);
        return;
    }
    Hooks.UserSet(key, hero.Data.level());
}

void HeroSystem::UpHeroLevel(std::int32_t heroId) {
    const Hero* hero = GetHeroByHeroId(heroId);
    if (!hero) return Hooks.Toast("没有该英雄");
    // Tested before the row look-up, so a hero at its cap gets the message even where the table
    // has a further row.
    if (hero->Data.maxlevel() <= hero->Data.level()) return Hooks.Toast("当前达到最高等级");
    // Only a missing row ends here; a row of no cost is a free level and is asked for.
    const cfg::Tables* tables = Tables();
    // Rows are keyed by the level being reached: a hero at level 9 needs row 10.
    if (!tables || !tables->HeroUpLevel() || !tables->HeroUpLevel()->GetOrDefault(hero->Data.level() + 1))
        return;
    // Only the request goes out here. The level changes in OnUpHeroLevelResponse, so pressing
    // again before the reply asks from the same old level.
    if (cfg::Rules::CanLevelHero(*tables->HeroUpLevel(), hero->Data.level(), hero->Data.maxlevel(),
                                 Hooks.ItemCount))
        return _heroApi->UpHeroLevelRequest(heroId);
    // The shortage toast waits for the push-gift check to finish and is not shown if the hook
    // never calls back.
    Hooks.PushGiftCheckProp({kLevelItemId}, [this] { Hooks.Toast("升级所需道具不够"); });
}

void HeroSystem::UpHeroStar(std::int32_t heroId) {
    const Hero* hero = GetHeroByHeroId(heroId);
    if (!hero) return Hooks.Toast("没有该英雄");
    // No cost means no further star step, which is reported as full stars. A cost also proves that
    // the tables and the star table exist, which the dereference below relies on.
    if (!GetUpStarConsume(*hero)) return Hooks.Toast("已满星");
    if (cfg::Rules::CanStarHero(*Tables()->HeroUpStar(), hero->HeroId(), hero->Data.starlevel(),
                                hero->Data.unlock(), Hooks.ItemCount))
        return _heroApi->UpHeroStarRequest(heroId);
    const cfg::Hero::HeroBaseCfg* row = hero->HeroBaseCfg();
    // The gift check is given the hero's own shard item, or 0 when the catalogue has no row for
    // the hero.
    Hooks.PushGiftCheckProp({row ? row->DebrisId : 0}, [this] { Hooks.Toast("所需道具不够"); });
}

void HeroSystem::ChangeGoIntoBattle(std::int32_t id) {
    // Sent without any local check; the mark moves only when OnChangeGoIntoBattleResponse arrives.
    _heroApi->ChangeGoIntoBattleRequest(id);
}

void HeroSystem::Conversion(std::int32_t heroDebrisId, std::int32_t num) {
    // The item must exist as well as cover the amount: holding 30 allows a num of 30 but not 31.
    if (Hooks.HasItem(kUniversalShardId) && Hooks.ItemCount(kUniversalShardId) >= num)
        return _heroApi->HeroConversionRequest(heroDebrisId, num);
    Hooks.Toast("万能碎片不足");
}

Hero* HeroSystem::GetHeroByHeroId(std::int32_t heroId) const {
    return _heroModel ? _heroModel->Find(heroId) : nullptr;
}

// Despite being a look-up, this can send a request and writes star values into the hero it
// returns. BattleHeroOrDefault is the choice for callers that must not ask the server.
Hero* HeroSystem::GetIsGoIntoBattle() {
    if (!_heroModel) return nullptr;
    Hero* found = nullptr;
    // The first marked hero in list order is taken.
    for (const auto& [id, hero] : _heroModel->HeroDict)
        if (hero->Data.isgointobattle()) {
            found = hero.get();
            break;
        }
    if (!found) {
        // Asked on every look-up until a reply marks a hero.
        _heroApi->ChangeGoIntoBattleRequest(_heroModel->DefaultHeroId);
        found = _heroModel->Find(_heroModel->DefaultHeroId);
        if (!found) return nullptr;
    }
    // Skin and weapon stars are copied from the decoration model on each call, or set to 0 without
    // that model, so the returned record agrees with the worn looks at that moment. Heroes fetched
    // another way keep whatever stars their record last had.
    found->Data.set_skinstar(_decorationModel ? _decorationModel->StarOf(1, found->Data.skinid()) : 0);
    found->Data.set_weaponstar(_decorationModel ? _decorationModel->StarOf(2, found->Data.weaponid()) : 0);
    return found;
}

// The level is the row key, so the cost of going from 9 to 10 is found under 10. The span points
// into the config row and owns nothing, so it must not outlive the tables; it is empty for an
// unknown level.
std::span<const cfg::item::Simple> HeroSystem::GetUpLevelConsume(std::int32_t level) const {
    const cfg::Tables* tables = Tables();
    const cfg::Hero::HeroUpLevelCfg* row =
        tables && tables->HeroUpLevel() ? tables->HeroUpLevel()->GetOrDefault(level) : nullptr;
    if (!row) return {};
    return {row->Consumable.begin(), row->Consumable.end()};
}

// Points into the config step without copying. Null stands for a missing star table as well as for
// no step to take, so a caller cannot tell the two apart.
const cfg::item::Simple* HeroSystem::GetUpStarConsume(const Hero& hero) const {
    const cfg::Tables* tables = Tables();
    if (!tables || !tables->HeroUpStar()) return nullptr;
    const cfg::Hero::UpStarData* step = cfg::Rules::HeroStarStep(*tables->HeroUpStar(), hero.HeroId(),
                                                                 hero.Data.starlevel(), hero.Data.unlock());
    return step ? &step->Consumables : nullptr;
}

std::pair<bool, std::vector<cfg::item::Simple>> HeroSystem::IsCanUpStarUp(const Hero& hero) const {
    const cfg::item::Simple* cost = GetUpStarConsume(hero);
    if (!cost) return {false, std::vector<cfg::item::Simple>{}};
    const std::int64_t owned = Hooks.ItemCount(cost->Id);
    // Falling short gives false with an empty list. With a cost of 20, holding 12 ends here, while
    // holding 35 returns true and one entry of 20.
    if (owned < cost->Num) return {false, std::vector<cfg::item::Simple>{}};
    std::vector<cfg::item::Simple> list;
    // Reached with nothing owned only when the cost is zero or less; the answer is then true with
    // no items listed.
    if (owned != 0) {
        cfg::item::Simple& s = list.emplace_back();
        s.Id = cost->Id;
        s.Num = std::min(cost->Num, owned);
    }
    return {true, std::move(list)};
}

// Lists the exclusive skill steps that the hero's next level would unlock, going through the skill
// records it already has.
std::vector<const cfg::Hero::LevelUpSkillS*> HeroSystem::GetUpSkillList(std::int32_t heroId) const {
    std::vector<const cfg::Hero::LevelUpSkillS*> out;
    const Hero* hero = GetHeroByHeroId(heroId);
    const cfg::Tables* tables = Tables();
    if (!hero || !tables || !tables->HeroExclusiveKillUp()) return out;
    for (const ::App::HeroExclusiveKillData& record : hero->Data.exclusivekilldatalist()) {
        const cfg::Hero::LevelUpSkillS* step = cfg::Rules::ExclusiveNext(
            *tables->HeroExclusiveKillUp(), heroId, {record.siteid(), record.level(), 0});
        // Only an exact match counts: at level 9 a step with UnLevel 10 is listed, one with 9 or
        // 11 is not. Widening to 64 bits keeps the addition from overflowing at the largest level.
        if (step && std::int64_t{step->UnLevel} == std::int64_t{hero->Data.level()} + 1) out.push_back(step);
    }
    return out;
}

// Reduces the owned talents to site and level and lets the shared rule pick the one to preview for
// the current star; a pair of zeros means the hero or the table is missing.
std::pair<std::int32_t, std::int32_t> HeroSystem::GetUpTalentList(std::int32_t heroId) const {
    const Hero* hero = GetHeroByHeroId(heroId);
    const cfg::Tables* tables = Tables();
    if (!hero || !tables || !tables->HeroTalent()) return {0, 0};
    std::vector<cfg::Rules::SlotState> slots;
    for (const ::App::HeroTalentData& record : hero->Data.ownedtalentdatalist())
        slots.push_back({record.siteid(), record.level(), 0});
    return cfg::Rules::StarPreviewTalent(*tables->HeroTalent(), heroId, slots, hero->Data.starlevel());
}

std::vector<HeroIconItemData> HeroSystem::GetHeroIconItemDatas() const {
    std::vector<HeroIconItemData> out;
    if (!_heroModel) return out;
    // Follows the model, so it lists held heroes in the order first received, locked ones
    // included. Without a catalogue row the icon name stays empty but the hero is still listed.
    for (const auto& [id, hero] : _heroModel->HeroDict) {
        HeroIconItemData d;
        d.HeroId = hero->HeroId();
        if (const cfg::Hero::HeroBaseCfg* row = hero->HeroBaseCfg())
            d.HeroIconRes = std::string(row->IconRes.view());
        d.UnLock = hero->Data.unlock();
        d.IsGoToBattle = hero->Data.isgointobattle();
        out.push_back(std::move(d));
    }
    return out;
}

// Follows the catalogue instead of the model, so heroes the server has not reported are listed
// too.
std::vector<HeroAttrItemData> HeroSystem::GetHeroAttrItemDatas() const {
    std::vector<HeroAttrItemData> out;
    const cfg::Tables* tables = Tables();
    if (!tables || !tables->HeroBase()) return out;
    for (const cfg::Hero::HeroBaseCfg* row : tables->HeroBase()->DataList()) out.push_back({row->ID});
    return out;
}

}  // namespace App::Runtime::Heroes
