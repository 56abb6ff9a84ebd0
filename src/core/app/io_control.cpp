#include "app/io_control.h"

#include "app/procedure_facts.h"

#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"

#include <algorithm>

namespace zam {

namespace {
    bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
    bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}

int IoControlLineCount()
{
    int count = 0;
    for (const TProcedureFacts* f : ProcedureFacts())
        count = std::max({ count, f->ioInputLine + 1, f->ioOutputLine + 1 });
    return count;
}

std::string DefaultIoControl(int n)
{
    for (const TProcedureFacts* f : ProcedureFacts()) {
        if (n >= 0 && n == f->ioInputLine)
            return f->ioInputDefault;
        if (n >= 0 && n == f->ioOutputLine)
            return f->ioOutputDefault;
    }
    return {};
}

std::string IoField(std::string_view line, int k)
{
    if (k < 1)
        return {};
    auto start = static_cast<std::size_t>(k - 1) * kIoFieldWidth;
    if (start >= line.size())
        return {};
    return Trim(line.substr(start, kIoFieldWidth));
}

std::vector<std::string> IoFields(std::string_view line)
{
    std::vector<std::string> fields;
    for (int k = 1; static_cast<std::size_t>(k - 1) * kIoFieldWidth < line.size(); ++k)
        fields.push_back(IoField(line, k));
    return fields;
}

std::string SetIoField(std::string_view line, int k, std::string_view value)
{
    if (k < 1)
        return TrimRight(line);
    std::string padded = PadRight(value, kIoFieldWidth);
    return TrimRight(OverwriteAt(line, padded, (k - 1) * kIoFieldWidth + 1));
}

bool NormalizeIoEntry(TIoFieldKind kind, std::string_view typed, std::string& stored)
{
    std::string t;
    if (kind == TIoFieldKind::Mark) {
        stored = Trim(typed).substr(0, kIoFieldWidth);
        return true;
    }
    for (char c : typed)
        if (c != ' ')
            t += c;
    t = UpperCase(t);
    switch (kind) {
    case TIoFieldKind::Cell: {
        if (t.empty()) {
            stored.clear();
            return true;
        }
        std::size_t firstDigit = t.find_first_of("0123456789");
        if (firstDigit != 1 && firstDigit != 2)
            return false;
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (i < firstDigit ? !IsLetter(t[i]) : !IsDigit(t[i]))
                return false;
        }
        if (t.size() - firstDigit > 6 || ParseInteger(t.substr(firstDigit)) < 1)
            return false;
        stored = t;
        return true;
    }
    case TIoFieldKind::Column:
    case TIoFieldKind::OptionalColumn:
        if (t.empty() && kind == TIoFieldKind::OptionalColumn) {
            stored.clear();
            return true;
        }
        if (t.empty() || t.size() > 2 || !IsLetter(t[0]) || (t.size() == 2 && !IsLetter(t[1])))
            return false;
        stored = t;
        return true;
    case TIoFieldKind::FreeRows: {
        int v = 0;
        if (!ParsePlainInteger(t, v) || v < 1 || v > 50)
            return false;
        stored = t;
        return true;
    }
    default:
        return false;
    }
}

std::string IoEntryError(std::string_view label)
{
    return std::string(label) + "\rUnzulässige Zellen-Nummer, bzw. unzulässiger Eintrag";
}

const std::vector<TIoProcedure>& IoProcedures()
{
    static const std::vector<TIoProcedure> procedures = {
        { "TKalCEDlg", "Steuerinformationen für Gesamt-Import/-Export Kalibrierung", 32100, 0 },
        { "TVHoCEDlg", "Steuerangaben für Gesamt-Import/-Export Varianzenhomogenität", 32200, 2 },
        { "TWfFCEDlg", "Steuerinformationen für Gesamt-Import/-Export Wiederfindungsfunktion", 32300, 4 },
        { "TBlwCEDlg", "Steuerinformationen für Gesamt-Import/-Export Blindwertmethode", 32400, 6 },
        { "TSAdCEDlg", "Steuerinformationen für Gesamt-Import/-Export Standardaddition", 32500, 8 },
        { "TPaKCEDlg", "Steuerinformationen für Gesamt-Import/-Export Probenanalyse", 32600, 10 },
        { "TMUnCEDlg", "Steuerinformationen für Gesamt-Import/-Export Messunsicherheit", 32700, 12 },
        { "TChartCEDlg", "Steuerinformationen für Gesamt-Import/-Export Kontrollkarten", 32900, 14 },
        { "TGlwCEDlg", "Steuerinformationen für Gesamt-Import/-Export Gleichwertigkeitsanalysen", 32800, 16 },
    };
    return procedures;
}

std::string IoControlLineOf(const TSectionFile& list, int n)
{
    TSectionRef ref = list.FindSection(kIoControlSection);
    std::string line = ref.index != 0 ? list.GetLine(ref.index, n) : std::string();
    return Trim(line).empty() ? DefaultIoControl(n) : line;
}

}
