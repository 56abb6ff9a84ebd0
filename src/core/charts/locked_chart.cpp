/*
 * Holds a chart file open for editing under a lock; Cancel, which OpenLocked and the destructor
 * both call, releases that lock.
 */
#include "charts/locked_chart.h"

#include "base/file_lock.h"
#include "charts/chart_file.h"
#include "charts/chart_kind.h"

namespace zam {

TLockedChart::~TLockedChart() { Cancel(); }

void TLockedChart::Cancel()
{
    if (locked_)
        ReleaseLock(fileName);
    locked_ = false;
}

bool TLockedChart::OpenLocked(const std::string& file)
{
    Cancel();
    // A failed open leaves locked_ false from Cancel, so nothing is released later.
    if (!OpenChart(list_, file, kOpenEdit))
        return false;
    locked_ = true;
    fileName = file;
    kind = ChartKindOfFile(file);
    return true;
}

}
