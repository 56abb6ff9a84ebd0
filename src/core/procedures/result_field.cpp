/*
 * Implements the per-slot steps that the field tables of the header drive: reading a field from
 * the stored reals, writing it back, putting it into JSON and taking its value as a real. Each
 * step visits the TFieldSlot variant with one lambda per pointee type, so the stored form of each
 * type is set in one place per direction. Reading and writing must agree on that form: an estimate
 * takes value, lower and upper at at..at+2 and, with open bounds, its two open flags at at+3 and
 * at+4.
 */
#include "procedures/result_field.h"

#include "base/bounds.h"
#include "output/result_json.h"

#include <algorithm>
#include <string>

namespace zam {

namespace {
    // Merges the lambdas into one callable so std::visit picks the one whose parameter matches the
    // slot's pointer type; the deduction guide below lets a braced list build it without naming
    // the lambda types.
    template <class... Ts> struct TOverload : Ts... {
        using Ts::operator()...;
    };
    template <class... Ts> TOverload(Ts...) -> TOverload<Ts...>;

    double Flag(bool b) { return b ? 1.0 : 0.0; }

    // An open bound has no value.
    TJson Bound(double v, bool open) { return open ? TJson(nullptr) : JsonReal(v); }
}

int FieldWidth(const TFieldSlot& slot, bool openBounds)
{
    // CountFieldPositions relies on this width, so it must match what ReadSlot and WriteSlot
    // touch: 5 for an estimate with open bounds, 3 without, 1 for every other type.
    return std::holds_alternative<TEstimate*>(slot) ? (openBounds ? 5 : 3) : 1;
}

void ReadSlot(const TFieldSlot& slot, bool openBounds, std::span<const double> stored, std::size_t at)
{
    // A flag written as 1.0 or 0.0 reads back as true or false; any stored real above one half
    // counts as set.
    auto flag = [&](std::size_t i) { return stored[i] > 0.5; };
    // Counts are clamped at 0: an int is rounded first (2.6 gives 3, -2.4 gives 0), a long count
    // is cut after the clamp (7.9 gives 7).
    std::visit(TOverload {
                   [&](double* v) { *v = stored[at]; },
                   [&](bool* v) { *v = flag(at); },
                   [&](int* v) { *v = std::max(0, RoundClamped(stored[at])); },
                   [&](long long* v) { *v = static_cast<long long>(std::max(0.0, stored[at])); },
                   [&](TEstimate* e) {
                       *e = { stored[at], { stored[at + 1], stored[at + 2] } };
                       // Without open bounds the flags are cleared and at+3 and at+4 are not read,
                       // since those positions belong to other fields.
                       e->ci.lowerOpen = openBounds && flag(at + 3);
                       e->ci.upperOpen = openBounds && flag(at + 4);
                   },
               },
        slot);
}

void WriteSlot(const TFieldSlot& slot, bool openBounds, std::vector<double>& stored, std::size_t at)
{
    std::visit(TOverload {
                   [&](const double* v) { stored[at] = *v; },
                   [&](const bool* v) { stored[at] = Flag(*v); },
                   [&](const int* v) { stored[at] = static_cast<double>(*v); },
                   [&](const long long* v) { stored[at] = static_cast<double>(*v); },
                   [&](const TEstimate* e) {
                       stored[at] = e->value;
                       stored[at + 1] = e->ci.lower;
                       stored[at + 2] = e->ci.upper;
                       // Without open bounds at+3 and at+4 are left as they are, matching the
                       // three positions FieldWidth gives.
                       if (openBounds) {
                           stored[at + 3] = Flag(e->ci.lowerOpen);
                           stored[at + 4] = Flag(e->ci.upperOpen);
                       }
                   },
               },
        slot);
}

void PutSlotJson(TJson& obj, std::string_view name, const TFieldSlot& slot)
{
    std::string n(name);
    std::visit(TOverload {
                   [&](const double* v) { obj[n] = JsonReal(*v); },
                   [&](const bool* v) { obj[n] = *v; },
                   [&](const int* v) { obj[n] = *v; },
                   [&](const long long* v) { obj[n] = *v; },
                   [&](const TEstimate* e) { PutEstimateJson(obj, name, *e); },
               },
        slot);
}

void PutEstimateJson(TJson& obj, std::string_view name, const TEstimate& e)
{
    std::string n(name);
    obj[n] = JsonReal(e.value);
    // An open bound has no number, so its JSON value is null rather than the stored real.
    obj[n + "_lower"] = Bound(e.ci.lower, e.ci.lowerOpen);
    obj[n + "_upper"] = Bound(e.ci.upper, e.ci.upperOpen);
}

double SlotValue(const TFieldSlot& slot)
{
    return std::visit(TOverload {
                          [](const double* v) { return *v; },
                          [](const bool* v) { return Flag(*v); },
                          [](const int* v) { return static_cast<double>(*v); },
                          [](const long long* v) { return static_cast<double>(*v); },
                          [](const TEstimate* e) { return e->value; },
                      },
        slot);
}

}
