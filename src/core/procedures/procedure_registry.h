#pragma once

#include "app/procedure_facts.h"
#include "output/plot_request.h"
#include "output/result_json_fwd.h"
#include "procedures/kind_facts.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zam {

class TEntryModel;
struct TEvaluationFunctions;
class TSectionFile;
struct TEvaluationContext;
struct TPic;

// The views of a procedure's plot and the function that draws one of them
// from the stored results of a data file.
struct TPlotEntry {
    // a procedure folder's plot is named by its kind: the table sets it
    TPlotClass plotClass = TPlotClass::None;
    // 1-based view numbers with their names for a plot variant (see
    // TPlotRequest).
    std::vector<std::pair<int, std::string>> (*views)(const std::string& variant, bool linearOnly) = nullptr;
    // False (and the picture cleared) when the file has too little to draw.
    bool (*fill)(
        int view, const std::string& fileName, const TEvaluationContext& context, TPic& pic, int samples)
        = nullptr;
    // Caption of the choice between several views ("Auswählen" when not set).
    const char* viewCaption = nullptr;
    // The plot number of the page on display names the view to draw.
    bool viewOfPage = false;
};

// The objects that evaluate, enter, plot and show a kind's files; kinds that
// are not built yet carry none.
struct TProcedureObjects {
    const TEvaluationFunctions* evaluation = nullptr;
    std::unique_ptr<TEntryModel> (*createEntryModel)() = nullptr;
    TPlotEntry plot;
    // The stored results as named data (`zam-cli show FILE --json`): the
    // head, the numbers of the result sections and the verdicts.
    TJson (*json)(const TJsonSource& source) = nullptr;
    // The elements of the long lists that the object names by their markers
    // (JsonListMarker), written one by one; none for a kind without.
    void (*jsonLists)(const TJsonSource& source, int listIndex, const TJsonPut& put) = nullptr;
    // What its pages conclude, in one line, from its JSON (the overview's
    // "Ergebnis"); none: the first verdict that is a text.
    std::string (*verdictLine)(const TJson& doc) = nullptr;
};

// The entry model of a procedure's descriptor.
template <typename T> std::unique_ptr<TEntryModel> MakeEntryModel() { return std::make_unique<T>(); }

// Everything the program knows about one kind of data file: how it is
// named, which commands create, correct and show it, where its total
// import and export cells are, its help (TProcedureFacts) and the objects
// that evaluate, enter and plot it.
// A procedure's descriptor names its file facts (the layout's kFile: kind,
// extension, kind name, [IO-CTRL] lines) once; the table fills them into its
// facts.
struct TProcedureDescriptor : TProcedureFacts, TProcedureObjects {
    TKindFacts file { 0, nullptr, nullptr, -1, -1 };
};

// The descriptors of every kind in the order of their numbers.
std::span<const TProcedureDescriptor> ProcedureDescriptors();
// Their facts, the rows the app layer reads (ProcedureFacts).
std::span<const TProcedureFacts* const> ProcedureTableFacts();
// Hands the table to the app layer; the first call of every program.
void UseProcedureTable();
// nullptr for an unknown kind.
const TProcedureDescriptor* FindProcedure(int kind);
const TProcedureDescriptor* FindProcedureByStem(std::string_view stem);
const TProcedureDescriptor* FindProcedureByPlotClass(TPlotClass plotClass);

// The evaluation of a file kind; nullptr for kinds not evaluated here.
const TEvaluationFunctions* EvaluationOf(int kind);
bool HasEvaluation(int kind);

}
