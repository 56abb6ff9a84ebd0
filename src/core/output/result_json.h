#pragma once

#include "base/number_text.h"
#include "output/result_json_fwd.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace zam {

// The stored results of a data file as data for scripts and laboratory
// information systems (`zam-cli show FILE --json`). Keys keep the order in
// which a kind writes them, so the output reads like the pages. The names
// are documented in the help page of zam-cli and do not change.

// A program text (Windows-1252) as a JSON string (UTF-8).
TJson JsonText(const std::string& text);

// A number of a [RESULTS] display text ("0.076 [µg/l]", "= 1.06", "0.76 %"):
// value (null when the text holds none, as "Nicht berechenbar"), unit as the
// pages show it ("[µg/l]", "%", "" without one or for "[ ]") and the text itself.
TJson JsonQuantity(const std::string& displayText);
// A stored probability text ("p=66.15%", "p>99.99%") as a quantity in %;
// a bound has no value.
TJson JsonProbability(const std::string& text);
// The same with the value the file keeps at full precision in [RESNUM].
TJson JsonQuantity(const std::string& displayText, double stored);

// A name line of [HEAD] ("Blei [µg/l]") as {name, unit}.
TJson JsonNameUnit(const std::string& line);

// The common head: title, method, x and y as {name, unit}.
TJson JsonHead(
    const std::string& title, const std::string& method, const std::string& xLine, const std::string& yLine);

// A coded real of [RESNUM] or [DATANUM] to the 12 digits its 40-bit
// significand holds, so that 0.00258 is not written as 0.0025799999999982504.
TJson JsonReal(double stored);
TJson JsonReals(const std::vector<double>& stored);

// A number typed into a parameter line of [HEAD]; null when it is none.
TJson JsonNumber(const std::string& text);

// One named quantity of a kind: its [RESULTS] line and, where the layout
// keeps the number too, its [RESNUM] position (-1: none).
struct TJsonLine {
    const char* name;
    int result;
    int resnum = -1;
    // the significant digits its page shows (digits 0: the stored text as it is)
    TShownDigits shown { 0, 0 };
};
// The quantities of the table in obj, read from the stored lines and reals.
void AddJsonQuantities(TJson& obj, std::span<const TJsonLine> lines, const std::vector<std::string>& results,
    const std::vector<double>& resnum);

// Coded reals that no page shows (sums, quantiles, decimals) by name, so
// that every stored number can be read: {name: number}.
struct TJsonReal {
    const char* name;
    int resnum;
};
TJson JsonStoredReals(std::span<const TJsonReal> reals, const std::vector<double>& resnum);

// The whole object as text: two blanks of indent, one trailing newline.
std::string JsonDocument(const TJson& doc);

// A long list of a document (the values of a chart) is written element by
// element, each on one line, so that memory does not grow with it: the
// object holds JsonListMarker(k) in its place, and the list function hands
// the elements of list k to `put` one after the other.
using TJsonLists = std::function<void(int list, const TJsonPut& put)>;
TJson JsonListMarker(int list);
// The document as JsonDocument writes it, with the lists at their markers.
void WriteJsonDocument(std::ostream& out, const TJson& doc, const TJsonLists& lists);

}
