#include "procedures/variance_homogeneity/variance_homogeneity_entry.h"

#include "app/base_data.h"
#include "app/io_control.h"
#include "app/start_directory.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/text_utils.h"
#include "output/exchange_table.h"
#include "platform/user_dialogs.h"
#include "procedures/calibration/calibration_layout.h"
#include "procedures/variance_homogeneity/variance_homogeneity_layout.h"

#include <cmath>

namespace zam {

namespace {
    constexpr TEntryFacts kFacts { vho::kFile, false, 7 };

    constexpr int kXMinSlot = vho::head::kXMin;
    constexpr int kXMaxSlot = vho::head::kXMax;
    constexpr int kPSlot = vho::head::kP;

    // Strictly inside the band of a level; a level at 0 would have an empty
    // band of |x| 1E-6, so there an absolute band takes its place.
    bool AtLevel(double x, double level)
    {
        double band = std::fabs(level * 1E-6);
        if (band == 0)
            band = 1E-12;
        return x > level - band && x < level + band;
    }
}

TVarianceHomogeneityEntry::TVarianceHomogeneityEntry()
    : TEntryModel({ " yi (xmin)", " yi (xmax)" }, vho::kMaxRows, kFacts)
{
}

bool TVarianceHomogeneityEntry::Open(const std::string& file)
{
    LoadChoices();
    headSlots[kPSlot] = BaseData().Presets[kPresetFTestP];
    if (file.empty())
        return true;
    return TEntryModel::Open(file);
}

std::vector<TEntryField> TVarianceHomogeneityEntry::HeadFields() const
{
    std::vector<TEntryField> fields = TEntryModel::HeadFields();
    fields.push_back({ kXMinSlot, "xmin :", 80, false, {}, "xmin aus Zwischenablage kopieren|", "" });
    fields.push_back({ kXMaxSlot, "xmax :", 80, false, {}, "xmax aus Zwischenablage kopieren|", "" });
    return fields;
}

bool TVarianceHomogeneityEntry::ShowP() const { return CurrentUser().rights <= 1; }

bool TVarianceHomogeneityEntry::PChanged() const { return Trim(headSlots[kPSlot]) != originalSlots_[kPSlot]; }

std::pair<int, int> TVarianceHomogeneityEntry::CompactColumns()
{
    int first = CompactColumn(1);
    return { first, CompactColumn(2) };
}

bool TVarianceHomogeneityEntry::LoadCalibration()
{
    auto file = ChooseDataFile(
        "Kalibrierdaten auswählen", StartFolders().dataDir, "*.klb", "Kalibrierung (*.klb)|*.klb", 700);
    return file && LoadCalibrationFrom(*file);
}

bool TVarianceHomogeneityEntry::LoadCalibrationFrom(const std::string& file)
{
    TSectionFile cal;
    if (!cal.LoadFile(file, kOpenExclusive) || !IsZamDataFile(cal, file))
        return false;
    TSectionRef dn = cal.FindSection("[DATANUM]");
    int points = dn.count / kal::datanum::kStride;
    if (points < 1) {
        ShowError(kCalibrationWithoutResults);
        return false;
    }
    std::vector<double> xs;
    double lo = 1E10, hi = -1E10;
    for (int k = 0; k < points; ++k) {
        double x = cal.GetCodedReal(dn.index, kal::datanum::kStride * k + kal::datanum::kX);
        xs.push_back(x);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    int head = cal.FindSection("[HEAD]").index;
    for (int j = 1; j <= 4; ++j)
        headSlots[static_cast<std::size_t>(j)] = Trim(cal.GetLine(head, j));
    grid.ClearNonFixed();
    int rows[2] = { 0, 0 };
    bool levelText[2] = { false, false };
    std::string xText;
    double x = 0;
    int point = 0;
    TSectionRef data = cal.FindSection("[DATA]");
    for (int j = 0; j < data.count; ++j) {
        TCellLine c = cal.GetCell(data.index, j);
        if (c.col == 1) {
            xText = Trim(c.text);
            x = point < points ? xs[static_cast<std::size_t>(point)] : 0.0;
            continue;
        }
        if (c.col != 2)
            continue;
        if (point < points) {
            const double levels[2] = { lo, hi };
            for (int s = 0; s < 2; ++s) {
                if (!AtLevel(x, levels[s]) || rows[s] >= DataRows())
                    continue;
                grid.SetCell(s + 1, ++rows[s], Trim(c.text));
                if (!levelText[s])
                    headSlots[static_cast<std::size_t>(s == 0 ? kXMinSlot : kXMaxSlot)] = xText;
                levelText[s] = true;
            }
        }
        ++point;
    }
    return true;
}

void TVarianceHomogeneityEntry::Import(const TExchangeTable& table)
{
    ImportHead(table);
    grid.ClearNonFixed();
    // xmin and xmax are always taken, an unset cell gives an empty text
    headSlots[kXMinSlot] = Trim(table.GetCell(IoField(importLayout, 7)));
    headSlots[kXMaxSlot] = Trim(table.GetCell(IoField(importLayout, 8)));
    ImportColumn(table, ImportAddress(9), 1);
    ImportColumn(table, ImportAddress(10), 2);
}

TVarianceHomogeneityEntry::TOkResult TVarianceHomogeneityEntry::Ok()
{
    auto [n1, n2] = CompactColumns();
    if (existingFile && !DataChanged() && !PChanged())
        return TOkResult::Cancelled;
    std::string negativeRows;
    const int counts[2] = { n1, n2 };
    for (int c = 1; c <= 2; ++c)
        for (int r = 1; r <= counts[c - 1]; ++r) {
            TParsedNumber v = ParseNumber(grid.Cell(c, r));
            if (!v.Valid() || !std::isfinite(v.value))
                return RefuseCell(c, r);
            NoteNegative(negativeRows, r, v.value);
        }
    badRow = badCol = 0;
    if (n1 < 2 || n2 < 2) {
        ShowError("Zu wenig Werte (<2) in einer der Spalten");
        return TOkResult::StayOpen;
    }
    for (int slot : { kXMinSlot, kXMaxSlot, kPSlot })
        headSlots[static_cast<std::size_t>(slot)] = Trim(headSlots[static_cast<std::size_t>(slot)]);
    TParsedNumber p = ParseNumber(headSlots[kPSlot]);
    if (!p.Valid() || p.value < 89.9999 || p.value > 99.9001) {
        ShowError("p : Unzulässige Eingabe");
        return TOkResult::StayOpen;
    }
    TParsedNumber xmin = ParseNumber(headSlots[kXMinSlot]);
    if (xmin.status == kStatusInvalid || (xmin.Valid() && !(xmin.value >= 0))) {
        ShowError("xmin : Unzulässige Eingabe");
        return TOkResult::StayOpen;
    }
    TParsedNumber xmax = ParseNumber(headSlots[kXMaxSlot]);
    if (xmax.status == kStatusInvalid) {
        ShowError("xmax : Unzulässige Eingabe");
        return TOkResult::StayOpen;
    }
    if (xmax.Valid()) {
        double low = xmin.Valid() ? xmin.value : 0.0;
        if (!(xmax.value > low)) {
            ShowError("xmax : Unzulässige Eingabe");
            return TOkResult::StayOpen;
        }
        if (CorrectNegatives(negativeRows))
            return TOkResult::StayOpen;
    }
    return SaveToTarget();
}

}
