#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/App.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/Queries/CheatQueries.h"
#include "App/Runtime/Common/Queries/LoadoutQueries.h"
#include "App/Runtime/Common/Queries/PowerQueries.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "google/protobuf/repeated_field.h"

namespace App::Runtime::Growth {

// The player's cheat books as the server reports them: one record per owned
// book, walked in model order (item quality descending, then item id).
class CheatsModel final : public Oru::Core::Architecture::AbstractModel,
                          public Common::ICheatsCountQueries,
                          public Common::ICheatsLevelQueries,
                          public Common::ICheatsOwnedQueries,
                          public Common::ICheatsLoadoutQueries {
public:
    using Records = google::protobuf::RepeatedPtrField<::App::CheatsInfoData>;
    using CfgList = std::vector<const cfg::Cheatsment::CheatsCfg*>;
    // (item id, row), in table order.
    using CfgDic = std::vector<std::pair<std::int32_t, const cfg::Cheatsment::CheatsCfg*>>;

    // Fills the books from the stored login reply.
    void LoadData();
    // Replaces the books with a start state; null or a missing list leaves none.
    void InitCheatsData(const ::Server::GetAllCheatsDataResponse* data);
    void Sort();
    void AddCheats(std::int32_t id, std::int64_t num, bool isSort);
    // Back to no books, as before any start state.
    void Reset();

    const cfg::Cheatsment::CheatsCfg* GetCheatsCfg(std::int32_t id) const;
    // Null when the book is not owned. The record stays put while it is owned.
    ::App::CheatsInfoData* GetCheatsById(std::int32_t id) const;
    CfgList GetAlreadyHaveCheatsCfgs() const;
    CfgList GetCheatsCfgListByQuality(cfg::TypeQuality quality) const;
    CfgDic GetCheatsCfgDicByQuality(cfg::TypeQuality quality) const;
    // Every row of the cheats table, in table order.
    const CfgList& GetCheatsCfgDic() const { return _CheatsCfgs; }
    std::int32_t GetAlreadyHaveCheatsCount() const override;
    std::vector<std::int32_t> OwnedCheatLevels() const override;
    // (id, level) of each owned book, in model order.
    std::vector<std::pair<std::int32_t, std::int32_t>> OwnedCheats() const override;
    // The owned books in model order.
    const std::vector<::App::CheatsInfoData*>& GetAlreadyHaveCheats() const { return _order; }
    std::vector<::App::CheatsInfoData> AlreadyHaveCheats() const override;

protected:
    void OnInit() override;

private:
    std::unordered_map<std::int32_t, std::unique_ptr<::App::CheatsInfoData>> _alreadyHaveCheats;
    std::vector<::App::CheatsInfoData*> _order;
    CfgList _CheatsCfgs;
};

}  // namespace App::Runtime::Growth
