#include "output/printer_setup.h"

#include "base/file_names.h"
#include "base/text_utils.h"
#include "platform/user_dialogs.h"

#include <algorithm>

namespace zam {

TPrinterSetupModel::TPrinterSetupModel(
    std::vector<std::string> printers, const TPrinterChoice& current, const std::string& dataDir)
    : pdfFile(current.pdfFile)
    , items_(std::move(printers))
    , dataDir_(dataDir)
{
    items_.emplace_back(kPdfItem);
    auto named = std::find(items_.begin(), items_.end() - 1, current.printer);
    if (current.pdf || !HasPrinters())
        selected = static_cast<int>(items_.size()) - 1;
    else if (named != items_.end() - 1)
        selected = static_cast<int>(named - items_.begin());
    if (pdfFile.empty())
        pdfFile = FreePrintFile(JoinPath(dataDir_, "ausdruck.pdf"));
}

bool TPrinterSetupModel::ChoosePdfFile()
{
    std::string folder = DirectoryPart(pdfFile);
    auto file = ChooseFile("PDF-Datei für den Ausdruck", IsDirectory(folder) ? folder : dataDir_,
        FileNamePart(pdfFile), { TFileMode::NoOverwrite }, "PDF-Dokument (*.pdf)|*.pdf");
    if (!file)
        return false;
    pdfFile = *file;
    return true;
}

bool TPrinterSetupModel::Accept(TPrinterChoice& result)
{
    if (PdfSelected()) {
        std::string name = Trim(pdfFile);
        if (name.empty() || FileNamePart(name).empty()) {
            ShowError("Bitte eine PDF-Datei für den Ausdruck angeben!");
            return false;
        }
        if (!LowerCase(name).ends_with(".pdf"))
            name += ".pdf";
        // a bare name lies in the data folder
        if (name[0] != '/')
            name = JoinPath(dataDir_, name);
        std::string folder = DirectoryPart(name);
        if (!folder.empty() && !IsDirectory(folder)) {
            ShowError(folder + " :\r\n\r\nVerzeichnis nicht vorhanden!");
            return false;
        }
        result.pdf = true;
        result.pdfFile = name;
        return true;
    }
    result.pdf = false;
    result.printer
        = items_[static_cast<std::size_t>(std::clamp(selected, 0, static_cast<int>(items_.size()) - 1))];
    result.pdfFile = pdfFile;
    return true;
}

std::string FreePrintFile(const std::string& chosen)
{
    if (!FileExists(chosen))
        return chosen;
    std::string stem = ReplaceExt(FileNamePart(chosen), std::nullopt);
    std::string folder = DirectoryPart(chosen);
    for (int n = 2;; ++n) {
        std::string name = JoinPath(folder, stem + "_" + std::to_string(n) + ".pdf");
        if (!FileExists(name))
            return name;
    }
}

}
