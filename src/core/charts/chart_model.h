#pragma once

#include "charts/chart_drift_choice.h"
#include "charts/chart_file.h"
#include "charts/chart_rule_choice.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zam {

class TSectionFile;

// The values of one section of a chart: the first 60 of the pre-period, or
// every data value.
struct TChartValues {
    // As the Shewhart judgement, the pages and the plot take them: an
    // unreadable or empty text counts as 0.
    std::vector<double> numbers;
    // As the rule packs, the EWMA and the CUSUM take them (the first caret
    // field of each line); `missing` marks an empty or unreadable text, and
    // in an extended range chart a row with fewer single values than
    // parallel determinations.
    std::vector<double> ruleNumbers;
    std::vector<char> missing;
    // The value texts as stored: the whole pre-period line, the first field
    // of a data line.
    std::vector<std::string> texts;
};

// Whether the partner chart of a Westgard pair was read.
enum class TPartnerRead {
    NoPartner, // no Westgard pack, or no partner named
    Read,
    Unreadable, // the partner named cannot be read
    OutsideDataFolder, // the partner lies outside the data folder and is not read
};

// What ReadChartModel reads: the chart with the partner a Westgard pair
// names, the chart alone, or only what a judgement of its values takes (the
// parameters, limit sets, values and their dates; no head texts, exclusions
// or choices), as a partner and the value lists of the JSON are read.
enum class TChartReading { WithPartner, ChartAlone, ValuesAndLimits };

// One chart file read once: what it says about itself, its limit sets, its
// values, the excluded values and the choices of rule pack and EWMA/CUSUM;
// for a Westgard pair the partner chart too. The Shewhart judgement, the
// rule packs, EWMA and CUSUM, the pages, the plot, zam-cli judge and the JSON
// work on it rather than on the file's sections.
struct TChartModel {
    std::string fileName;
    TChartInfo info; // info.kind: the chart's kind
    std::vector<TLimitSet> sets;
    TChartValues pre;
    TChartValues data;
    // The date and time of each data value (running number - 1).
    std::vector<std::string> dataTimes;
    // The values excluded from the limit calculation, with their reasons.
    std::map<int, std::string> excluded;
    TRuleChoice rules; // the stored choice; nothing chosen: no pack
    TDriftChoice drift; // the stored choice; nothing chosen: both off
    // The partner named by `rules`, read once with the chart (ValuesAndLimits:
    // it never carries a partner of its own); null unless partnerRead is Read.
    std::shared_ptr<const TChartModel> partner;
    TPartnerRead partnerRead = TPartnerRead::NoPartner;

    int Kind() const { return info.kind; }
};

// Reads the chart loaded into list (its head already rewritten) as a chart
// of the given kind; the partner of a Westgard pair is looked up beside
// fileName.
TChartModel ReadChartModel(const TSectionFile& list, const std::string& fileName, int kind,
    TChartReading reading = TChartReading::WithPartner);
// The kind from the file name's extension.
TChartModel ReadChartModel(const TSectionFile& list, const std::string& fileName,
    TChartReading reading = TChartReading::WithPartner);

// The partner a choice names for the chart fileName, read now: null with
// the reason when it is not read (no pair: NoPartner).
struct TChartPartner {
    std::shared_ptr<const TChartModel> model;
    TPartnerRead read = TPartnerRead::NoPartner;
};
TChartPartner ReadChartPartner(const std::string& fileName, const TRuleChoice& choice);
// The partner of the model when the choice names the one read with it, else read now.
TChartPartner PartnerFor(const TChartModel& model, const TRuleChoice& choice);

// A chart file of the program read without a message; false for a file that
// is not there, no regular file or no data file (it never waits on a pipe).
bool LoadChartQuietly(const std::string& path, TSectionFile& list);

}
