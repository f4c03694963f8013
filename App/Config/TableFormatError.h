#pragma once
#include <string>

#include "Vell/Core/Exception.h"

namespace cfg {

// Broken design data. A read raises it with no table name; the loader names
// a block it does not have.
class TableFormatError : public Vell::FormatError {
public:
    TableFormatError() : TableFormatError(std::string{}, std::string{}) {}
    explicit TableFormatError(const std::string& detail) : TableFormatError(std::string{}, detail) {}
    TableFormatError(const std::string& table, const std::string& detail)
        : Vell::FormatError(Compose(table, detail)), table_(table), detail_(detail) {}

    const std::string& Table() const noexcept { return table_; }
    // The failure's own text without the table name ("" for a short read).
    const std::string& Detail() const noexcept { return detail_; }

private:
    static std::string Compose(const std::string& table, const std::string& detail) {
        std::string text = table.empty() ? std::string("design data") : "table " + table;
        text += detail.empty() ? ": malformed block" : ": " + detail;
        return text;
    }
    std::string table_;
    std::string detail_;
};

}  // namespace cfg
