/*
 * Measures two costs of the audit trail: opening and verifying a large hash-chained trail, and
 * repeatedly saving a chart while a TDataFileAudit object is alive. The first benchmark chains
 * 100,000 entries by feeding each entry's hash in as the next entry's previous value. It stores
 * them in the audit section and saves once, so each timed iteration only loads and checks the
 * file. The second saves a 5,000-value chart again and again with a changed title. Both work in a
 * temporary folder that is removed at the end.
 */
#include "app/audit_chain.h"
#include "app/audit_trail.h"
#include "base/section_file.h"
#include "procedures/data_file_audit.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A chart of 1,000 values with a trail of 100,000 entries (target: opened
// and its chain and content verified in under 0.5 s).
void BM_OpenAndVerify100000Entries(benchmark::State& state)
{
    namespace fs = std::filesystem;
    // The process id in the folder name keeps two runs at the same time from sharing files.
    fs::path dir = fs::temp_directory_path() / ("zam-bench-audit-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string file = (dir / "lang.mwk").string();
    zam::TSectionFile list;
    list.SetTitle("Kontrollprobe Blei");
    list.AddLine(list.AddSection("[HEAD]").index, "03");
    int data = list.AddSection("[DATA]").index;
    for (int i = 0; i < 1000; ++i)
        list.AddLine(data, std::to_string(10 + i % 7) + ".5^01.01.24  08:00^Erika Muster^");
    zam::TAuditTrail trail;
    zam::TAuditIdentity who { "2026-12-14T06:00:00Z", "emuster", "Erika Muster", "labor-pc-07", "4.2.0" };
    std::vector<std::string> lines;
    lines.reserve(100000);
    // The chain starts at kAuditChainStart: entry 1 hashes against it and entry n against the hash
    // of entry n-1, so the hash must be taken before previous is replaced.
    std::string previous(zam::kAuditChainStart);
    // The content hash is taken once, before the audit section exists, and every entry carries
    // that same value.
    std::string content = zam::AuditContentHash(list);
    for (long n = 1; n <= 100000; ++n) {
        zam::TAuditEntry e;
        e.sequence = n;
        e.utc = who.utc;
        e.userId = who.userId;
        e.userName = who.userName;
        e.host = who.host;
        e.version = who.version;
        e.actionCode = "ENTRY";
        // n % 1000 walks the object through the 1,000 data lines: entry 999 names "Zeile 999",
        // entry 1000 "Zeile 0", entry 1001 "Zeile 1".
        e.object = "[DATA] Zeile " + std::to_string(n % 1000);
        e.oldValue = "[DATA] Zeile 12: 10.5^01.01.24  08:00^Erika Muster^";
        e.newValue = "[DATA] Zeile 12: 10.6^01.01.24  08:00^Erika Muster^";
        e.reason = "Tippfehler";
        e.contentHash = content;
        e.hash = zam::AuditChainHash(previous, e);
        previous = e.hash;
        lines.push_back(zam::AuditEntryLine(e));
    }
    // All 100,000 lines go into the new audit section in one assignment, after every hash is
    // computed.
    list.AssignSection(list.AddSection(zam::kAuditSection).index, lines);
    list.SaveFile(file, zam::kOpenShared);
    for (auto _ : state) {
        zam::TSectionFile read;
        read.LoadFile(file, zam::kOpenShared);
        zam::TAuditTrail checked = zam::CheckAuditTrailOfFile(read, file);
        // A trail with findings, or with a count other than 100,000, marks the run as failed
        // instead of reporting a time.
        if (!checked.findings.empty() || checked.entries.size() != 100000)
            state.SkipWithError("the trail does not verify");
        benchmark::DoNotOptimize(checked.entries.size());
    }
    fs::remove_all(dir);
}
// The iteration count is fixed at five.
BENCHMARK(BM_OpenAndVerify100000Entries)->Unit(benchmark::kMillisecond)->Iterations(5);

// A save of a 5,000-value chart through the recorder: the file on the disk
// read and its trail checked, one entry appended, the journal rewritten
// (compare BM_SaveChart, the same save without the trail).
void BM_SaveChartWithTrail(benchmark::State& state)
{
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("zam-bench-audit-save-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string file = (dir / "kurz.mwk").string();
    zam::TSectionFile list;
    list.AddLine(list.AddSection("[HEAD]").index, "03");
    int data = list.AddSection("[DATA]").index;
    for (int i = 0; i < 5000; ++i)
        list.AddLine(data, std::to_string(10 + i % 7) + ".5^01.01.24  08:00^Erika Muster^");
    zam::TDataFileAudit recorder;
    // The first save happens before the timed loop, so every timed save finds an existing file on
    // the disk.
    list.SaveFile(file, zam::kOpenShared);
    int n = 0;
    for (auto _ : state) {
        // n counts 1, 2, 3, ... so each save writes a title, and thus content, that differs from
        // the file on the disk.
        list.SetTitle("Kontrollprobe " + std::to_string(++n));
        benchmark::DoNotOptimize(list.SaveFile(file, zam::kOpenShared));
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveChartWithTrail)->Unit(benchmark::kMicrosecond);

}
