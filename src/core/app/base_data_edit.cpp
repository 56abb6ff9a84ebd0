/*
 * Wraps one edit of the base data file in a session object. Open loads the file for editing under
 * the lock and rereads the presets. Close either saves or only releases the lock, and the
 * destructor closes without saving when the caller did not. EditBaseData runs one editor callback
 * inside such a session.
 */
#include "app/base_data_edit.h"

#include "app/base_data.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "platform/user_dialogs.h"

namespace zam {

TBaseDataEdit::~TBaseDataEdit() { Close(false); }

bool TBaseDataEdit::Open()
{
    const TBaseData& base = BaseData();
    if (base.path.empty() || !FileExists(base.path)) {
        ShowError(kNoBaseData);
        return false;
    }
    if (!base.Load(list_, kOpenEdit))
        return false;
    path_ = base.path;
    open_ = true;
    BaseData().ReadPresets(list_);
    return true;
}

bool TBaseDataEdit::Close(bool changed)
{
    if (!open_)
        return true;
    open_ = false;
    if (changed)
        return BaseData().SaveBaseData(list_);
    ReleaseLock(path_);
    return !changed;
}

bool EditBaseData(const std::function<bool(TSectionFile&)>& edit)
{
    TBaseDataEdit session;
    if (!session.Open())
        return false;
    bool changed = edit(session.List());
    return session.Close(changed) && changed;
}

}
