/*
 * Helpers that take validation cases from the source tree to evaluated data files by running the
 * command-line tool. Cases are listed and parsed. Then each companion file and the main data file
 * are packed from their plain text, and the main file is evaluated. Any failed step records a test
 * failure and yields an empty path, which callers must check before loading results.
 */
#include "validation_case_run.h"

#include "cli_run.h"
#include "validation/validation_run.h"

#include <gtest/gtest.h>

namespace zam::test {

std::vector<std::string> SourceValidationCases()
{
    return ValidationCaseFiles(std::string(ZAM_SOURCE_DIR) + "/validation/cases");
}

TValidationCase LoadValidationCase(const std::string& file)
{
    TValidationCase c;
    std::string error;
    EXPECT_TRUE(ParseValidationCase(ReadBytes(file), c, error)) << file << ": " << error;
    return c;
}

std::string PackAndEvaluateCase(const TValidationCase& c, const TTempDir& dir, const TTempDir& home)
{
    for (const TValidationFile& f : c.beside) {
        // All companion files share one plain-text scratch file; each is packed before the next
        // one overwrites it.
        std::string besidePlain = dir.File("beside.txt");
        WriteBytes(besidePlain, f.plain);
        TRun packed = Cli({ "pack", besidePlain, dir.File(f.name) });
        if (packed.code != 0) {
            ADD_FAILURE() << "pack " << c.name << " " << f.name << ": " << packed.err;
            return {};
        }
    }
    std::string plain = dir.File("plain.txt");
    std::string data = dir.File(c.file);
    WriteBytes(plain, c.plain);
    TRun packed = Cli({ "pack", plain, data });
    if (packed.code != 0) {
        ADD_FAILURE() << "pack " << c.name << ": " << packed.err;
        return {};
    }
    TRun evaluated = Cli({ "--home", home.Path(), "evaluate", data });
    if (evaluated.code != 0) {
        ADD_FAILURE() << "evaluate " << c.name << ": " << evaluated.err;
        return {};
    }
    return data;
}

}
