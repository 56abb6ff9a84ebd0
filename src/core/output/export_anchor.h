#pragma once

#include <string>

namespace zam {

class TExchangeTable;

// Writes the cells of one total export block relative to its upper left
// corner, a cell address of the procedure's output control line. A block
// whose corner is not set writes nothing.
class TExportAnchor {
public:
    TExportAnchor(TExchangeTable& table, std::string address);
    bool Valid() const;
    void Put(int col, int row, const std::string& text);
    // Number and unit of a value text at (col, row) and (col + 1, row).
    void PutValue(int col, int row, const std::string& value);

private:
    TExchangeTable& table_;
    std::string address_;
};

}
