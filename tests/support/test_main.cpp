#include "base/section_file.h"
#include "procedures/procedure_registry.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    zam::UseProcedureTable();
    // Missing files are not waited for in tests; the test of the wait sets it back.
    zam::TSectionFile::SetMissingFileRetry(0);
    // no test sees the data folder of the user who runs it, nor do the
    // programs the tests start
    ::setenv("XDG_DATA_HOME", ZAM_TEST_USER_DATA, 1);
    return RUN_ALL_TESTS();
}
