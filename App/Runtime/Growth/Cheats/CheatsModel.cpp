/*
 * Stores the owned books twice over: a map that owns the records and finds them by id, and a
 * vector of bare pointers that gives the model order. Login data fills both, later gains go
 * through AddCheats, and the system edits records in place through GetCheatsById. Both containers
 * must change together, or the vector would point at freed records. The rows of the design table
 * are kept apart in table order and do not depend on what is owned.
 */
#include "App/Runtime/Growth/Cheats/CheatsModel.h"

#include <fmt/format.h>

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "Oru/App/Api/UserApi.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/CheckedMath.h"

namespace App::Runtime::Growth {

namespace {

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

// Gives -1 for a missing row or item, which puts such books after those with a quality of zero or
// more.
int QualityOf(const cfg::Cheatsment::CheatsCfg* cfg) {
    return cfg && cfg->ItemID_Ref ? static_cast<int>(cfg->ItemID_Ref->Quality) : -1;
}

}  // namespace

void CheatsModel::OnInit() {
    // Cleared first so that a second init does not list each row twice.
    _CheatsCfgs.clear();
    if (const cfg::Tables* t = Tables(); t && t->Cheats())
        for (const cfg::Cheatsment::CheatsCfg* row : t->Cheats()->DataList()) _CheatsCfgs.push_back(row);
    LoadData();
}

void CheatsModel::LoadData() {
    const auto login =
        Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetAllCheatsDataResponse>();
    if (!login) {
        Vell::Log::Error(fmt::format("心法数据拉取失败:{0}", ""));
        Reset();
        return;
    }
    InitCheatsData(login.get());
}

void CheatsModel::InitCheatsData(const ::Server::GetAllCheatsDataResponse* data) {
    Reset();
    if (!data) {
        Vell::Log::Error(fmt::format("心法数据拉取失败:{0}", ""));
        return;
    }
    const Records& list = data->cheatslist();
    for (int i = 0, n = Common::ReplyListLength(list.size(),
                                                "cheats: the start state lists {} books, the first {} read");
         i < n; ++i) {
        const ::App::CheatsInfoData& r = list.Get(i);
        // The first record of a repeated id wins. Without this check the map would refuse the
        // second one, and _order would keep a pointer to a record that is then destroyed.
        if (_alreadyHaveCheats.contains(r.id())) continue;
        auto book = std::make_unique<::App::CheatsInfoData>();
        book->set_id(r.id());
        book->set_level(r.level());
        book->set_num(r.num());
        // The pointer has to be taken before the next line moves the owner into the map. The
        // record itself stays at the same address, so rehashing and sorting leave the pointer
        // valid.
        _order.push_back(book.get());
        _alreadyHaveCheats.emplace(r.id(), std::move(book));
    }
    Sort();
}

void CheatsModel::Sort() {
    // For example, books of quality 4 with item 20, quality 5 with item 30 and quality 4 with item
    // 10 end up as 30, 10, 20. A book without a row compares by its own id.
    std::stable_sort(_order.begin(), _order.end(), [this](const auto* a, const auto* b) {
        const cfg::Cheatsment::CheatsCfg* ca = GetCheatsCfg(a->id());
        const cfg::Cheatsment::CheatsCfg* cb = GetCheatsCfg(b->id());
        const int qa = QualityOf(ca);
        const int qb = QualityOf(cb);
        if (qa != qb) return qa > qb;
        return (ca ? ca->ItemID : a->id()) < (cb ? cb->ItemID : b->id());
    });
}

// The count means copies gained. An owned book just adds them to its spare copies, and the store
// limit applies to new books alone.
void CheatsModel::AddCheats(std::int32_t id, std::int64_t num, bool isSort) {
    if (::App::CheatsInfoData* owned = GetCheatsById(id)) {
        owned->set_num(Vell::Lang::CheckedMath::SaturatingAdd(owned->num(), num));
    } else if (!Common::ReplyStoreHasRoom(_order.size())) {
        Vell::Log::Warning(
            fmt::format("cheats: book {} would pass {} books; ignored", id, Common::kReplyListLimit));
    } else {
        // The first copy becomes the book itself.
        auto book = std::make_unique<::App::CheatsInfoData>();
        book->set_id(id);
        book->set_level(1);
        // One copy is used up by owning the book: a gain of 3 gives level 1 with 2 spare copies.
        book->set_num(Vell::Lang::CheckedMath::SaturatingAdd(num, -1));
        _order.push_back(book.get());
        _alreadyHaveCheats.emplace(id, std::move(book));
    }
    // A new book sits at the back until the next sort. A caller adding several can pass false for
    // all but the last and sort once.
    if (isSort) Sort();
}

void CheatsModel::Reset() {
    // The bare pointers go before the records they point at.
    _order.clear();
    _alreadyHaveCheats.clear();
}

const cfg::Cheatsment::CheatsCfg* CheatsModel::GetCheatsCfg(std::int32_t id) const {
    const cfg::Tables* t = Tables();
    return t && t->Cheats() ? t->Cheats()->GetOrDefault(id) : nullptr;
}

::App::CheatsInfoData* CheatsModel::GetCheatsById(std::int32_t id) const {
    const auto it = _alreadyHaveCheats.find(id);
    return it == _alreadyHaveCheats.end() ? nullptr : it->second.get();
}

// Walks the table rather than _order, so the result is in table order, and an owned book without a
// row is left out.
CheatsModel::CfgList CheatsModel::GetAlreadyHaveCheatsCfgs() const {
    CfgList out;
    for (const auto* row : _CheatsCfgs)
        if (_alreadyHaveCheats.contains(row->ID)) out.push_back(row);
    return out;
}

CheatsModel::CfgList CheatsModel::GetCheatsCfgListByQuality(cfg::TypeQuality quality) const {
    CfgList out;
    for (const auto* row : _CheatsCfgs)
        if (QualityOf(row) == static_cast<int>(quality)) out.push_back(row);
    return out;
}

CheatsModel::CfgDic CheatsModel::GetCheatsCfgDicByQuality(cfg::TypeQuality quality) const {
    CfgDic out;
    for (const auto* row : _CheatsCfgs)
        if (QualityOf(row) == static_cast<int>(quality)) out.emplace_back(row->ItemID, row);
    return out;
}

std::int32_t CheatsModel::GetAlreadyHaveCheatsCount() const {
    return static_cast<std::int32_t>(_order.size());
}

std::vector<std::int32_t> CheatsModel::OwnedCheatLevels() const {
    std::vector<std::int32_t> out;
    out.reserve(_order.size());
    for (const auto* c : _order) out.push_back(c->level());
    return out;
}

// Returns copies, so later level changes in the model do not show in them.
std::vector<::App::CheatsInfoData> CheatsModel::AlreadyHaveCheats() const {
    std::vector<::App::CheatsInfoData> out;
    out.reserve(_order.size());
    for (const auto* c : _order) out.push_back(*c);
    return out;
}

std::vector<std::pair<std::int32_t, std::int32_t>> CheatsModel::OwnedCheats() const {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    out.reserve(_order.size());
    for (const auto* c : _order) out.emplace_back(c->id(), c->level());
    return out;
}

}  // namespace App::Runtime::Growth
