#include "app/io_control_form.h"

#include "app/base_data_edit.h"
#include "base/section_file.h"
#include "base/table_text.h"
#include "base/text_utils.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <map>

namespace zam {

namespace {
    using K = TIoFieldKind;
    constexpr int kLabelWidth = 48;

    // The six header cells that the first seven dialogs share.
    std::vector<TIoFieldDef> WithHead(std::vector<TIoFieldDef> more)
    {
        std::vector<TIoFieldDef> f = {
            { 1, "Titel :" },
            { 2, "Methode :" },
            { 3, "Parameter (x) :" },
            { 4, "Dimension Param. :" },
            { 5, "Messwert (y) :" },
            { 6, "Dimension Messw. :" },
        };
        f.insert(f.end(), more.begin(), more.end());
        return f;
    }

    std::vector<std::string> Sheet(std::vector<std::string> input, std::vector<std::string> output)
    {
        std::vector<std::string> s
            = { "00   Zellennummern für folgende Informationen :", "01", "02", "03", "04", "05", "06" };
        s.insert(s.end(), input.begin(), input.end());
        s.emplace_back("--");
        s.emplace_back("00   Jeweils linke obere Ecke der");
        s.emplace_back("00      folgenden Informationsblöcke :");
        s.emplace_back("51");
        s.insert(s.end(), output.begin(), output.end());
        return s;
    }

    const char* kBelow = "00RJeweils untereinander stehend    ";
    const char* kFromCell = "00Rab angegebener Zelle      ";

    std::vector<TIoForm> MakeForms()
    {
        std::vector<TIoForm> forms;
        forms.push_back({ "kalibrierung",
            WithHead({ { 7, "x-Werte :" }, { 8, "y-Werte :" }, { 51, "Titel / Kopfdaten :" },
                { 52, "Ergebnisse lineare Kalibrierfunktion :" },
                { 53, "Ergebnisse Kalibrierfunktion 2. Grades :" }, { 54, "Linearitätstest (nach Mandel) :" },
                { 55, "Datenblock :" } }),
            Sheet({ "00", kBelow, kFromCell, "07", "08" },
                { "52", "53", "54", "55", "00R[ Untereinander stehend jeweils in einer Zeile:    ",
                    "00Rx-,y-Werte, Werte aus Kalibrierfunktion, Residuen      ",
                    "00Rund Ausreißermarkierungen (lin. und evtl. 2. Grades) ]      " }) });
        forms.push_back({ "varianzenhomogenitaet",
            WithHead(
                { { 7, "xmin :" }, { 8, "xmax :" }, { 9, "y-Werte (xmin) :" }, { 10, "y-Werte (xmax) :" },
                    { 51, "Titel / Kopfdaten :" }, { 52, "Ergebnisblock :" }, { 53, "Datenblock :" } }),
            Sheet({ "07", "08", "00", kBelow, kFromCell, "09", "10" }, { "52", "53" }) });
        forms.push_back({ "wiederfindungsfunktion",
            WithHead({ { 7, "Messwerte (yf) :" }, { 8, "Parameterwerte (xc) :" },
                { 51, "Titel / Kopfdaten :" },
                { 52, "Ergebnisse auf Basis der linearen Kalibrierfunktion :" },
                { 53, "Ergebnisse auf Basis der Kalibrierfunktion 2. Grades :" }, { 54, "Datenblock :" } }),
            Sheet({ "00", kBelow, kFromCell, "07", "08" }, { "52", "53", "54" }) });
        forms.push_back({ "blindwertmethode",
            WithHead({ { 7, "Leerwerte (yi) :" }, { 51, "Titel / Kopfdaten :" },
                { 52, "Kenngrößen Leerwerte :" }, { 53, "Ergebnisse aus linearer Kalibrierung :" },
                { 54, "Ergebnisse aus Kalibrierung 2. Grades :" }, { 55, "Datenblock :" } }),
            Sheet({ "00", kBelow, kFromCell, "07" }, { "52", "53", "54", "55" }) });
        forms.push_back({ "standardaddition",
            WithHead({ { 7, "x-Werte :" }, { 8, "y-Werte :" }, { 51, "Titel / Kopfdaten :" },
                { 52, "Ergebnisblock :" }, { 53, "Datenblock :" } }),
            Sheet({ "00", kBelow, kFromCell, "07", "08" }, { "52", "53" }) });
        forms.push_back({ "probenanalyse",
            WithHead({ { 7, "ab :" }, { 51, "Titel / Kopfdaten :" }, { 52, "Daten / Ergebnisblock :" } }),
            Sheet({ "00", "00RDatenblock (8 Spalten: Probenbezeichnung,    ",
                      "00Rbis zu 6 Messwerte, Verdünnungsfaktor)    ", "00Rlinke obere Ecke    ", "07" },
                { "52" }) });
        forms.push_back({ "messunsicherheit",
            WithHead({ { 7, "ab :" }, { 51, "Titel / Kopfdaten :" }, { 52, "Ergebnisblock :" } }),
            Sheet({ "00", "00REingabeblock (je Zeile eine Bezeichnung    ",
                      "00Rund bis zu 4 Standardunsicherheiten in %)    ", "00Rlinke obere Ecke    ", "07" },
                { "52" }) });
        forms.push_back({ "kontrollkarten",
            { { 1, "stehend ab Zelle :" }, { 2, "Bemerkungen :" }, { 3, "Datum :" }, { 4, "Zeit :" },
                { 5, "x-Werte :" }, { 51, "Titel / Kopfdaten :" },
                { 52, "Lfd. Nr. (untereinander stehend) ab Zelle :" }, { 53, "Periodennummer :", K::Column },
                { 54, "Werte :", K::Column }, { 55, "Markierungen Außerkontroll-Situationen :", K::Column },
                { 56, "Datum :", K::Column }, { 57, "Zeit :", K::Column }, { 58, "Name :", K::Column },
                { 59, "Bemerkung :", K::Column }, { 60, "Kontrollgrenzen / Stat. Vergleiche :", K::Column },
                { 61, "Originaldaten bei erw. Spannw.-Karten :", K::Column },
                { 62, "Eintrag bei Außerkontroll-Situation :", K::Mark } },
            { "00   VORPERIODE :", "00RNeue x-Werte jeweils untereinander    ", "01", "00",
                "00   LAUFENDE EINGABE :", "00RNeue Einträge jeweils    ",
                "00Runtereinander stehend ab Zelle :    ", "02", "03", "04", "05",
                "00R(x-Werte normalerweise in einer Spalte, bei erw.    ",
                "00RSpannweitenkarten je Wiederholmessung eine Spalte)    ", "--",
                "00   Jeweils linke obere Ecke der", "00      folgenden Informationsblöcke :", "51", "52",
                "00", "00RSpalten, im Gleichlauf mit der lfd. Nummer :    ", "53", "54", "55", "56", "57",
                "58", "59", "60", "61", "62" } });
        forms.push_back({ "gleichwertigkeit",
            { { 1, "Titel :" }, { 2, "Parameter :" }, { 3, "Dim. Param. :" }, { 4, "Methode :" },
                { 5, "Messwert :" }, { 6, "Dim. Messw. :" }, { 7, "Bemerkung :" }, { 8, "Methode :" },
                { 9, "Messwert (y) :" }, { 10, "Dim. Messw. :" }, { 11, "Bemerkung :" },
                { 12, "Referenzwerte :" }, { 13, "Vergleichswerte :" }, { 14, "Test-ID (kurz) :" },
                { 15, "Test-ID :" }, { 16, "Referenzwerte :" }, { 17, "Vergleichswerte :" },
                { 18, "Test-ID (kurz) :" }, { 19, "Test-ID :" }, { 20, "Referenzwerte :" },
                { 21, "Vergleichswerte :" }, { 51, "Titel / Kopfdaten :" },
                { 52, "Ergebnisblock Streuungsvergleich:" },
                { 53, "Ergebnisblöcke Mittelwertvergleich :", K::OptionalColumn },
                { 54, "Ergebnisblöcke Orthogonalreg. / Diff.-Methode :", K::OptionalColumn },
                { 55, "Original-Referenzwerte für Orthogonalreg. / Diff.-Methode :", K::OptionalColumn },
                { 56, "Original-Vergleichswerte für Orthogonalreg. / Diff.-Methode :", K::OptionalColumn },
                { 57, "Anzahl freier Zeilen zwischen Ergebnisblöcken :", K::FreeRows } },
            { "00   Dateneingabe Streuungsvergleich :", "01", "02", "03", "00   Referenzverfahren :", "04",
                "05", "06", "07", "00   Vergleichsverfahren :", "08", "09", "10", "11",
                "00RJeweils untereinander stehend ab Zelle :    ", "12", "13",
                "00   Dateneingabe Mittelwertvergleich :", "14", "15", "16", "17",
                "00   Dateneingabe Orthogonalregression / Differenzenmethode :", "18", "19", "20", "21",
                "00R(Fehlt der Eintrag für die Vergleichswerte, werden    ",
                "00Rdiese unmittelbar neben den Referenzwerten erwartet)    ", "--",
                "00   Jeweils linke obere Ecke der", "00      folgenden Informationsblöcke :", "51", "52",
                "00", "00RSpalten der linken oberen Ecken (optional) :    ", "53", "54", "55", "56", "00",
                "57" } });
        return forms;
    }

}

int IoSheetFieldNumber(const std::string& sheetLine)
{
    if (sheetLine.size() < 2 || sheetLine == "--")
        return 0;
    int n = 0;
    return ParsePlainInteger(sheetLine.substr(0, 2), n) ? n : 0;
}

const std::vector<TIoForm>& IoForms()
{
    static const std::vector<TIoForm> forms = MakeForms();
    return forms;
}

int IoFormIndex(const std::string& key)
{
    const auto& forms = IoForms();
    for (std::size_t i = 0; i < forms.size(); ++i) {
        if (key == forms[i].key || key == IoProcedures()[i].dialogClass)
            return static_cast<int>(i);
    }
    return -1;
}

TIoControlEntry::TIoControlEntry(int procedure)
    : procedure_(std::clamp(procedure, 0, static_cast<int>(IoForms().size()) - 1))
{
    values.resize(Form().fields.size());
}

const TIoProcedure& TIoControlEntry::Procedure() const
{
    return IoProcedures()[static_cast<std::size_t>(procedure_)];
}
const TIoForm& TIoControlEntry::Form() const { return IoForms()[static_cast<std::size_t>(procedure_)]; }

void TIoControlEntry::Load(const TSectionFile& list)
{
    int n = Procedure().inputLine;
    loadedInput_ = TrimRight(IoControlLineOf(list, n));
    loadedOutput_ = TrimRight(IoControlLineOf(list, n + 1));
    input_ = loadedInput_;
    output_ = loadedOutput_;
    const auto& fields = Form().fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        values[i] = IoField(fields[i].Output() ? loadedOutput_ : loadedInput_, fields[i].Field());
}

bool TIoControlEntry::Accept(int& badField)
{
    badField = -1;
    std::string in(80, ' ');
    std::string out(80, ' ');
    const auto& fields = Form().fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::string stored;
        if (!NormalizeIoEntry(fields[i].kind, values[i], stored)) {
            badField = static_cast<int>(i);
            SetDialogPosition(4);
            ShowError(IoEntryError(fields[i].label));
            return false;
        }
        std::string& line = fields[i].Output() ? out : in;
        line = SetIoField(line, fields[i].Field(), stored);
    }
    input_ = TrimRight(in);
    output_ = TrimRight(out);
    return true;
}

bool TIoControlEntry::Store(TSectionFile& list) const
{
    bool inChanged = input_ != loadedInput_;
    bool outChanged = output_ != loadedOutput_;
    if (!inChanged && !outChanged)
        return false;
    int i = list.FindSection(kIoControlSection).index;
    if (i == 0)
        i = list.AddSection(kIoControlSection).index;
    int n = Procedure().inputLine;
    if (inChanged)
        list.SetLine(i, n, input_);
    if (outChanged)
        list.SetLine(i, n + 1, output_);
    return true;
}

std::vector<std::string> TIoControlEntry::SheetPageLines() const
{
    std::vector<std::string> sheet = { "00 Eingabesteuerung :", "00" };
    for (const std::string& line : Form().sheet) {
        sheet.push_back(line);
        if (line == "--") {
            sheet.emplace_back("00 Ausgabesteuerung :");
            sheet.emplace_back("00");
        }
    }
    std::vector<std::string> page;
    std::map<int, std::size_t> at;
    for (const std::string& line : sheet) {
        if (line == "--") {
            page.emplace_back(1, markup::kDashedLine);
            continue;
        }
        int number = IoSheetFieldNumber(line);
        if (number > 0)
            at[number] = page.size();
        std::string text = line.size() > 3 ? line.substr(3) : std::string();
        if (line.size() > 2 && line[2] == 'R') {
            // a hint longer than the label column keeps its words whole
            if (static_cast<int>(text.size()) > kLabelWidth)
                text = TrimRight(text);
            text = Cell(text, std::max(kLabelWidth, static_cast<int>(text.size())), TAlign::Right, 0);
        }
        page.push_back(text);
    }
    page.emplace_back(1, markup::kSolidLine);
    const auto& fields = Form().fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        auto found = at.find(fields[i].number);
        if (found == at.end())
            continue;
        std::string& line = page[found->second];
        if (line.empty())
            line = Cell(fields[i].label, kLabelWidth, TAlign::Right, 0);
        line += Cell(" " + Trim(values[i]), 0, TAlign::Left, 0);
    }
    return page;
}

bool EditIoControl(int procedure, const std::function<bool(TIoControlEntry&)>& runDialog)
{
    TIoControlEntry entry(procedure);
    return EditBaseDataEntry(entry, runDialog);
}

}
