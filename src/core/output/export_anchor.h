#pragma once

#include "base/value_text.h"
#include "output/exchange_table.h"

#include <string>
#include <utility>

namespace zam {

// Writes the cells of a total export relative to one anchor of the
// procedure's output control line; an unset anchor writes nothing.
class TAnchor {
public:
    TAnchor(TXTab& table, std::string address)
        : table_(table)
        , address_(std::move(address))
    {
    }
    bool Valid() const { return ParseCellAddress(address_).Valid(); }
    void Put(int col, int row, const std::string& text) { table_.SetCellAt(address_, col, text, row); }
    // number and unit of a value text at (col, row) and (col + 1, row)
    void PutValue(int col, int row, const std::string& value)
    {
        TValueParts v = SplitValueText(value);
        Put(col, row, v.number);
        Put(col + 1, row, v.unit);
    }

private:
    TXTab& table_;
    std::string address_;
};

}
