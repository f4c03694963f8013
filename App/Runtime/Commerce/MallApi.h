#pragma once
#include <string>
#include <vector>

#include "App/Protobuf/App.pb.h"
#include "Oru/App/Net/ApiBase.h"
#include "Vell/Async/Task.h"

namespace App::Runtime::Commerce {

// The mall's requests.
class MallApi : public Oru::App::ApiBase {
public:
    virtual ~MallApi() = default;
    virtual Vell::Task<Oru::App::ReplyPtr> PurchaseGoods(std::string packageId,
                                                         std::vector<::App::ItemInfoData> itemList);
    // The shop's request that the mall sends for a package paid in the game's own currency.
    virtual void PurchaseByVell(const std::string& packageId);
};

}  // namespace App::Runtime::Commerce
