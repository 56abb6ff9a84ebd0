#pragma once

#include "base/section_file.h"

#include <functional>
#include <string>

namespace zam {

inline constexpr const char* kNoBaseData = "Keine ZAM-Basisdatei vorhanden";

// One editor's hold on the base data file: loaded for editing (the
// multi-user lock taken), saved with a backup only when the editor changed
// something, the lock released in every case, also when the editor is left
// by cancel or an error.
class TBaseDataEdit {
public:
    TBaseDataEdit() = default;
    ~TBaseDataEdit();
    TBaseDataEdit(const TBaseDataEdit&) = delete;
    TBaseDataEdit& operator=(const TBaseDataEdit&) = delete;

    // Without a base data file: "Keine ZAM-Basisdatei vorhanden"; a file
    // locked by another user: the lock message. Both give false, and the
    // editor must not open. Reads the presets afresh.
    bool Open();
    TSectionFile& List() { return list_; }
    // With changed: backup, save, release; otherwise only the release.
    // False when the save failed.
    bool Close(bool changed);

private:
    TSectionFile list_;
    std::string path_;
    bool open_ = false;
};

// One editor on the base data file: edit gets the loaded file and says
// whether it changed it; then save or release. True when the file changed.
bool EditBaseData(const std::function<bool(TSectionFile&)>& edit);

// The same for an editor model of some sections: loaded from the file, shown
// by runDialog, stored back when the dialog ends with OK.
template <class Entry> bool EditBaseDataEntry(Entry& entry, const std::function<bool(Entry&)>& runDialog)
{
    return EditBaseData([&](TSectionFile& list) {
        entry.Load(list);
        return runDialog(entry) && entry.Store(list);
    });
}

}
