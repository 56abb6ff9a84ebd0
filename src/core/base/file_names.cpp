#include "base/file_names.h"

#include "base/os_path.h"
#include "base/process_info.h"
#include "base/text_file.h"
#include "platform/user_dialogs.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace zam {

namespace fs = std::filesystem;

bool FileExists(const std::string& name)
{
    std::error_code ec;
    return !name.empty() && fs::exists(ToOsPath(name), ec);
}

namespace {
    int g_retryMs = 1000;
}

void SetMissingFileRetry(int milliseconds) { g_retryMs = milliseconds; }

bool FileAppears(const std::string& name)
{
    if (name.empty())
        return false;
    if (FileExists(name))
        return true;
    if (g_retryMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(g_retryMs));
    return FileExists(name);
}

bool IsDirectory(const std::string& name)
{
    std::error_code ec;
    return !name.empty() && fs::is_directory(ToOsPath(name), ec);
}

bool DeleteFile(const std::string& name)
{
    std::error_code ec;
    return fs::remove(ToOsPath(name), ec);
}

bool RenameFile(const std::string& from, const std::string& to)
{
    std::error_code ec;
    fs::rename(ToOsPath(from), ToOsPath(to), ec);
    return !ec;
}

std::string FileNamePart(std::string_view name)
{
    std::size_t p = name.rfind(kPathSep);
    return std::string(p == std::string_view::npos ? name : name.substr(p + 1));
}

std::string DirectoryPart(std::string_view name)
{
    std::size_t p = name.rfind(kPathSep);
    if (p == std::string_view::npos)
        return {};
    if (p == 0)
        return "/";
    return std::string(name.substr(0, p));
}

namespace {
    // Position of the first "." in the file-name part, or npos.
    std::size_t FirstDotOfFileName(std::string_view name)
    {
        std::size_t sep = name.rfind(kPathSep);
        std::size_t start = sep == std::string_view::npos ? 0 : sep + 1;
        return name.find('.', start);
    }

    // name up to and including its first ".", the marker, two extension characters.
    std::string DerivedName(std::string_view name, char marker)
    {
        std::size_t dot = FirstDotOfFileName(name);
        if (dot == std::string_view::npos)
            return std::string(name) + "." + marker;
        return std::string(name.substr(0, dot + 1)) + marker + std::string(name.substr(dot + 1, 2));
    }
}

std::string ReplaceExt(std::string_view name, std::optional<std::string_view> extension)
{
    std::size_t sep = name.rfind(kPathSep);
    std::size_t start = sep == std::string_view::npos ? 0 : sep + 1;
    std::size_t dot = name.rfind('.');
    std::string out(dot != std::string_view::npos && dot >= start ? name.substr(0, dot) : name);
    if (extension)
        out += "." + std::string(*extension);
    return out;
}

std::string ExtensionOf(std::string_view name)
{
    std::size_t dot = FirstDotOfFileName(name);
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

std::string JoinPath(std::string_view directory, std::string_view name)
{
    if (directory.empty() || (!name.empty() && name[0] == kPathSep))
        return std::string(name);
    std::string out(directory);
    if (out.back() != kPathSep)
        out += kPathSep;
    return out + std::string(name);
}

bool DirectoryUsable(const std::string& directory) { return directory.empty() || IsDirectory(directory); }

std::string NormalizeDirectory(std::string_view text)
{
    std::string d(text);
    while (d.size() > 1 && d.back() == kPathSep)
        d.pop_back();
    if (d.empty() || !IsDirectory(d))
        return {};
    return d;
}

bool CreateEmptyFile(const std::string& name)
{
    if (name.empty())
        return false;
    std::string os = ToOsPath(name).string();
    if (FileExists(name))
        ::unlink(os.c_str());
    int fd = ::open(os.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool CanCreateFile(const std::string& name)
{
    if (FileExists(name))
        return true;
    if (!CreateEmptyFile(name))
        return false;
    DeleteFile(name);
    return true;
}

std::string ShortenPath(std::string_view name, int width)
{
    std::string tail = "/" + FileNamePart(name);
    std::size_t sep = name.rfind(kPathSep);
    std::string dir(sep == std::string_view::npos ? std::string_view() : name.substr(0, sep));
    if (width < static_cast<int>(tail.size()) + 2)
        width = static_cast<int>(tail.size()) + 2;
    if (width < 28)
        width = 28;
    if (static_cast<int>(name.size()) <= width || dir.find(kPathSep) == std::string::npos)
        return std::string(name);
    std::size_t first = dir.find(kPathSep);
    std::string head = dir.substr(0, first + 1);
    std::string middle = dir.substr(first + 1);
    bool front = true;
    while (true) {
        std::string piece;
        if (front) {
            std::size_t p = middle.find(kPathSep);
            piece = p == std::string::npos ? middle : middle.substr(0, p + 1);
            middle.erase(0, piece.size());
        } else {
            std::size_t p = middle.rfind(kPathSep);
            piece = p == std::string::npos ? middle : middle.substr(p);
            middle.erase(middle.size() - piece.size());
        }
        if (static_cast<int>(head.size() + tail.size() + piece.size()) + 3 >= width)
            return head + "..." + tail;
        if (front)
            head += piece;
        else
            tail = piece + tail;
        if (middle.empty())
            return head + tail;
        front = !front;
    }
}

std::string LockFileName(std::string_view name) { return DerivedName(name, '\xA7'); }

std::string BackupFileName(std::string_view name) { return DerivedName(name, '_'); }

bool CopyFile(const std::string& from, const std::string& to)
{
    std::error_code ec;
    fs::copy_file(ToOsPath(from), ToOsPath(to), fs::copy_options::overwrite_existing, ec);
    return !ec;
}

bool MakeBackupCopy(const std::string& name)
{
    if (!FileExists(name) || IsDirectory(name))
        return false;
    // Copied under a temporary name and renamed, so that a copy cut short
    // never stands as the backup (the previous backup stays until then).
    std::string backup = BackupFileName(name);
    std::string temp = TempFileFor(backup);
    std::error_code ec;
    fs::copy_file(ToOsPath(name), ToOsPath(temp), fs::copy_options::overwrite_existing, ec);
    if (ec || IsDirectory(backup) || !RenameFile(temp, backup)) {
        DeleteFile(temp);
        return false;
    }
    return true;
}

std::string ReadFirstLine(const std::string& name)
{
    if (!FileExists(name) || IsDirectory(name))
        return {};
    std::ifstream in(ToOsPath(name), std::ios::binary);
    std::string line;
    char c;
    while (in.get(c) && c != '\r' && c != '\n')
        line += c;
    return line;
}

namespace {
    constexpr std::string_view kTempMark = ".zamtmp-";

    // A temporary file is named "." + target + ".zamtmp-" + host + "-" + pid
    // + "-" + counter. The host and process it names, or false for any other
    // name.
    bool ParseTempName(const std::string& name, std::string& host, long& pid)
    {
        std::size_t mark = name.rfind(kTempMark);
        if (name.empty() || name[0] != '.' || mark == std::string::npos)
            return false;
        std::string rest = name.substr(mark + kTempMark.size());
        std::size_t counterDash = rest.rfind('-');
        if (counterDash == std::string::npos || counterDash == 0)
            return false;
        std::size_t pidDash = rest.rfind('-', counterDash - 1);
        if (pidDash == std::string::npos || pidDash == 0)
            return false;
        std::string pidText = rest.substr(pidDash + 1, counterDash - pidDash - 1);
        if (pidText.empty() || pidText.find_first_not_of("0123456789") != std::string::npos
            || pidText.size() > 9)
            return false;
        host = rest.substr(0, pidDash);
        pid = std::stol(pidText);
        return true;
    }

    // Temporary files of saves of this machine whose process has ended (it
    // was killed mid-save) are removed. A folder is looked through at its
    // first save in this run and again after a pause, so that saving many
    // times into a big folder does not list it every time.
    void RemoveDeadTempFiles(const std::string& directory)
    {
        using Clock = std::chrono::steady_clock;
        static std::mutex guard;
        static std::map<std::string, Clock::time_point> lastLook;
        {
            std::lock_guard<std::mutex> lock(guard);
            auto now = Clock::now();
            auto it = lastLook.find(directory);
            if (it != lastLook.end() && now - it->second < std::chrono::seconds(10))
                return;
            lastLook[directory] = now;
        }
        std::string host = HostName().substr(0, 32);
        long self = static_cast<long>(::getpid());
        std::error_code ec;
        fs::directory_iterator it(directory.empty() ? fs::path(".") : ToOsPath(directory), ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            std::string entry = FromOsPath(it->path().filename());
            std::string tempHost;
            long pid = 0;
            if (ParseTempName(entry, tempHost, pid) && tempHost == host && pid != self
                && !ProcessAlive(pid)) {
                std::error_code removeError;
                fs::remove(it->path(), removeError);
            }
        }
    }

    // Write-protected: no write permission bit, or none for this user.
    bool WriteProtected(const std::string& os, const struct stat& st)
    {
        return (st.st_mode & 0222) == 0 || ::access(os.c_str(), W_OK) != 0;
    }
}

std::string TempFileFor(std::string_view target)
{
    static std::atomic<int> counter { 0 };
    std::string dir = DirectoryPart(target);
    RemoveDeadTempFiles(dir);
    // the host cut short keeps the name within what a folder entry may hold
    std::string tmp = "." + FileNamePart(target) + std::string(kTempMark) + HostName().substr(0, 32) + "-"
        + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    return dir.empty() ? tmp : JoinPath(dir, tmp);
}

bool CommitTempFile(const std::string& temp, const std::string& target)
{
    auto fail = [&](const std::string& message) {
        DeleteFile(temp);
        SetDialogPosition(4);
        ShowError(target + ": " + message);
        return false;
    };
    if (IsDirectory(target))
        return fail(std::string(kDirectoryMessage));
    std::string os = ToOsPath(target).string();
    struct stat st { };
    if (::stat(os.c_str(), &st) == 0) {
        // a write-protected file is not replaced, as it could not be opened
        // for writing either
        if (WriteProtected(os, st))
            return fail("Datei kann nicht geöffnet werden!");
        // the new file keeps the old one's group (where the user may give
        // it) and permission bits, not those a new file would get
        std::string tempOs = ToOsPath(temp).string();
        (void)!::chown(tempOs.c_str(), static_cast<uid_t>(-1), st.st_gid);
        (void)!::chmod(tempOs.c_str(), st.st_mode & 07777);
    }
    if (!RenameFile(temp, target))
        return fail("Schreibfehler!");
    return true;
}

bool WriteTextLines(const std::string& name, const std::vector<std::string>& lines)
{
    std::string temp = TempFileFor(name);
    {
        TTxtWFile f(temp);
        f.SetDisplayName(name);
        if (!f.Open(kShareAll)) {
            DeleteFile(temp);
            return false;
        }
        for (const auto& line : lines)
            f.WriteLine(line);
        f.Finish();
        if (f.ErrorFlag()) {
            DeleteFile(temp);
            return false;
        }
    }
    return CommitTempFile(temp, name);
}

bool WriteSingleLine(const std::string& name, const std::string& text)
{
    return WriteTextLines(name, { text });
}

}
