/*
 * Loads the table for a total import from the clipboard or from a CSV/DIF file the user picks,
 * showing a message and returning none on failure. It also maps the numbered fields of an import
 * control line to table cells, shifted down by a row offset.
 */
#include "output/total_import.h"

#include "app/base_data.h"
#include "app/io_control.h"
#include "app/start_directory.h"
#include "platform/user_dialogs.h"

namespace zam {

std::optional<TExchangeTable> LoadImportClipboard()
{
    TExchangeTable table;
    if (!table.LoadClipboard()) {
        ShowError(kClipboardError);
        return std::nullopt;
    }
    return table;
}

std::optional<TExchangeTable> LoadImportFile(std::string* chosen)
{
    auto file = ChooseFile("Import-Datei(*.csv oder *.dif) auswählen", StartFolders().importDir, "",
        kOpenExisting, "csv/dif-Datei(*.csv/\\*.dif)|*.csv;*.dif");
    if (!file)
        return std::nullopt;
    // The name is written before reading, so the caller gets it even when the file then cannot be
    // read.
    if (chosen != nullptr)
        *chosen = *file;
    TExchangeTable table;
    if (!table.LoadFile(*file, BaseData().csvSeparator, true)) {
        ShowError("Datei " + *file + " kann nicht gelesen werden!");
        return std::nullopt;
    }
    return table;
}

TCellAddress ImportFieldAddress(std::string_view layout, int field, int rowOffset)
{
    TCellAddress a = ParseCellAddress(IoField(layout, field));
    if (a.Valid())
        a.row += rowOffset;
    return a;
}

std::optional<std::string> ImportFieldText(
    const TExchangeTable& table, std::string_view layout, int field, int rowOffset)
{
    if (IoField(layout, field).empty())
        return std::nullopt;
    TCellAddress a = ImportFieldAddress(layout, field, rowOffset);
    // A set field whose address does not parse gives an empty string, not none.
    return a.Valid() ? table.GetCellAt(a.col, a.row) : std::string();
}

}
