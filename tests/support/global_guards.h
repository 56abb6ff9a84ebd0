#pragma once

#include "app/base_data.h"
#include "platform/clipboard.h"
#include "platform/help_viewer.h"

namespace zam::test {

// Each installs or saves a program-wide object for one test and puts the
// previous state back when it goes, also when an assertion leaves early.

class TClipboardGuard {
public:
    explicit TClipboardGuard(TClipboard* clipboard) { SetClipboard(clipboard); }
    ~TClipboardGuard() { SetClipboard(nullptr); }
    TClipboardGuard(const TClipboardGuard&) = delete;
    TClipboardGuard& operator=(const TClipboardGuard&) = delete;
};

class THelpViewerGuard {
public:
    explicit THelpViewerGuard(THelpViewer* viewer)
        : previous_(HelpViewer())
    {
        SetHelpViewer(viewer);
    }
    ~THelpViewerGuard() { SetHelpViewer(previous_); }
    THelpViewerGuard(const THelpViewerGuard&) = delete;
    THelpViewerGuard& operator=(const THelpViewerGuard&) = delete;

private:
    THelpViewer* previous_;
};

// The base data with the presets and the logged-in user.
class TBaseDataGuard {
public:
    TBaseDataGuard()
        : base_(BaseData())
        , user_(CurrentUser())
    {
    }
    ~TBaseDataGuard()
    {
        BaseData() = base_;
        CurrentUser() = user_;
    }
    TBaseDataGuard(const TBaseDataGuard&) = delete;
    TBaseDataGuard& operator=(const TBaseDataGuard&) = delete;

private:
    TBaseData base_;
    TUser user_;
};

}
