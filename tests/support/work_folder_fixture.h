#pragma once

#include "app/base_data.h"
#include "app/start_directory.h"
#include "base/dates.h"
#include "platform/scripted_dialogs.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace zam::test {

// A test that enters and saves files as a user would: a fresh work and base
// data folder, scripted dialogs, the user " Erika Muster" and the clock at
// 11.12.2026 09:30, all put back afterwards.
struct TWorkFolderTest : ::testing::Test {
    TTempDir dir;
    TBaseDataGuard guard;
    TScriptedDialogs dlg;
    void SetUp() override
    {
        StartFolders().StartWork(dir.Path());
        BaseData().BaseDataStart(dir.Path());
        CurrentUser().name = " Erika Muster";
        SetFixedNow(11, 12, 2026, 9, 30);
    }
    void TearDown() override { SetFixedNow(0, 0, 0, 0, 0); }
};

}
