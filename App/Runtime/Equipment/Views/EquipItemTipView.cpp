/*
 * Opens the equipment tip, decides what its one or two cards show, and fills them. Open packs a
 * request into a view param; OnShow turns the param into a main piece, an optional compare piece,
 * and a suit count and step for each, then passes them to the cards. OnCreate has to run Init on
 * the cards before that, because the buttons and the secondary and jewel rows depend on the system
 * and model set there. A card keeps the last piece it was given, and its button handlers act on
 * that piece.
 */
#include "App/Runtime/Equipment/Views/EquipItemTipView.h"

#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/NarrowEnum.h"
#include "App/Config/Rules/EquipRules.h"
#include "App/Config/Rules/HeroRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Equipment/EquipSystem.h"
#include "App/Runtime/Equipment/EquipValues.h"
#include "App/Runtime/Equipment/Views/EquipDisassembleView.h"
#include "App/Runtime/Equipment/Views/EquipForgView.h"
#include "App/Runtime/Equipment/Views/EquipViewTexts.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Equipment {
namespace {

using namespace Common::ViewKit;
using namespace EquipViewTexts;
using Forg::AttrName;
using Forg::AttrRecord;
using Forg::ChildAs;
using Forg::SetText;
using Vell::Lang::StringFormat;

Vell::Color Html(const char* text) {
    return Oru::Core::Extensions::ColorExtension::HtmlStringToColor(std::string_view(text),
                                                                    Vell::Color::white());
}

std::int32_t RowStep(const EquipItemData& piece) {
    const auto* cfg = piece.GetCfg();
    return cfg ? cfg->Step : 0;
}

// Falls back to 0 without a system; the suit line then reads 0 of the total in plain colour.
std::int32_t CountSuit(const EquipSystem* system, cfg::EquipSuitType suit, std::int32_t step) {
    return system ? system->GetWearSuitCount(suit, step) : 0;
}

void OpenForgStrength(cfg::item::EquipPartType part) {
    EquipForgView::Open(EquipForgViewType::StrengthView, part);
}

void OpenDisassemble(const EquipItemPtr& piece) {
    auto p = std::make_shared<EquipDisassembleViewParam>();
    p->EquipItemData = piece;
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(EquipDisassembleView), p).Forget();
}

// A loadout copy as a piece of its own, never the bag's piece of the same part.
EquipItemPtr FromLoadout(const std::optional<Common::LoadoutEquipItem>& copy) {
    if (!copy) return nullptr;
    // Uid and the lock flag are not filled, so this piece can't stand in for a bag piece in calls
    // that go by Uid. OnShow marks the card read-only for it.
    auto piece = std::make_shared<EquipItemData>();
    piece->Cid = copy->Cid;
    piece->Level = copy->Level;
    piece->IsWear = copy->IsWear;
    piece->SuitType = cfg::EnumOrNone<cfg::EquipSuitType>(copy->SuitType, "EquipSuitType");
    for (const Common::LoadoutSecondAttr& line : copy->SecondAttrs)
        piece->SecondAttrs.push_back(
            {cfg::EnumOrNone<cfg::Role::AttrType>(line.type, "AttrType"), line.Index, false});
    return piece;
}

EquipPartData FromLoadout(const Common::LoadoutPart& copy) {
    EquipPartData part;
    part.PartType = cfg::EnumOrNone<cfg::item::EquipPartType>(copy.PartType, "EquipPartType");
    part.StrengthLevel = copy.StrengthLevel;
    part.AwakeLevel = copy.AwakeLevel;
    part.LevelStarEnhanceRatio = copy.LevelStarEnhanceRatio;
    for (const Common::LoadoutJewel& j : copy.EquipJewelDatas) {
        auto jewel = std::make_shared<EquipJewelData>();
        // Set by hand because ShowJewels counts only jewels with IsWear towards the open slots.
        jewel->IsWear = true;
        jewel->Cid = j.Cid;
        jewel->Index = j.Index;
        jewel->PartType = part.PartType;
        part.EquipJewelDatas.push_back(std::move(jewel));
    }
    return part;
}

}  // namespace

ORU_REGISTER_COMPONENT(EquipItemTip);
ORU_REGISTER_VIEW(EquipItemTipView);

// Hands out the model's own pointer, null without a model. OnShow copies the part behind it before
// use.
const EquipPartData* GetSelfEquipPartData(cfg::item::EquipPartType equipPartType) {
    const auto* model = GameArchitecture::Interface().GetModel<EquipModel>();
    return model ? model->GetEquipPartData(equipPartType) : nullptr;
}

// The selected suit is a map keyed by the part type's integer value, hence the cast before the
// lookup.
EquipItemPtr GetSelfEquipItemData(cfg::item::EquipPartType equipPartType) {
    const auto* model = GameArchitecture::Interface().GetModel<EquipModel>();
    const auto suit = model ? model->GetSelectEquipSuit() : std::nullopt;
    if (!suit) return nullptr;
    const auto it = suit->find(static_cast<std::int32_t>(equipPartType));
    return it == suit->end() ? nullptr : it->second;
}

// Copies the request field by field. The param's loadout piece, its part and its SuitCount are not
// set on this path and keep their defaults.
void EquipItemTipView::Open(const EquipTipRequest& r) {
    auto p = std::make_shared<EquipItemTipViewParam>();
    p->EquipItemData = r.EquipItemData;
    p->CompareData = r.CompareData;
    p->IsCompare = r.IsCompare;
    p->IsShowCfgItem = r.IsShowCfgItem;
    p->Cid = r.Cid;
    p->CStep = r.CStep;
    p->CSuitType = r.CSuitType;
    p->IsShowFunction1 = r.IsShowFunction1;
    p->IsShowFunction2 = r.IsShowFunction2;
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(EquipItemTipView), p).Forget();
}

EquipItemPtr EquipItemTipView::CreateEquipItemData(std::int32_t Cid) {
    auto piece = std::make_shared<EquipItemData>();
    piece->Cid = Cid;
    if (const auto* cfg = piece->GetCfg())
        for (std::int32_t i = 0; i < cfg->SecondaryAttrCount; ++i)
            piece->SecondAttrs.push_back({cfg::Role::AttrType::NU, i, false});
    return piece;
}

void EquipItemTipView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    auto& game = GameArchitecture::Interface();
    auto* system = game.GetSystem<EquipSystem>();
    auto* model = game.GetModel<EquipModel>();
    // Both cards get the same callback, so a button on either one closes the whole tip.
    const auto close = BindWeak(this, [](EquipItemTipView& v) { v.Close(); });
    for (const auto& card : {c->EquipItemTip1, c->EquipItemTip2})
        if (card.IsAlive()) card->Init(system, model, close);
}

void EquipItemTipView::OnShow() {
    UIView::OnShow();
    // A param of another type casts to null, and the tip closes at once instead of showing stale
    // cards.
    const auto p = std::dynamic_pointer_cast<EquipItemTipViewParam>(Param);
    const auto& c = controller();
    if (!p || !c.IsAlive()) {
        Close();
        return;
    }
    auto* system = GameArchitecture::Interface().GetSystem<EquipSystem>();
    // A real piece wins when the param holds both it and a loadout copy. The flag also blocks the
    // lookup of the player's own part below and makes the first card read-only.
    const bool copy = !p->EquipItemData && p->LoadoutEquipItemData;
    const EquipItemPtr given = copy ? FromLoadout(p->LoadoutEquipItemData) : p->EquipItemData;
    // A part carried by the param comes first, then the player's own part for the piece's type. A
    // loadout copy that brings no part stays without one, since the player's own levels would not
    // belong to it.
    std::optional<EquipPartData> part;
    if (p->EquipPartData)
        part = FromLoadout(*p->EquipPartData);
    else if (given && !copy)
        if (const auto* cfg = given->GetCfg())
            if (const auto* own = GetSelfEquipPartData(cfg->PartType)) part = *own;
    EquipItemPtr main, compare;
    std::int32_t step = 0, count = 0, step2 = 0, count2 = 0;
    // Used by the compare branches, which count the suit afresh and ignore the param's SuitCount.
    const auto fromModel = [system](const EquipItemPtr& piece, std::int32_t& s, std::int32_t& n) {
        s = RowStep(*piece);
        n = CountSuit(system, piece->SuitType, s);
    };
    if (!p->IsCompare) {
        main = given;
        if (main) {
            step = RowStep(*main);
            // Only -1 asks for a count here; any other value, 0 included, is shown as given.
            count = p->SuitCount == -1 ? CountSuit(system, main->SuitType, step) : p->SuitCount;
        }
    } else if (p->IsShowCfgItem) {
        const auto suit = static_cast<cfg::EquipSuitType>(p->CSuitType);
        // The preview takes its suit and step from the param. Its step goes to the card as an
        // argument and is never written to the piece.
        auto preview = CreateEquipItemData(p->Cid);
        preview->SuitType = suit;
        // With a piece at hand the preview goes on the second card; without one it takes the first
        // card alone.
        if (given) {
            main = given;
            fromModel(main, step, count);
            compare = preview;
            step2 = p->CStep;
            count2 = CountSuit(system, suit, p->CStep);
        } else {
            main = preview;
            step = p->CStep;
            count = CountSuit(system, suit, p->CStep);
            // There is no actual piece for a part to belong to, so a part that came with the param
            // is dropped and the preview shows no levels.
            part.reset();
        }
    } else {
        main = given;
        compare = p->CompareData;
        // Keeps the second card from being filled alone. With no given piece and a CompareData,
        // that piece moves to main, compare becomes null, and one centred card is shown.
        if (!main) std::swap(main, compare);
        if (main) fromModel(main, step, count);
        if (compare) fromModel(compare, step2, count2);
    }
    const bool withCompare = compare != nullptr;
    SetShown(c->EquipItemTip2, withCompare);
    // A lone card sits at x = 0; a pair sits at -267 and 267, mirrored about the centre.
    if (c->EquipItemTip1.IsAlive())
        c->EquipItemTip1->transform()->localPosition(
            Vell::Vector3(withCompare ? -267.0f : 0.0f, 911.0f, 0.0f));
    if (withCompare && c->EquipItemTip2.IsAlive()) {
        c->EquipItemTip2->transform()->localPosition(Vell::Vector3(267.0f, 911.0f, 0.0f));
        // No part is passed, so this card hides the strength level, the stars and their attribute
        // blocks, even for a worn piece. The last argument is false, so it carries no worn mark
        // either.
        c->EquipItemTip2->Show(compare, nullptr, p->IsShowFunction2, count2, step2, false);
    }
    SetShown(c->EquipItemTip1, main != nullptr);
    // Written on each OnShow, so that the flag of an earlier loadout copy can't keep the buttons
    // dead for an ordinary piece.
    if (c->EquipItemTip1.IsAlive()) c->EquipItemTip1->SetReadOnly(copy);
    // The pointer refers to a local of this method. Show copies the part and must not keep the
    // address.
    if (main && c->EquipItemTip1.IsAlive())
        c->EquipItemTip1->Show(main, part ? &*part : nullptr, p->IsShowFunction1, count, step, withCompare);
}

// ---- card

void EquipItemTip::Init(EquipSystem* equipSystem, EquipModel* equipModel, std::function<void()> close) {
    _equipSystem = equipSystem;
    _equipModel = equipModel;
    _close = std::move(close);
    // The card's own buttons: the card outlives none of them.
    StaticHelper::BtnAddlistener(EquipLockBtn, [this] { LockOnclick(); });
    StaticHelper::BtnAddlistener(StrengthBtn, [this] { StrengthOnclick(); });
    StaticHelper::BtnAddlistener(DecomposeBtn, [this] { DecomposeOnclick(); });
    StaticHelper::BtnAddlistener(WearBtn, [this] { WearOnclick(); });
}

// The answer may come after the card is gone, so the callback holds a reference it can test with
// IsAlive. The lock is drawn from the state reported back, not switched ahead of it.
void EquipItemTip::LockOnclick() {
    if (!_equipItemData || !_equipSystem || _readOnly) return;
    _equipSystem->SetEquipLock(_equipItemData->Uid, [self = SelfAs<EquipItemTip>()](bool isLock) {
        if (self.IsAlive()) self->ShowLock(isLock);
    });
}

// The forge opens on the piece's part type, so a piece without a row does nothing and leaves the
// tip open.
void EquipItemTip::StrengthOnclick() {
    const auto* cfg = _equipItemData && !_readOnly ? _equipItemData->GetCfg() : nullptr;
    if (cfg == nullptr) return;
    OpenForgStrength(cfg->PartType);
    if (_close) _close();
}

void EquipItemTip::DecomposeOnclick() {
    if (!_equipItemData || _readOnly) return;
    OpenDisassemble(_equipItemData);
    if (_close) _close();
}

// Unlike the strength and disassemble buttons, this one closes the tip from the callback of
// EquipWear. The callback captures a copy of _close and not the card, so it doesn't depend on the
// card still being there.
void EquipItemTip::WearOnclick() {
    if (!_equipItemData || !_equipSystem || !_equipModel || _readOnly) return;
    _equipSystem->EquipWear(_equipItemData->Uid, _equipModel->SelectEquipSuitIndex, [close = _close] {
        if (close) close();
    });
}

// Keeps three nodes in step: the mark on the icon, and the button's locked and unlocked faces, of
// which one is on at a time.
void EquipItemTip::ShowLock(bool isLock) {
    SetShown(EquipLockGme, isLock);
    SetShown(LockGme, isLock);
    SetShown(UnlockLockGme, !isLock);
}

// Redraws the card for one piece. The stored piece and part are set first because the sections and
// the button handlers read them. A piece without a row logs a warning and ends there, leaving the
// widgets as they were.
void EquipItemTip::Show(const EquipItemPtr& piece, const EquipPartData* partData, bool IsShowFunction,
                        std::int32_t SuitCount, std::int32_t Step, bool IsCompare) {
    // Stored before the null check, so a null piece also disarms the buttons: their handlers
    // return when no piece is held.
    _equipItemData = piece;
    if (!piece) return;
    _partData.reset();
    // Part levels and jewels count only for the piece that is worn. An unworn piece of the same
    // part type shows neither, even though OnShow passes the part along.
    if (partData && piece->IsWear) _partData = *partData;
    const cfg::Equip::EquipItemCfg* cfg = piece->GetCfg();
    if (cfg == nullptr) {
        Vell::Log::Warning("equipment tip: piece " + std::to_string(piece->Cid) + " has no row");
        return;
    }
    const cfg::Items::ItemCfg* item = cfg->ItemID_Ref;
    const cfg::Tables* t = Tables();

    // The bottom padding of 33 is used only when the button block is hidden.
    if (AttrVerticalLayoutGroup.IsAlive()) AttrVerticalLayoutGroup->padding.bottom = IsShowFunction ? 0 : 33;
    SetShown(FunctionRoot, IsShowFunction);
    if (item) {
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, EquipQualityBg);
        Common::ItemCfgEx::SetItemIconSprite(*item, EquipIcon);
        Common::ItemCfgEx::SetItemFrameBGSprite(*item, BG);
        Common::ItemCfgEx::SetItemRankKey1Sprite(*item, QualityImg);
        Common::ItemCfgEx::SetItemRankKey1BgSprite(*item, QualityImgbg);
    }

    std::int32_t stars = 0;
    const cfg::Equip::EquipLevelStarCfg* starRow = nullptr;
    SetShown(EquipLevel, _partData.has_value());
    if (_partData) {
        SetText(EquipLevel, StringFormat::Format("+{0}", _partData->StrengthLevel));
        starRow =
            t && t->EquipLevelStar() ? t->EquipLevelStar()->GetOrDefault(_partData->AwakeLevel) : nullptr;
        stars = starRow ? starRow->Star : 0;
    }
    if (StarTran.IsAlive()) {
        // A non-null starRow implies a non-null t, so t needs no second test here.
        const auto* rank =
            starRow && t->RankToRes() ? t->RankToRes()->GetOrDefault(starRow->Quality) : nullptr;
        // Existing children are switched on or off, none are added. With 5 children and 3 stars,
        // indexes 0 to 2 are shown and 3 and 4 hidden; stars beyond the child count are not drawn.
        for (int i = 0; i < StarTran->childCount(); ++i) {
            const auto star = StarTran->GetChild(i);
            star->gameObject()->SetActive(i < stars);
            if (i < stars && rank)
                StaticHelper::SetImageSpriteByRes(star->gameObject()->GetComponent<Vell::Image>(),
                                                  "CommonAtlas", std::string(rank->QualityStar));
        }
    }
    SetShown(Wear, IsCompare && piece->IsWear);

    if (EquipName.IsAlive()) EquipName->color(Common::QualityColor(cfg->Quality));
    ShowLock(piece->IsLock);
    // Uses the caller's step rather than the row's, because a preview brings its own.
    SetText(StepTxt, StringFormat::Format("{0}阶", Step));
    const auto [stepName, stepQuality] = EquipSystem::GetQualityStepName(*piece);
    SetText(QualityStep, "【" + stepName + "】");
    if (QualityStep.IsAlive()) QualityStep->color(Common::QualityColor(stepQuality));

    SetText(MainAttrNameTxt, AttrName(cfg->MainAttrType));
    SetText(MainAttrValueTxt, "+" + StaticHelper::LongFormat(piece->GetMainAttrValue(), false, false));
    SetShown(StrengthAttrRoot, _partData.has_value());
    SetShown(LevelStarAttrRoot, _partData.has_value());
    if (_partData) {
        SetText(StrengthAttrValue,
                "+" + StaticHelper::LongFormat(piece->GetMainAttrStrengthValue(_partData->StrengthLevel)));
        SetText(LevelStarAttrValue,
                "+" + StaticHelper::LongFormat(piece->GetLevelStarAttr(_partData->AwakeLevel)));
    }
    ShowSecondary(*piece);
    // Reads _partData, so it has to follow the assignment at the top of this method.
    ShowJewels(*cfg);
    const bool suit = ShowSuit(*piece, SuitCount, Step);
    std::string name = item ? std::string(item->Name) : std::string();
    // A piece of a suit is titled with the item name, a dot and the suit name. If the suit has no
    // row, the item name stands alone.
    if (suit)
        if (const auto* row =
                t->EquipSuitData() ? t->EquipSuitData()->GetOrDefault(piece->SuitType) : nullptr)
            name += "·" + std::string(row->Name);
    SetText(EquipName, name);
    // One of the two groups shows at a time: wear and disassemble for an unworn piece, strengthen
    // for a worn one.
    SetShown(FuncBtn1, !piece->IsWear);
    SetShown(FuncBtn2, piece->IsWear);
}

// Draws as many rows as the model's maximum, not as many as the piece has lines, so that lines
// still to be unlocked appear too. A line that is missing or of type NU counts as locked.
void EquipItemTip::ShowSecondary(const EquipItemData& piece) {
    const std::int32_t rows = _equipModel ? _equipModel->SecondaryAttrMaxCount : 0;
    StaticHelper::SetTranChild(SecondaryAttrTran, rows);
    if (!SecondaryAttrTran.IsAlive()) return;
    for (std::int32_t i = 0; i < rows && i < SecondaryAttrTran->childCount(); ++i) {
        const auto row = SecondaryAttrTran->GetChild(i);
        const auto name = ChildAs<Vell::UI::Text>(row, "AttrName");
        const auto value = ChildAs<Vell::UI::Text>(row, "AttrValue");
        const EquipSecondaryAttrData* line = piece.GetSecondaryAttrByIndex(i);
        const bool open = line && line->type != cfg::Role::AttrType::NU;
        SetShown(ChildObject(row, "Lock"), !open);
        if (open) {
            SetText(name, AttrName(line->type));
            SetText(value, SecondaryValueText(piece, line->type, true));
            continue;
        }
        // The unlock table counts from 1 while rows count from 0, so row 0 reads key 1. The model
        // can't be null here, because without it rows is 0 and the loop never runs.
        const auto it = _equipModel->SecondaryUnlockData.find(i + 1);
        const std::string quality = it != _equipModel->SecondaryUnlockData.end() && it->second
                                        ? std::string(it->second->QualityName)
                                        : "";
        SetText(name, quality + "解锁");
        SetText(value, "");
    }
}

// Each row ends in one of three states: a jewel with its value, an open empty slot, or a locked
// slot with its unlock text. All of them set name, colour and lock, so nothing is left over from
// the row's previous state.
void EquipItemTip::ShowJewels(const cfg::Equip::EquipItemCfg& cfg) {
    std::int32_t open = cfg.WearJewelCount;
    if (_partData) {
        std::int32_t worn = 0;
        for (const auto& j : _partData->EquipJewelDatas)
            if (j && j->IsWear) ++worn;
        // Worn jewels can raise the number of open slots above the row's own. A row that gives 2
        // slots, on a part with 3 worn jewels, has 3 open.
        open = std::max(open, worn);
    }
    const std::int32_t rows = _equipModel ? _equipModel->WearJewelMaxCount : 0;
    StaticHelper::SetTranChild(JewelAttrTran, rows);
    if (!JewelAttrTran.IsAlive()) return;
    const Vell::Color grey = Html("#B1B1B1");
    for (std::int32_t i = 0; i < rows && i < JewelAttrTran->childCount(); ++i) {
        const auto row = JewelAttrTran->GetChild(i);
        const auto name = ChildAs<Vell::UI::Text>(row, "AttrName");
        const EquipJewelData* jewel = _partData ? _partData->GetJewelDataByIndex(i) : nullptr;
        const cfg::Equip::EquipJewelCfg* jewelCfg = jewel ? jewel->GetCfg() : nullptr;
        SetShown(ChildObject(row, "Icon"), jewelCfg != nullptr);
        SetShown(ChildObject(row, "AttrValue"), jewelCfg != nullptr);
        SetShown(ChildObject(row, "null"), jewelCfg == nullptr);
        // Tested before the slot limit, so a jewel that is present is drawn even at an index that
        // would otherwise be locked.
        if (jewelCfg) {
            SetText(name, StringFormat::Format("{0}Lv.{1}", AttrName(jewelCfg->AttrType), jewelCfg->Level));
            SetText(ChildAs<Vell::UI::Text>(row, "AttrValue"),
                    "+" + StaticHelper::LongFormat(jewelCfg->AttrValue));
            SetJewelSprites(*jewelCfg, {}, ChildAs<Vell::Image>(row, "Icon"));
            SetColor(name, Html("#EA3937"));
            SetShown(ChildObject(row, "Lock"), false);
        } else if (i < open) {
            SetText(name, "未镶嵌");
            SetColor(name, grey);
            SetShown(ChildObject(row, "Lock"), false);
        } else {
            // Keys count from 1 here as well: the third slot, i = 2, reads key 3. A slot without
            // an entry gets the fixed "not open" text.
            const auto it = _equipModel->JewelUnlockData.find(i + 1);
            SetText(name, it != _equipModel->JewelUnlockData.end()
                              ? StringFormat::Format("{0}阶级装备解锁", it->second)
                              : std::string("未开放"));
            SetColor(name, grey);
            SetShown(ChildObject(row, "Lock"), true);
        }
    }
}

// Fills the suit block and reports whether the piece belongs to a suit. Show uses the answer for
// the title, so it is true even when the row container is gone and no bonus lines are drawn.
bool EquipItemTip::ShowSuit(const EquipItemData& piece, std::int32_t SuitCount, std::int32_t Step) {
    const bool shown = piece.SuitType != cfg::EquipSuitType::None;
    SetShown(SuitAttrRoot, shown);
    SetShown(SuitIcon, shown);
    if (!shown) return false;
    const cfg::Tables* t = Tables();
    const auto* suit = t && t->EquipSuitData() ? t->EquipSuitData()->GetOrDefault(piece.SuitType) : nullptr;
    const auto* bonuses = t ? t->EquipSuitEnhanceAttr() : nullptr;
    const std::int32_t full = bonuses ? cfg::Rules::SuitTipTotal(*bonuses) : 0;
    SetText(ChildAs<Vell::UI::Text>(SuitAttrRoot, "AttrName"),
            StringFormat::Format("【{0}】{1}阶套装", suit ? std::string(suit->Name) : std::string(), Step));
    // The count turns green from 1 upwards; at 0 the whole line keeps its plain colour.
    SetText(ChildAs<Vell::UI::Text>(SuitAttrRoot, "SuitTip"),
            SuitCount < 1 ? StringFormat::Format("已穿戴{0}/{1}", SuitCount, full)
                          : StringFormat::Format("已穿戴<color=#71BF41>{0}</color>/{1}", SuitCount, full));
    piece.SetSuitIcon(SuitIcon);
    const std::int32_t rows = bonuses ? static_cast<std::int32_t>(bonuses->DataList().size()) : 0;
    StaticHelper::SetTranChild(SuitAttrTran, rows);
    if (!SuitAttrTran.IsAlive()) return true;
    const auto* ratioRow =
        t->EquipSuitEnhanceStepAttr() ? t->EquipSuitEnhanceStepAttr()->GetOrDefault(Step) : nullptr;
    // Without a row for this step the ratio is 0, which brings the bonus amounts down to 0 while
    // their lines still show.
    const float ratio = ratioRow ? ratioRow->EnhanceRatio : 0.0f;
    for (std::int32_t i = 0; i < rows && i < SuitAttrTran->childCount(); ++i) {
        const auto* bonus = bonuses->DataList()[static_cast<std::size_t>(i)];
        const auto row = SuitAttrTran->GetChild(i);
        // The bonus list supplies only the threshold; the attribute itself depends on both that
        // threshold and the piece's suit, and may be null.
        const cfg::EquipSuitAttr* a = EquipSystem::GetEquipSuitAttrByCfg(bonus->SuitCount, piece.SuitType);
        const auto* record = a ? AttrRecord(a->Type) : nullptr;
        // A percentage formats the float product itself, not the truncated bonus.
        const std::string text =
            cfg::Rules::IsPercentAttr(record)
                ? StringFormat::Format("{0:0}%", ratio * static_cast<float>(a->Value))
                : StaticHelper::LongFormat(a ? cfg::Rules::SuitAmount(ratio, a->Value) : 0);
        const std::string attr = a ? AttrName(a->Type) : std::string();
        const auto name = ChildAs<Vell::UI::Text>(row, "AttrName");
        const auto valueText = ChildAs<Vell::UI::Text>(row, "AttrValue");
        // A bonus lights up once the count reaches its threshold. With 4 worn, lines with
        // thresholds 2 and 4 are green, and one with 6 stays plain.
        if (SuitCount < bonus->SuitCount) {
            SetText(name, StringFormat::Format("【{0}】{1}", bonus->SuitCount, attr));
            SetText(valueText, "+" + text);
        } else {
            SetText(name, StringFormat::Format("<color=#71BF41>【{0}】{1}</color>", bonus->SuitCount, attr));
            SetText(valueText, "<color=#71BF41>+" + text + "</color>");
        }
    }
    return true;
}

}  // namespace App::Runtime::Equipment
