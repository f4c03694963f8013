#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "App/Config/BlockWriter.h"

namespace configc {

// Encodes readable rows into table blocks, driven by the schema's own
// description of every record, so the sources need no code of their own.
class JsonEncoder {
public:
    JsonEncoder();
    // rows: an array of objects of the record class `record`.
    cfg::Bytes EncodeTable(const std::string& record, const nlohmann::json& rows,
                           const std::string& where) const;

private:
    void Encode(cfg::BlockWriter& w, const std::string& type, const nlohmann::json& v,
                const std::string& where) const;
    void EncodeRecord(cfg::BlockWriter& w, const std::string& record, const nlohmann::json& v,
                      const std::string& where) const;
    void EncodeKey(cfg::BlockWriter& w, const std::string& type, const std::string& key,
                   const std::string& where) const;
    std::int32_t EnumValue(const std::string& type, const nlohmann::json& v, const std::string& where) const;
};

}  // namespace configc
