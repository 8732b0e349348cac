// OnlineSpeicher.cpp -- remote storage over a folder: index, atomic writes, increasing timestamps.
#include "OnlineSpeicher.h"

#include "PlattformDatei.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Serves a flat folder as named files. The folder is scanned once at construction; from then on
// sizes, times and existence are answered from the index dateien, and only names in it can be read
// or deleted. A write goes to a temporary, then replaces the target, and last updates the index.
// One mutex covers index, clock value and file access.
int64_t ZeitVon(const struct stat& s) { return int64_t(s.st_mtim.tv_sec) * 1'000'000'000 + s.st_mtim.tv_nsec; }

int64_t JetztNanosekunden()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}
}

OnlineSpeicher::OnlineSpeicher(std::filesystem::path ordnerPfad) : ordner(std::move(ordnerPfad))
{
    std::error_code fehler;
    std::filesystem::create_directories(ordner, fehler);
    // Asked separately, because create_directories also returns false for a folder that already
    // exists.
    bereit = std::filesystem::is_directory(ordner, fehler);
    if (bereit)
        LiesOrdner();
}

bool OnlineSpeicher::IstGueltigerName(std::string_view name)
{
    // The ban on a leading dot also keeps stored files apart from the ".temp-" names that
    // LiesOrdner deletes.
    if (name.empty() || name.size() > MaxNamenLaenge || name.front() == '.' ||
        name.find("..") != std::string_view::npos)
        return false;
    // Unsigned, so that UTF-8 bytes from 0x80 up pass; as negative chars they would fall below
    // 0x20.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\')
            return false;
    return true;
}

void OnlineSpeicher::LiesOrdner()
{
    // Leftovers of writes that died are removed; everything else is indexed.
    std::error_code fehler;
    for (std::filesystem::directory_iterator it(ordner, fehler), ende; !fehler && it != ende; it.increment(fehler))
    {
        const std::string name = it->path().filename().string();
        if (name.rfind(".temp-", 0) == 0)
        {
            std::error_code egal;
            std::filesystem::remove(it->path(), egal);
            continue;
        }
        struct stat s
        {
        };
        // lstat does not follow links, so a symbolic link is no regular file here and is left out.
        if (!IstGueltigerName(name) || ::lstat(it->path().c_str(), &s) != 0 || !S_ISREG(s.st_mode) ||
            s.st_size > MaxDateiGroesse)
            continue;
        dateien[name] = {int64_t(s.st_size), ZeitVon(s)};
        // Starts from the newest file, so that the next write is later than all of them even if
        // the clock was set back.
        letzteZeit = std::max(letzteZeit, ZeitVon(s));
    }
}

int32_t OnlineSpeicher::GetFileCount()
{
    std::lock_guard lock(sperre);
    return int32_t(dateien.size());
}

std::string OnlineSpeicher::GetFileNameAndSize(int32_t index, int32_t& groesse)
{
    std::lock_guard lock(sperre);
    groesse = 0;
    if (index < 0 || size_t(index) >= dateien.size())
        return {};
    // An index holds only until the next write or delete, which may shift the entries.
    auto it = std::next(dateien.begin(), index);
    groesse = int32_t(it->second.groesse);
    return it->first;
}

int32_t OnlineSpeicher::GetFileSize(const std::string& name)
{
    std::lock_guard lock(sperre);
    auto it = dateien.find(name);
    return it == dateien.end() ? 0 : int32_t(it->second.groesse);
}

bool OnlineSpeicher::FileExists(const std::string& name)
{
    std::lock_guard lock(sperre);
    return dateien.count(name) != 0;
}

int64_t OnlineSpeicher::GetFileTimestamp(const std::string& name)
{
    std::lock_guard lock(sperre);
    auto it = dateien.find(name);
    return it == dateien.end() ? 0 : it->second.zeit;
}

int32_t OnlineSpeicher::FileRead(const std::string& name, void* ziel, int32_t groesse)
{
    if (groesse <= 0 || !ziel)
        return 0;
    std::lock_guard lock(sperre);
    if (!dateien.count(name))
        return 0;
    const int fd = ::open((ordner / name).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return 0;
    auto* z = static_cast<unsigned char*>(ziel);
    int32_t gelesen = 0;
    while (gelesen < groesse)
    {
        // One read may bring less than asked, so it repeats until the buffer is full, the file
        // ends or an error comes; what was read until then counts.
        const ssize_t n = ::read(fd, z + gelesen, size_t(groesse - gelesen));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        gelesen += int32_t(n);
    }
    ::close(fd);
    return gelesen;
}

bool OnlineSpeicher::SchreibeTemporaer(const std::filesystem::path& temp, const void* daten, int32_t groesse,
                                       int64_t zeit)
{
    if (schreibAbbruch >= 0)
    {
        // The simulated death: what was written stays behind as a temporary, the target is never touched.
        const size_t teil = size_t(std::min<int64_t>(schreibAbbruch, groesse));
        PlattformDatei::SchreibeTemporaer(temp, daten, teil);
        // Used up: the next write goes through normally.
        schreibAbbruch = -1;
        return false;
    }
    return PlattformDatei::SchreibeTemporaer(temp, daten, size_t(groesse), zeit);
}

bool OnlineSpeicher::FileWrite(const std::string& name, const void* daten, int32_t groesse)
{
    if (!bereit || !IstGueltigerName(name) || groesse < 0 || groesse > MaxDateiGroesse || (groesse > 0 && !daten))
        return false;
    std::lock_guard lock(sperre);
    // Strictly rising: if the last time was 1000 and the clock says 900, the file gets 1001.
    const int64_t zeit = std::max(JetztNanosekunden(), letzteZeit + 1);
    // In the same folder, so that the replacement is a rename within one file system; process id
    // and counter keep the names apart.
    const auto temp = ordner / (".temp-" + std::to_string(::getpid()) + "-" + std::to_string(++tempNummer));
    if (!SchreibeTemporaer(temp, daten, groesse, zeit))
        return false;
    if (!PlattformDatei::Ersetze(temp, ordner / name))
        return false;
    // Only after both steps succeeded, so that a failed write leaves index and time as they were.
    letzteZeit = zeit;
    dateien[name] = {groesse, zeit};
    return true;
}

bool OnlineSpeicher::FileDelete(const std::string& name)
{
    std::lock_guard lock(sperre);
    auto it = dateien.find(name);
    if (it == dateien.end())
        return false;
    // A file already gone counts as deleted, so that its entry does not stay in the index for
    // good.
    if (::unlink((ordner / name).c_str()) != 0 && errno != ENOENT)
        return false;
    dateien.erase(it);
    return true;
}

void OnlineSpeicher::SetSchreibAbbruch(int64_t nachBytes)
{
    std::lock_guard lock(sperre);
    // A negative value turns the simulated abort off.
    schreibAbbruch = nachBytes;
}
