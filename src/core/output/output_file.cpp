/*
 * Refuses a name that a folder holds, with an error box, and otherwise hands the bytes to the
 * atomic replace.
 */
#include "output/output_file.h"

#include "base/atomic_file.h"
#include "base/file_names.h"
#include "platform/user_dialogs.h"

namespace zam {

bool SaveBytes(const std::string& fileName, std::string_view bytes)
{
    if (IsDirectory(fileName)) {
        ShowError(fileName + ": Datei kann nicht geschrieben werden, ein Verzeichnis hat diesen Namen!");
        return false;
    }
    return SaveFileBytes(fileName, bytes, TLinkMode::Replace);
}

}
