#include "App/Runtime/Arena/ArenaPlayerBattleData.h"

#include <fmt/format.h>

#include <array>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/BattleModes/IBattleGrowth.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/WingQueries.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/Convert.h"

namespace App::Runtime::Arena {

namespace {

using A = cfg::Role::AttrType;
using Common::ReplyListLength;

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

// A part with no jewels yet; its star ratio is never taken.
Common::LoadoutPart Part(std::int32_t type, std::int32_t strength, std::int32_t awake) {
    Common::LoadoutPart p;
    p.PartType = type;
    p.StrengthLevel = strength;
    p.AwakeLevel = awake;
    return p;
}

bool IsPartType(std::int32_t type) {
    return type >= 0 && type < static_cast<std::int32_t>(Common::kEquipPartCount);
}

const cfg::WingCfg* WingRow(std::int32_t id) {
    const cfg::Tables* t = Tables();
    return id > 0 && t && t->Wing() ? t->Wing()->GetOrDefault(id) : nullptr;
}

const cfg::VeinCfg* VeinRow(std::int32_t id) {
    const cfg::Tables* t = Tables();
    return t && t->Vein() ? t->Vein()->GetOrDefault(id) : nullptr;
}

const cfg::ArtifactCfg* ArtifactRow(std::int32_t id) {
    const cfg::Tables* t = Tables();
    return t && t->Artifact() ? t->Artifact()->GetOrDefault(id) : nullptr;
}

template <class V>
const V* Find(const std::vector<std::pair<A, V>>& map, A kind) {
    for (const auto& [k, v] : map)
        if (k == kind) return &v;
    return nullptr;
}

std::vector<Common::LoadoutAttr> VeinAttrs(
    const google::protobuf::RepeatedPtrField<::App::VeinAttrDataInfo>& attrs) {
    std::vector<Common::LoadoutAttr> out;
    const int n = ReplyListLength(attrs.size(), "arena loadout: {} vein attributes, {} kept");
    for (int i = 0; i < n; ++i) out.push_back({attrs[i].type(), attrs[i].value()});
    return out;
}

}  // namespace

void ArenaPlayerBattleData::Clear() {
    *this = ArenaPlayerBattleData{};
}

void ArenaPlayerBattleData::SetWings(std::int32_t wear, std::int32_t high) {
    WearWingID = wear;
    HighWingid = high;
    // A wing without a row leaves the row field as it stands.
    if (const cfg::WingCfg* row = WingRow(wear)) WearWingCfg = row;
    if (const cfg::WingCfg* row = WingRow(high)) HighWingCfg = row;
}

void ArenaPlayerBattleData::PadParts() {
    std::array<bool, Common::kEquipPartCount> held{};
    // A part type of no slot is kept as sent; it fills none of the six.
    for (const auto& p : EquipPartDatas)
        if (IsPartType(p.PartType)) held[static_cast<std::size_t>(p.PartType)] = true;
    for (std::size_t type = 0; type < held.size(); ++type)
        if (!held[type]) EquipPartDatas.push_back(Part(static_cast<std::int32_t>(type), 0, 0));
}

void ArenaPlayerBattleData::AddBaseRates(AttrMap& attrs) const {
    const cfg::Tables* t = Tables();
    const auto* v = t ? t->FFVertical() : nullptr;
    attrs[A::HealRate] += v ? v->InitHealRate() : 0;
    attrs[A::CritHurtP] += v ? v->InitCritHurtP() : 0;
}

void ArenaPlayerBattleData::SetBattleData(const ::App::ArenaPlayerBattleInfoData& data) {
    Clear();
    IsRobot = data.isrobot();
    Arenaid = data.id();
    const auto heroes = [&] {
        const int n = ReplyListLength(data.herodatas_size(), "arena loadout: {} heroes, {} kept");
        for (int i = 0; i < n; ++i) {
            HeroDatas.push_back(data.herodatas(i));
            if (data.herodatas(i).isgointobattle()) BattleHero = data.herodatas(i);
        }
    };
    if (IsRobot) {
        heroes();
        SetWings(data.wearwingid(), data.unlockhighwingid());
        BattleAttr[A::Attack] = data.finalattack();
        BattleAttr[A::HP] = data.finalhp();
        return;
    }
    Name = data.name();
    Head = data.headportrait();
    HeadWin = data.headportraitframe();
    NickName = data.nickname();
    EquipResonanceLevel = data.equipresonancelevel();

    const int equips = ReplyListLength(data.equipdatas_size(), "arena loadout: {} pieces, {} kept");
    for (int i = 0; i < equips; ++i) {
        const ::App::EquipInfoData& e = data.equipdatas(i);
        auto& item = EquipItemDatas.emplace_back();
        item.Cid = e.cid();
        item.Level = e.level();
        item.SuitType = e.suittype();
        item.IsWear = true;
        const int attrs =
            ReplyListLength(e.secondattrs_size(), "arena loadout: {} secondary attributes, {} kept");
        for (int j = 0; j < attrs; ++j)
            item.SecondAttrs.push_back(
                {.Index = e.secondattrs(j).index(), .type = e.secondattrs(j).attrtype()});
    }

    const int parts = ReplyListLength(data.equippartdatas_size(), "arena loadout: {} parts, {} read");
    for (int i = 0; i < parts; ++i) {
        const ::App::EquipPartInfoData& p = data.equippartdatas(i);
        EquipPartDatas.push_back(Part(p.parttype(), p.strengthlevel(), p.awakelevel()));
    }
    // Each part takes the jewels of its type, in record order.
    const int jewels = ReplyListLength(data.equipjeweldatas_size(), "arena loadout: {} jewels, {} read");
    for (auto& part : EquipPartDatas)
        for (int i = 0; i < jewels; ++i) {
            const ::App::EquipJewelInfoData& j = data.equipjeweldatas(i);
            if (part.PartType == j.parttype())
                part.EquipJewelDatas.push_back(
                    {.Cid = j.cid(), .Index = j.index(), .PartType = j.parttype()});
        }
    PadParts();

    const int pets = ReplyListLength(data.petdatas_size(), "arena loadout: {} pets, {} kept");
    for (int i = 0; i < pets; ++i) {
        const ::App::PetInfoData& p = data.petdatas(i);
        PetDatas.push_back(
            {.Cid = p.cid(), .Level = p.level(), .Count = p.count(), .IsBattle = p.isbattle()});
        if (p.isbattle()) BattlePet = PetDatas.back();
    }

    const int cheats = ReplyListLength(data.cheatdatas_size(), "arena loadout: {} cheats, {} kept");
    CheatsInfoDatas.assign(data.cheatdatas().begin(), data.cheatdatas().begin() + cheats);
    heroes();
    SetWings(data.wearwingid(), data.unlockhighwingid());

    const int veins = ReplyListLength(data.veindatas_size(), "arena loadout: {} veins, {} kept");
    for (int i = 0; i < veins; ++i) {
        const ::App::VeinDataInfo& v = data.veindatas(i);
        auto& vein = VeinDatas.emplace_back();
        vein.Id = v.id();
        vein.Level = v.level();
        vein.IsDressed = v.isdressed();
        // Without a row the vein counts for nothing where its row is read.
        vein.Cfg = VeinRow(v.id());
        vein.MainAttr = VeinAttrs(v.mainattr());
        vein.SecondaryAttr = VeinAttrs(v.secondaryattr());
    }
    const int talents = ReplyListLength(data.tanlentskillid_size(), "arena loadout: {} talents, {} kept");
    TanlentSkillid.assign(data.tanlentskillid().begin(), data.tanlentskillid().begin() + talents);

    WearArtifact = data.wearartifact();
    const int artifacts = ReplyListLength(data.artifactdatas_size(), "arena loadout: {} artifacts, {} kept");
    for (int i = 0; i < artifacts; ++i) {
        const ::App::ArtifactDataInfo& a = data.artifactdatas(i);
        auto& info = ArtifactInfoS.emplace_back();
        info.Id = a.id();
        info.Level = a.level();
        info.Star = a.star();
        info.Num = a.num();
        info.Cfg = ArtifactRow(a.id());
        if (info.Id == WearArtifact) WearArtifactInfo = info;
    }

    BattleAttr[A::Attack] = data.finalattack();
    BattleAttr[A::HP] = data.finalhp();
    const int attrs = ReplyListLength(data.heroattrdata_size(), "arena loadout: {} attributes, {} read");
    // Each kind is inserted once, any kind the record names; Attack and HP come whole in their own fields.
    for (int i = 0; i < attrs; ++i)
        BattleAttr.try_emplace(static_cast<A>(data.heroattrdata(i).attrtype()), data.heroattrdata(i).value());
    AddBaseRates(BattleAttr);

    Userid = data.userid();
    Power = data.power();
    const int prepCheats =
        ReplyListLength(data.preparecheats_size(), "arena loadout: {} picked cheats, {} kept");
    PrepareCheats.assign(data.preparecheats().begin(), data.preparecheats().begin() + prepCheats);
    const int prepSkills =
        ReplyListLength(data.prepareskill_size(), "arena loadout: {} picked skills, {} kept");
    PrepareSKill.assign(data.prepareskill().begin(), data.prepareskill().begin() + prepSkills);
}

void ArenaPlayerBattleData::SetSelfBattleData(const SelfLoadoutSources& s) {
    Clear();
    IsRobot = false;
    Arenaid = s.ArenaID;
    if (s.SelfRankItem) {
        Name = s.SelfRankItem->name();
        Head = s.SelfRankItem->headportrait();
        HeadWin = s.SelfRankItem->headwin();
        NickName = s.SelfRankItem->nickname();
    }
    if (!s.Utilities) return;
    const auto& u = *s.Utilities;
    if (const auto* q = u.GetUtility<Common::IEquipWingTaskQueries>())
        EquipResonanceLevel = q->ResonanceLevel();
    const auto* equip = u.GetUtility<Common::IEquipLoadoutQueries>();
    if (equip) {
        EquipItemDatas = equip->SelectSuitItems();
        for (auto& item : EquipItemDatas) item.IsWear = true;
        // Every part as the equipment holds it, as a record's are.
        for (const auto& p : equip->EquipParts()) {
            auto& part = EquipPartDatas.emplace_back(Part(p.PartType, p.StrengthLevel, p.AwakeLevel));
            for (const auto& j : p.EquipJewelDatas)
                if (j.PartType == p.PartType) part.EquipJewelDatas.push_back(j);
        }
    }
    PadParts();
    if (const auto* q = u.GetUtility<Common::IPetLoadoutQueries>())
        for (const auto& p : q->AllPets()) {
            if (p.Count <= 0) continue;
            PetDatas.push_back(p);
            if (p.IsBattle) BattlePet = p;
        }
    if (const auto* q = u.GetUtility<Common::ICheatsLoadoutQueries>())
        CheatsInfoDatas = q->AlreadyHaveCheats();
    if (const auto* q = u.GetUtility<Common::IHeroLoadoutQueries>())
        for (const auto& h : q->UnlockedHeroes()) {
            HeroDatas.push_back(h);
            if (h.isgointobattle()) BattleHero = h;
        }
    const auto* worn = u.GetUtility<Common::IWornWingQueries>();
    const auto* highest = u.GetUtility<Common::IHighestWingQueries>();
    SetWings(worn ? worn->WornWingCid() : 0, highest ? highest->HighestWingCid() : 0);
    if (const auto* q = u.GetUtility<Common::IVeinLoadoutQueries>())
        for (const auto& v : q->DressedVeins()) {
            const cfg::VeinCfg* row = VeinRow(v.Id);
            if (!row) {
                Vell::Log::Warning(fmt::format("arena loadout: own vein {} has no row; skipped", v.Id));
                continue;
            }
            VeinData& vein = VeinDatas.emplace_back();
            static_cast<Common::LoadoutVein&>(vein) = v;
            vein.Cfg = row;
        }
    if (const auto* q = u.GetUtility<Common::ITalentBattleQueries>())
        TanlentSkillid = q->AlreadyIsBattleTalentList();
    if (const auto* q = u.GetUtility<Common::IArtifactLoadoutQueries>()) {
        WearArtifact = q->CurrBattleArtifact();
        for (const auto& a : q->AllArtifacts()) {
            const cfg::ArtifactCfg* row = ArtifactRow(a.Id);
            if (!row) {
                Vell::Log::Warning(fmt::format("arena loadout: own artifact {} has no row; skipped", a.Id));
                continue;
            }
            ArtifactInfo& info = ArtifactInfoS.emplace_back();
            static_cast<Common::LoadoutArtifact&>(info) = a;
            info.Cfg = row;
            if (info.Id == WearArtifact) WearArtifactInfo = info;
        }
    }
    const auto* growth = u.GetUtility<BattleModes::IBattleGrowth>();
    const auto [attack, hp] =
        growth ? growth->GetFinalAttrValue() : std::pair<std::int64_t, std::int64_t>{0, 0};
    BattleAttr[A::Attack] = attack;
    BattleAttr[A::HP] = hp;
    SetSelfBattleAttr(u);
    Userid = s.Userid;
    Power = s.Power;
    PrepareCheats = s.PrepareCheats;
    PrepareSKill = s.PrepareSkill;
}

void ArenaPlayerBattleData::SetSelfBattleAttr(const Oru::Core::Architecture::ICanGetUtility& u) {
    const auto* growth = u.GetUtility<BattleModes::IBattleGrowth>();
    if (!growth) {
        Vell::Log::Warning("arena loadout: no growth to sum; only the base rates are added");
        AttrMap base;
        AddBaseRates(base);
        for (const auto& [k, v] : base) BattleAttr[k] = v;
        return;
    }
    constexpr A kIgnored[] = {A::Attack, A::HP};
    const auto petMap = growth->GetAllPetFinalAttr();
    const auto suitMap = growth->GetEquipSuitAttr(kIgnored);
    const auto artifactMap = growth->GetAllArtifactAttrTotalValue();
    const auto veinMap = growth->GetAllVeinAttrValue();

    AttrMap result;
    const cfg::Tables* t = Tables();
    if (t && t->Attr())
        for (const cfg::Role::AttrCfg* row : t->Attr()->DataList()) {
            const A key = row->Key;
            if (key == A::Attack || key == A::HP || row->IsInBattle != 1) continue;
            float s =
                growth->GetBattleHeroFinalAttrByAttType(key) + growth->GetTalentAttrValueByAttrType(key);
            if (const float* p = Find(petMap, key)) s += *p;
            if (const std::int64_t* a = Find(artifactMap, key)) s += static_cast<float>(*a);
            if (const std::int64_t* suit = Find(suitMap, key))
                s += static_cast<float>(row->IsPercentage == 1 ? *suit * 100 : *suit);
            if (const double* v = Find(veinMap, key))
                s += static_cast<float>(Vell::Lang::Convert::CastToInt64(*v));
            if (s > 0.0f) result[key] = Vell::Lang::Convert::CastToInt64(s);
        }
    AddBaseRates(result);
    for (const auto& [k, v] : result) BattleAttr[k] = v;
}

void ArenaPlayerBattleData::SetArenaInfo(const ::App::LeaderboardRankItem* item) {
    if (!item) return;
    Name = item->name();
    Head = item->headportrait();
    HeadWin = item->headwin();
    NickName = item->nickname();
}

void ArenaPlayerBattleData::SetArenaInfo(const ::App::ArenaBattleHistoryPlayerInfoData* item) {
    if (!item) return;
    Name = item->challengename();
    Head = item->challengeheadportrait();
    HeadWin = item->challengeheadframe();
}

std::optional<IndividuationViewData> ArenaPlayerBattleData::GetIndividuationViewData() const {
    if (IsRobot) return std::nullopt;
    const cfg::Tables* t = Tables();
    const cfg::WingCfg* first = nullptr;
    if (t && t->Wing() && !t->Wing()->DataList().empty()) first = *t->Wing()->DataList().begin();
    IndividuationViewData card;
    card.EquipItemDatas = EquipItemDatas;
    card.EquipPartDatas = EquipPartDatas;
    card.PetData = BattlePet;
    card.WearArtifactInfo = WearArtifactInfo;
    card.WearWingCfg = WearWingCfg ? WearWingCfg : first;
    card.HighWingCfg = HighWingCfg ? HighWingCfg : first;
    card.Hero = BattleHero;
    card.Name = Name;
    card.Power = Power;
    card.Userid = Userid;
    card.NickName = NickName;
    return card;
}

}  // namespace App::Runtime::Arena
