#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "App/Config/TableBuffer.h"

namespace cfg {

// The producer's side of the table encoding: always the shortest forms.
// Tests and the design-data compiler build blocks with it.
class BlockWriter {
public:
    void WriteInt(std::int32_t v);
    void WriteLong(std::int64_t v);
    void WriteSize(std::int32_t v) { WriteInt(v); }
    void WriteBool(bool v) { bytes_.push_back(v ? 1 : 0); }
    void WriteFloat(float v);
    void WriteDouble(double v);
    void WriteString(std::string_view v);
    void WriteVector2(const Vector2& v) {
        WriteFloat(v.x);
        WriteFloat(v.y);
    }
    void WriteVector3(const Vector3& v) {
        WriteFloat(v.x);
        WriteFloat(v.y);
        WriteFloat(v.z);
    }
    void WriteRaw(const Bytes& raw) { bytes_.insert(bytes_.end(), raw.begin(), raw.end()); }

    const Bytes& Data() const { return bytes_; }
    Bytes Take() { return std::move(bytes_); }

private:
    Bytes bytes_;
};

// Builds a config container from named blocks, in the order given.
class ContainerWriter {
public:
    void Add(std::string name, Bytes block) { blocks_.emplace_back(std::move(name), std::move(block)); }
    void Set(const std::string& name, Bytes block);  // replaces or appends
    void Remove(const std::string& name);
    Bytes Build(std::int32_t headerWord = 0) const;

private:
    std::vector<std::pair<std::string, Bytes>> blocks_;
};

// The block name's length prefix: unsigned base-128, low group first.
void WriteBase128(Bytes& out, std::uint32_t v);

}  // namespace cfg
