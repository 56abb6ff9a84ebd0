/*
 * Writes text into an exchange table at positions relative to a stored cell address. Every write
 * is dropped while that address does not parse as a valid cell.
 */
#include "output/export_anchor.h"

#include "base/value_text.h"
#include "output/exchange_table.h"

#include <utility>

namespace zam {

TExportAnchor::TExportAnchor(TExchangeTable& table, std::string address)
    : table_(table)
    , address_(std::move(address))
{
}

bool TExportAnchor::Valid() const { return ParseCellAddress(address_).Valid(); }

void TExportAnchor::Put(int col, int row, const std::string& text)
{
    if (Valid())
        table_.SetCellAt(address_, col, text, row);
}

void TExportAnchor::PutValue(int col, int row, const std::string& value)
{
    // The value text is split so that its number and its unit land in adjacent columns of the same
    // row.
    TValueParts v = SplitValueText(value);
    Put(col, row, v.number);
    Put(col + 1, row, v.unit);
}

}
