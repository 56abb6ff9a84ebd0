#pragma once

#include "output/result_json_fwd.h"
#include "stats/estimate.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace zam {

// The member of a typed result that a stored field fills. How it is kept
// follows from its type: a real as it is; a flag as 1 or 0 (read: above
// one half); a count rounded and at least 0; a long count cut and at least
// 0; an estimate as value, lower and upper bound at three positions, with
// TResultField::openBounds then the two open flags.
using TFieldSlot = std::variant<double*, bool*, int*, long long*, TEstimate*>;

// How a page and the total export write a field's value; the procedure says
// what "the data's scale" and "a ratio" are (its stored decimals).
enum class TFieldFormat {
    None, // not shown by itself
    Data, // in the scale of the data
    Ratio, // slopes and other ratios
    Fixed4, // four decimals (test statistics)
    UpTo4, // at most four decimals, trailing zeros left out
    Difference, // in the scale of differences: the data's, or the procedure's for relative ones
};

// The unit a page and the export write beside a field's value.
enum class TFieldUnit {
    None,
    Y, // the unit of the measured values (y, method B)
    Difference, // the unit of differences: y's, or "%" for relative ones
};

// One result field a procedure stores, declared once in the procedure's
// `<stem>_fields.h`: where it stands in its section (the named position of
// the layout), the member of the typed result it fills, its name in
// `show --json`, its row text in the total export, its format and unit. The
// stored reader and the writer read and write every row of a table; the
// JSON and the export write the rows that have a name or a text, in the
// order of the table.
template <class Part> struct TResultField {
    int position = 0;
    TFieldSlot (*slot)(Part&) = nullptr;
    std::string_view json = {}; // empty: not in show --json by itself
    std::string_view text = {}; // empty: no row of the export
    TFieldFormat format = TFieldFormat::None;
    TFieldUnit unit = TFieldUnit::None;
    bool openBounds = false; // an estimate keeps its open flags after its bounds
};

// True when a layout names the positions of an estimate in the order a field
// keeps them: value, lower, upper (then lower open, upper open), for a
// static_assert beside the table.
constexpr bool EstimateOrder(int value, int lower, int upper)
{
    return lower == value + 1 && upper == value + 2;
}
constexpr bool EstimateOrder(int value, int lower, int upper, int lowerOpen, int upperOpen)
{
    return EstimateOrder(value, lower, upper) && lowerOpen == value + 3 && upperOpen == value + 4;
}

// The slot of a direct member of the part: `.slot = MemberSlot<&TDeming::slope>`
// (a member of a member takes a lambda).
template <auto Member, class Part> TFieldSlot MemberSlot(Part& part) { return &(part.*Member); }

// The positions a field takes: 1, an estimate 3 or 5.
int FieldWidth(const TFieldSlot& slot, bool openBounds);

// One field from the stored reals at base + position (they are there: the
// reader checks the section's length first).
void ReadSlot(const TFieldSlot& slot, bool openBounds, std::span<const double> stored, std::size_t at);
// One field into the reals at at (the vector is long enough).
void WriteSlot(const TFieldSlot& slot, bool openBounds, std::vector<double>& stored, std::size_t at);
// The field's value(s) as `show --json` writes them into obj: a flag as
// true/false, a count as an integer, a real as JsonReal; an estimate as
// name, name_lower, name_upper, an open bound as null.
void PutSlotJson(TJson& obj, std::string_view name, const TFieldSlot& slot);
// An estimate as name, name_lower, name_upper; an open bound is null.
void PutEstimateJson(TJson& obj, std::string_view name, const TEstimate& e);
// The field's value as a real (an estimate: its value).
double SlotValue(const TFieldSlot& slot);

namespace field_detail {
    // Reading a member through a const result: the slot only names the
    // member, the callers below only read through it.
    template <class Part> TFieldSlot ConstSlot(const Part& part, const TResultField<Part>& field)
    {
        return field.slot(const_cast<Part&>(part));
    }
}

// A table is any range of TResultField<Part> (an inline constexpr array).
template <class Part, class Table>
void ReadFields(std::span<const double> stored, std::size_t base, Part& part, const Table& fields)
{
    for (const TResultField<Part>& f : fields)
        ReadSlot(f.slot(part), f.openBounds, stored, base + static_cast<std::size_t>(f.position));
}

template <class Part, class Table>
void WriteFields(std::vector<double>& stored, std::size_t base, const Part& part, const Table& fields)
{
    for (const TResultField<Part>& f : fields)
        WriteSlot(field_detail::ConstSlot(part, f), f.openBounds, stored,
            base + static_cast<std::size_t>(f.position));
}

// Every field of the table that has a JSON name, in the table's order.
template <class Part, class Table> void PutJsonFields(TJson& obj, const Part& part, const Table& fields)
{
    for (const TResultField<Part>& f : fields)
        if (!f.json.empty())
            PutSlotJson(obj, f.json, field_detail::ConstSlot(part, f));
}

// The field's slot read through a const result, for a page or an export.
template <class Part> TFieldSlot FieldSlot(const Part& part, const TResultField<Part>& field)
{
    return field_detail::ConstSlot(part, field);
}

// Counts in uses (indexed by position) how often the fields take each
// position: a test of a layout against its tables finds every position
// taken once.
template <class Part, class Table> void CountFieldPositions(const Table& fields, std::vector<int>& uses)
{
    Part part {};
    for (const TResultField<Part>& f : fields)
        for (int i = 0; i < FieldWidth(f.slot(part), f.openBounds); ++i) {
            auto at = static_cast<std::size_t>(f.position + i);
            if (uses.size() <= at)
                uses.resize(at + 1);
            ++uses[at];
        }
}

}
