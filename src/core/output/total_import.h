#pragma once

#include "output/exchange_table.h"

#include <optional>
#include <string>
#include <string_view>

namespace zam {

// What the procedures' and the charts' total import share: the table from
// the clipboard or a chosen CSV/DIF file, and the cells that the fields of an
// import control line name.

inline constexpr const char* kClipboardError = "Zwischenablage hat falsches\rFormat oder ist leer!";

// The clipboard's table; none, after the clipboard message, when it holds no text.
std::optional<TExchangeTable> LoadImportClipboard();
// The table of a CSV or DIF file the user chooses; none when he cancels or,
// after the message, when it cannot be read. chosen receives the file name.
std::optional<TExchangeTable> LoadImportFile(std::string* chosen = nullptr);

// The cell that field k of the control line names, rowOffset rows below it;
// invalid when the field is not set.
TCellAddress ImportFieldAddress(std::string_view layout, int field, int rowOffset = 0);
// The text at that cell; none when the field is not set.
std::optional<std::string> ImportFieldText(
    const TExchangeTable& table, std::string_view layout, int field, int rowOffset = 0);

}
