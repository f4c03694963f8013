/*
 * Copies a server item record field by field into the client's own struct, which then stands
 * independent of the message.
 */
#include "App/Runtime/Common/ItemData.h"

namespace App::Runtime::Common {

ItemData ItemData::ToItemData(const ::App::ItemInfoData& info) {
    ItemData d;
    d.ItemSid = info.itemsid();
    d.ItemId = info.id();
    d.ItemNum = info.num();
    d.Falg = info.flag();
    d.ChangeType = info.changetype();
    d.Reason = info.reason();
    return d;
}

}  // namespace App::Runtime::Common
