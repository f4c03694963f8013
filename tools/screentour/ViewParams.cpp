/*
 * Chooses the parameter a screen is opened with and how many frames it is given to settle.
 * ParamFor first looks in a table of small factories kept here, then asks the per-feature helpers
 * in turn, and last falls back to the factory registered with the view itself. The factories read
 * the design tables at the moment a screen is asked for, so the configuration should be loaded by
 * then; where a table or row is absent, most leave the field at its default and still return a
 * parameter.
 */
#include "tools/screentour/ViewParams.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <utility>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Views/AchiveRewardViews.h"
#include "App/Runtime/Common/Views/CheatsViewParams.h"
#include "App/Runtime/Common/Views/CommonGainRewardView.h"
#include "App/Runtime/Common/Views/CommonGetResView.h"
#include "App/Runtime/Common/Views/InformationViews.h"
#include "App/Runtime/Common/Views/PurchaseViews.h"
#include "App/Runtime/Growth/Artifacts/Views/ArtifactTipsView.h"
#include "App/Runtime/Growth/Artifacts/Views/ArtifactUpStarSuccessView.h"
#include "App/Runtime/Growth/Pets/Views/PetTipsView.h"
#include "App/Runtime/Growth/Pets/Views/PetViewSkillTip.h"
#include "App/Runtime/Growth/Veins/Views/VeinTipsView.h"
#include "App/Runtime/Growth/Wings/Views/WingViews.h"
#include "App/Runtime/Heroes/HeroModel.h"
#include "App/Runtime/Heroes/Views/DecorationSubView.h"
#include "App/Runtime/Heroes/Views/DecorationTipView.h"
#include "App/Runtime/Heroes/Views/DecorationUpStarView.h"
#include "App/Runtime/Heroes/Views/HeroConversionView.h"
#include "App/Runtime/Heroes/Views/HeroSkillTipsView.h"
#include "App/Runtime/Progression/Views/EliteChapterBattlePrepareView.h"
#include "App/Runtime/Progression/Views/UnLockFunctionView.h"
#include "Oru/App/Views/AlertView.h"
#include "Oru/App/Views/MessageViews.h"
#include "Oru/App/Views/PayViews.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "tools/screentour/ArenaViewParams.h"
#include "tools/screentour/ArtifactDungeonViewParams.h"
#include "tools/screentour/BattleViewParams.h"
#include "tools/screentour/CardViewParams.h"
#include "tools/screentour/CheatsViewParams.h"
#include "tools/screentour/CuriosaViewParams.h"
#include "tools/screentour/EquipForgViewParams.h"
#include "tools/screentour/EquipTipViewParams.h"
#include "tools/screentour/EquipViewParams.h"
#include "tools/screentour/GodWarViewParams.h"
#include "tools/screentour/GrowthCardViewParams.h"
#include "tools/screentour/GuideTaskViewParams.h"
#include "tools/screentour/HeroViewParams.h"
#include "tools/screentour/LavaViewParams.h"
#include "tools/screentour/PrepareViewParams.h"
#include "tools/screentour/PushGiftViewParams.h"
#include "tools/screentour/RebateViewParams.h"
#include "tools/screentour/SevenDayViewParams.h"
#include "tools/screentour/ShopStallViewParams.h"
#include "tools/screentour/ShopViewParams.h"
#include "tools/screentour/SignLuckyViewParams.h"
#include "tools/screentour/TutorialViewParams.h"
#include "tools/screentour/WishBoxViewParams.h"

namespace ScreenTour {
namespace {

// The first book of the design data.
std::shared_ptr<Oru::Core::UI::UIViewParam> CheatsTip() {
    // Shared by three tip screens, which differ in view but not in parameter. With no tables or an
    // empty book list, Id keeps its default.
    auto p = std::make_shared<App::Runtime::Common::CheatsTipsBaseViewParam>();
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    if (t && t->Cheats() && t->Cheats()->DataList().size() > 0) p->Id = t->Cheats()->DataList()[0]->ID;
    return p;
}

namespace Views = Oru::App::Views;
namespace Common = App::Runtime::Common;
using Make = std::function<std::shared_ptr<Oru::Core::UI::UIViewParam>()>;

// An achievement reward list of the shipped items.
std::shared_ptr<Oru::Core::UI::UIViewParam> AchiveReward(
    std::initializer_list<std::pair<std::int32_t, std::int64_t>> items) {
    auto p = std::make_shared<Common::CommonFinalAchiveRewardViewParam>();
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    // A reward whose id has no item row is still listed, with a null config pointer beside its id
    // and amount, so the number of entries matches the input.
    for (const auto& [id, num] : items)
        p->RewardList.push_back({id, t && t->Item() ? t->Item()->GetOrDefault(id) : nullptr, num});
    return p;
}

// One row per screen whose defaults show nothing worth looking at.
const std::map<std::string, Make>& Table() {
    // Built once, on the first lookup, but it holds factories and not parameters. Each request
    // therefore gets a new object, and nothing touches the design tables or loads a sprite until
    // its screen is asked for.
    static const std::map<std::string, Make> table = {
        {"AlertView",
         [] {
             // The sprite callbacks capture this shared pointer by value, so the parameter lives
             // until both are done with it, even if the view has gone. The icons may arrive after
             // the parameter has been returned.
             auto p = std::make_shared<Views::AlertViewParam>();
             p->title = "提示";
             p->content = "网络波动较大，请检查网络,请重试。";
             // Both buttons carry the icons that the game's own alerts give them.
             Oru::Core::Manager::ResManager::LoadSpriteAsync(
                 Common::ConstantField::CommonAtlas, "Common_Btn_1_1_M",
                 [p](Vell::Ref<Vell::Sprite> s) { p->btnConfirmIcon = std::move(s); });
             Oru::Core::Manager::ResManager::LoadSpriteAsync(
                 Common::ConstantField::CommonAtlas, "Common_Btn_1_2_M",
                 [p](Vell::Ref<Vell::Sprite> s) { p->btnCancelIcon = std::move(s); });
             return p;
         }},
        {"MessagePopupView",
         [] {
             auto p = std::make_shared<Views::MessagePopupViewParam>();
             p->title = "公告";
             p->content = "欢迎来到游戏！\n每日登录可领取奖励。";
             return p;
         }},
        {"MessageDrawerView",
         [] {
             auto p = std::make_shared<Views::MessageDrawerViewParam>();
             p->title = "用户协议";
             p->content = "请仔细阅读以下条款。";
             return p;
         }},
        {"PayQRCodeView",
         [] {
             auto p = std::make_shared<Views::PayQRCodeViewParam>();
             p->content = "https://example.com/pay/0001";
             return p;
         }},
        {"CommonGainRewardView",
         [] {
             auto reward = std::make_shared<::Server::CommonReward>();
             // Twelve different items with amounts from 1 to 128000 fill several cells and
             // exercise both short and long numbers.
             const std::pair<int, std::int64_t> items[] = {{100001, 128000}, {2, 300}, {3, 60},   {4, 25},
                                                           {5, 15000},       {6, 80},  {101, 12}, {102, 3},
                                                           {103, 1},         {104, 2}, {105, 5},  {106, 5}};
             for (const auto& [id, num] : items) {
                 ::App::ItemInfoData* item = reward->add_items();
                 item->set_id(id);
                 item->set_num(num);
                 // Item 104 alone carries the new mark, so marked and unmarked cells can be
                 // compared on one page.
                 item->set_isnew(id == 104);
             }
             auto p = std::make_shared<Common::CommonGainRewardParam>();
             p->Reward = reward;
             p->IsShowDoubleSweepReward = true;
             p->Chapterid = 1;
             return p;
         }},
        {"CommonFinalAchiveRewardView",
         [] {
             // Nine entries here against three on the next screen give the two reward layouts a
             // long and a short list through the same helper.
             return AchiveReward({{100001, 500000},
                                  {2, 1200},
                                  {3, 60},
                                  {4, 300},
                                  {5, 8000},
                                  {6, 50},
                                  {101, 20},
                                  {102, 5},
                                  {103, 1}});
         }},
        {"CommonAchiveRewardView",
         [] {
             return AchiveReward({{2, 300}, {102, 2}, {103, 1}});
         }},
        {"ItemTipsView",
         [] {
             auto p = std::make_shared<Common::ItemTipsViewParam>();
             const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
             // GetOrDefault gives null for an unknown id, so itemCfg can be null even when the
             // table is loaded.
             if (t && t->Item()) p->itemCfg = t->Item()->GetOrDefault(102);
             return p;
         }},
        {"ArtifactTipsView",
         [] {
             auto p = std::make_shared<App::Runtime::Growth::Artifacts::ArtifactTipsViewParam>();
             p->Id = 2;
             return p;
         }},
        {"ArtifactUpStarSuccessView",
         [] {
             auto p = std::make_shared<App::Runtime::Growth::Artifacts::ArtifactUpStarSuccessViewParam>();
             p->Id = 1;
             return p;
         }},
        {"EliteChapterBattlePrepareView",
         [] {
             auto p = std::make_shared<App::Runtime::Progression::EliteChapterBattlePrepareViewParams>();
             p->EliteChapterid = 1;
             return p;
         }},
        {"PetTipsView",
         [] {
             auto p = std::make_shared<App::Runtime::Growth::PetTipsViewParam>();
             p->Id = 3001;
             return p;
         }},
        {"PetViewSkillTip",
         [] {
             auto p = std::make_shared<App::Runtime::Growth::PetViewSkillTipParam>();
             const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
             // The skill row comes from the design data, while the unlock level and pet id below
             // are fixed, so they are set even when the row is missing.
             if (t && t->TalentSkill()) p->SkillCfg = t->TalentSkill()->GetOrDefault(2);
             p->UnlockLevel = 5;
             p->PetId = 3001;
             return p;
         }},
        {"WingMainView",
         [] {
             auto p = std::make_shared<App::Runtime::Growth::WingMainViewParam>();
             p->WingViewType = App::Runtime::Growth::WingViewType::WingEnhance;
             return p;
         }},
        {"CheatsTipsInitialInfoView", CheatsTip},
        {"CheatsTipsView", CheatsTip},
        {"CheatsTipsSelectView", CheatsTip},
        {"UnLockFunctionView",
         [] {
             auto p = std::make_shared<App::Runtime::Progression::UnLockFunctionViewParam>();
             const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
             // The row is looked up by the game's own constant for the elite chapter unlock, which
             // keeps this page in step if that id changes.
             if (t && t->MainViewLockBtn())
                 p->LockBtnCfg =
                     t->MainViewLockBtn()->GetOrDefault(Common::ConstantField::UnlockEliteChapter);
             return p;
         }},
        {"RulesView",
         [] {
             auto p = std::make_shared<Common::RulesViewParam>();
             const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
             if (t && t->Vertical()) p->ShowContent = t->Vertical()->CommonRule();
             return p;
         }},
        {"TokenRewardView",
         [] {
             // What the pass screens ask before a purchase.
             static std::vector<cfg::item::Simple> rewards;
             const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
             // The list is filled on the first call that finds the item table. A call made before
             // the tables are loaded leaves it empty, and a later one tries again; once filled it
             // is not appended to, so reopening the page adds no duplicates.
             if (rewards.empty() && t && t->Item())
                 for (const auto& [id, num] : {std::pair{2, 680}, std::pair{102, 10}, std::pair{2, 120}}) {
                     // The entry is built from the config row first, then given its id and amount,
                     // so those two values win over whatever the constructor set. Item 2 appears
                     // twice, as 680 and 120, and the two stay separate entries.
                     cfg::item::Simple s(t->Item()->GetOrDefault(id));
                     s.Id = id;
                     s.Num = num;
                     rewards.push_back(std::move(s));
                 }
             auto p = std::make_shared<Common::TokenRewardViewParams>();
             p->DesStr = "是否花费<color=#E4C140>30元</color>购买<color=#E4C140>试炼令</color>？";
             p->CertainBtnStr = "30元购买";
             // ShowReward takes a plain pointer, so the list must outlive this call; that is why
             // it is static. Each parameter for this screen points at the same list, and a change
             // made through one would show in the others.
             p->ShowReward = &rewards;
             return p;
         }},
        {"RoleAttrView",
         [] {
             auto p = std::make_shared<Common::RoleAttrViewParam>();
             p->Attrs = {{cfg::Role::AttrType::Attack, 2000}, {cfg::Role::AttrType::HP, 50000}};
             p->AttackRate = 15000;
             p->HpRate = 5000;
             return p;
         }},
        {"SkillTipView",
         [] {
             auto p = std::make_shared<Common::SkillTipViewParams>();
             const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
             // The emptiness test must come before front(), which has no valid result on an empty
             // list. Without a skill the id keeps its default.
             if (t && t->FFHeroSkills() && !t->FFHeroSkills()->DataList().empty())
                 p->SkillId = t->FFHeroSkills()->DataList().front()->ID;
             return p;
         }},
        {"CombatCapacityChangeView",
         [] {
             auto p = std::make_shared<Common::CombatCapacityChangeViewParam>();
             // The two values differ by 850, a rise, so the banner has a gain to present.
             p->BeforeCombatCapacity = 12000;
             p->CurrCombatCapacity = 12850;
             return p;
         }},
        {"HeroSkillTipsView",
         [] {
             // The level-up popup's right icon: the battle hero's first skill raised to level 2.
             auto p = std::make_shared<App::Runtime::Heroes::HeroSkillTipsViewParam>();
             App::Runtime::Heroes::UpTipItemData row;
             row.LeftLevel = 1;
             row.RightLevel = 2;
             row.IsUnLock = true;
             // Hero and site are written both in this row and in the parameter below. Change them
             // together, or the popup is handed two different skills.
             row.HeroId = 1;
             row.SiteId = 1;
             p->HeroId = 1;
             p->iType = 1;
             p->SiteId = 1;
             p->UpTipItemData = row;
             p->subType = 2;
             return p;
         }},
        {"HeroConversionView",
         [] {
             auto p = std::make_shared<App::Runtime::Heroes::HeroConversionViewParam>();
             const auto* heroes =
                 App::Runtime::GameArchitecture::Interface().GetModel<App::Runtime::Heroes::HeroModel>();
             // Find gives null when the player does not hold hero 1, and a missing model is
             // treated the same way. In both cases Hero keeps its default.
             if (const auto* hero = heroes ? heroes->HeroDict.Find(1) : nullptr) p->Hero = *hero;
             return p;
         }},
        // The decoration screens: the shipped hero's first skin.
        {"DecorationSubView",
         [] {
             auto p = std::make_shared<App::Runtime::Heroes::DecorationSubViewParam>();
             p->HeroId = 1;
             return p;
         }},
        {"DecorationTipView",
         [] {
             auto p = std::make_shared<App::Runtime::Heroes::DecorationTipViewParam>();
             const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
             if (t && t->SkinBase() && !t->SkinBase()->DataList().empty()) {
                 // Skin and hero come from the same row, so the pair always matches whatever the
                 // table's first row is.
                 p->ItemId = t->SkinBase()->DataList().front()->Id;
                 p->heroId = t->SkinBase()->DataList().front()->HeroId;
             }
             p->Type = 1;
             return p;
         }},
        {"DecorationUpStarView",
         [] {
             auto p = std::make_shared<App::Runtime::Heroes::DecorationUpStarViewParam>();
             App::Runtime::Heroes::DecorationDataInfo& info = p->DataInfo;
             const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
             const auto* skin = t && t->SkinBase() && !t->SkinBase()->DataList().empty()
                                    ? t->SkinBase()->DataList().front()
                                    : nullptr;
             // Each lookup depends on the one before: no skin means no star table entry, and the
             // fields filled from either are then skipped or take a fallback.
             const auto* stars = skin && t->SkinUpStar() ? t->SkinUpStar()->GetOrDefault(skin->Id) : nullptr;
             info.Type = 1;
             info.IsUnLock = true;
             info.Star = 2;
             info.DebrisNum = 12;
             // The maximum is the number of star rows the skin has, so six rows give 6; without
             // star data it is 5, which still leaves room above the current 2.
             info.MaxStar = stars ? static_cast<std::int32_t>(stars->StarData_Index.size()) : 5;
             if (skin) {
                 info.Id = skin->Id;
                 info.HeroId = skin->HeroId;
             }
             // Find returns a pointer to the stored row pointer, hence the double dereference. Key
             // 2 must agree with the Star set above, as this row supplies the texts for the
             // current star.
             if (const auto* const* row = stars ? stars->StarData_Index.Find(2) : nullptr)
                 for (std::size_t i = 0; i < (*row)->AttrTitle.size(); ++i) {
                     // The three lists grow together, one entry per title, so an index is valid in
                     // all of them. A shorter description list is padded with empty text: three
                     // titles and two next values give a third next value of "".
                     info.AttrTitleDesc.emplace_back((*row)->AttrTitle[i]);
                     info.CurAddAttrDesc.emplace_back(i < (*row)->CurAttrDesc.size() ? (*row)->CurAttrDesc[i]
                                                                                     : "");
                     info.NextAddAttrDesc.emplace_back(
                         i < (*row)->NextAttrDesc.size() ? (*row)->NextAttrDesc[i] : "");
                 }
             // The cost is read from the row of the star being reached, 3, and not from the
             // current one, 2. If that row is absent the list of needed items stays empty.
             if (const auto* const* next = stars ? stars->StarData_Index.Find(3) : nullptr)
                 for (const cfg::item::Simple& c : (*next)->Consumables)
                     info.NeedUpStarSimples.push_back({c.Id, c.Num});
             return p;
         }},
        {"CommonGetResView",
         [] {
             // The shop's free energy offer.
             auto p = std::make_shared<Common::CommonGetResViewParam>();
             const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
             const auto* energy = t && t->Item() ? t->Item()->GetOrDefault(3) : nullptr;
             // The parentheses make the choice apply to the name alone. When the item is missing
             // the title is still the fixed suffix.
             p->Title = (energy ? energy->Name : std::string()) + "免费获取";
             p->ResId = 3;
             p->ResNum = 30;
             p->Desc = "今日剩余次数：<color=#7AD048>2</color>";
             return p;
         }},
        {"VeinTipsView",
         [] {
             // A rolled vein beside the dressed one of its type: the shipped table's first two of one type.
             auto p = std::make_shared<App::Runtime::Growth::VeinTipsParam>();
             const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
             // Both tables are needed to build a vein, so without either the parameter goes back
             // with no vein in it.
             if (!t || !t->Vein() || !t->VeinRandomAttrType()) return p;
             // Builds one vein from a table row; scale sets its strength, so that two veins
             // compared side by side show different numbers. Cfg points into the loaded tables,
             // not at a copy.
             const auto make = [t](const cfg::VeinCfg* row, std::int64_t scale) {
                 auto v = std::make_shared<App::Runtime::Growth::VeinData>();
                 v->Id = row->Id;
                 v->Level = 1;
                 v->Cfg = row;
                 // Each attribute row adds one entry, to the main or the secondary list by its
                 // flag. With scale 2 a main value is 240 and a secondary one 30; with scale 3
                 // they are 360 and 45.
                 for (const auto* attr : t->VeinRandomAttrType()->DataList())
                     (attr->IsMainAttr ? v->MainAttr : v->SecondaryAttr)
                         .push_back({static_cast<std::int32_t>(attr->AttrType),
                                     attr->IsMainAttr ? 120 * scale : 15 * scale});
                 return v;
             };
             const auto& rows = t->Vein()->DataList();
             // The break leaves just the inner loop; the NewVeinData test in this condition then
             // ends the outer one. For types 1, 2, 1 the search pairs rows 0 and 2, the first
             // being the dressed vein and the second, stronger one the new vein.
             for (std::size_t i = 0; i < rows.size() && !p->NewVeinData; ++i)
                 for (std::size_t j = i + 1; j < rows.size(); ++j)
                     if (rows[j]->VeinType == rows[i]->VeinType) {
                         p->CurrVeinData = make(rows[i], 2);
                         p->NewVeinData = make(rows[j], 3);
                         break;
                     }
             // When no two rows share a type, the first row is shown alone at scale 1, with values
             // of 120 and 15 and nothing to compare against.
             if (!p->NewVeinData && !rows.empty()) p->NewVeinData = make(rows.front(), 1);
             return p;
         }},
    };
    return table;
}

}  // namespace

// Counts are in frames while the reasons below are in seconds, so they hold for a given frame
// rate. At 60 a second, 110 frames are about 1.83 s, inside the banner's window, 80 are 1.33 s,
// just past the box's opening, and 240 are 4 s. The tour's 17-character dialogue needs 1.7 s of
// that.
int SettleFramesFor(const std::string& viewName) {
    // The banner is fully shown between 1.3 and 2.3 s.
    if (viewName == "CombatCapacityChangeView") return 110;
    // The face-down card shows once the box's one-second opening has played.
    if (viewName == "EliteBoxView") return 80;
    // The dialogue types at 0.1 s a character.
    if (viewName == "GuideTempView") return 240;
    // Half a second at 60 frames a second, for screens with no timing of their own listed here.
    return 30;
}

// The order decides which source wins, and the first non-null parameter ends the search. A null
// from a helper means the screen is not its own, so a helper must return an object for each screen
// it claims, even one with nothing to set.
std::shared_ptr<Oru::Core::UI::UIViewParam> ParamFor(const std::string& viewName) {
    // A table row takes precedence over a helper or registered factory for the same name. Both
    // calls to Table() return the same static map, so the iterators can be compared.
    if (const auto it = Table().find(viewName); it != Table().end()) return it->second();
    if (auto battle = BattleParamFor(viewName)) return battle;
    if (auto cheats = CheatsParamFor(viewName)) return cheats;
    if (auto hero = HeroParamFor(viewName)) return hero;
    if (auto equip = EquipParamFor(viewName)) return equip;
    if (auto forge = EquipForgParamFor(viewName)) return forge;
    if (auto tip = EquipTipParamFor(viewName)) return tip;
    if (auto arena = ArenaParamFor(viewName)) return arena;
    if (auto growth = GrowthCardParamFor(viewName)) return growth;
    if (auto card = CardParamFor(viewName)) return card;
    // This helper and the shop ones below also seed game state, but only after matching the name,
    // so asking them about another screen leaves that state as it was.
    if (auto gift = PushGiftParamFor(viewName)) return gift;
    if (auto stall = ShopStallParamFor(viewName)) return stall;
    if (auto prepare = PrepareParamFor(viewName)) return prepare;
    if (auto lava = LavaParamFor(viewName)) return lava;
    if (auto godWar = GodWarParamFor(viewName)) return godWar;
    if (auto dungeon = ArtifactDungeonParamFor(viewName)) return dungeon;
    if (auto shop = ShopParamFor(viewName)) return shop;
    if (auto rebate = RebateParamFor(viewName)) return rebate;
    if (auto guide = GuideTaskParamFor(viewName)) return guide;
    if (auto sevenDay = SevenDayParamFor(viewName)) return sevenDay;
    if (auto wish = WishBoxParamFor(viewName)) return wish;
    if (auto lucky = SignLuckyParamFor(viewName)) return lucky;
    if (auto curiosa = CuriosaParamFor(viewName)) return curiosa;
    if (auto tutorial = TutorialParamFor(viewName)) return tutorial;
    // The last resort is the view's registered factory, which gives a parameter nobody here has
    // filled. A name that is not registered, or a view without a factory, yields null, and the
    // caller has to allow for it.
    const auto* entry = Oru::Core::UI::UIViewRegistry::FindByName(viewName);
    return entry && entry->makeParam ? entry->makeParam() : nullptr;
}

}  // namespace ScreenTour
