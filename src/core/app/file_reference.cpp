#include "app/file_reference.h"

#include "app/base_data.h"
#include "app/start_directory.h"
#include "base/os_path.h"
#include "base/path_names.h"

#include <filesystem>
#include <iterator>

namespace zam {

namespace {
    namespace fs = std::filesystem;

    // Links and "..", resolved as far as the path exists.
    fs::path Resolved(const std::string& name)
    {
        std::error_code ec;
        fs::path p = fs::weakly_canonical(fs::absolute(ToOsPath(name.empty() ? "." : name), ec), ec);
        return ec ? fs::absolute(ToOsPath(name.empty() ? "." : name)).lexically_normal() : p;
    }

    bool Inside(const fs::path& file, const fs::path& folder)
    {
        auto f = file.begin();
        for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
            if (d->empty() && std::next(d) == folder.end())
                break; // a trailing separator
            if (f == file.end() || *f != *d)
                return false;
        }
        return f != file.end();
    }

    fs::path DataFolderOf(const std::string& namingFile)
    {
        fs::path own = Resolved(namingFile);
        const std::string& data = StartFolders().dataDir;
        if (!data.empty() && IsDirectory(data)) {
            fs::path folder = Resolved(data);
            if (Inside(own, folder))
                return folder;
        }
        return own.parent_path();
    }

    std::string Located(const std::string& stored, const std::string& namingFile)
    {
        if (!ToOsPath(stored).is_absolute())
            return JoinPath(DirectoryPart(namingFile), stored);
        if (FileExists(stored))
            return stored;
        std::string beside = JoinPath(DirectoryPart(namingFile), FileNamePart(stored));
        return FileExists(beside) ? beside : stored;
    }
}

TFileReference ResolveFileReference(const std::string& stored, const std::string& namingFile)
{
    TFileReference r;
    if (stored.empty())
        return r;
    r.path = Located(stored, namingFile);
    r.outside
        = !BaseData().referencesOutsideDataFolder && !Inside(Resolved(r.path), DataFolderOf(namingFile));
    return r;
}

std::string OutsideReferenceMessage(const std::string& stored, const std::string& namingFile)
{
    return "Die Datei " + stored + ", auf die " + FileNamePart(namingFile)
        + " verweist, liegt außerhalb des Datenordners " + FromOsPath(DataFolderOf(namingFile))
        + " und wird nicht gelesen.";
}

}
