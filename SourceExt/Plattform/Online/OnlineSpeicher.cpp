// OnlineSpeicher.cpp -- remote storage over a folder: index, atomic writes, increasing timestamps.
#include "OnlineSpeicher.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
int64_t ZeitVon(const struct stat& s)
{
    return int64_t(s.st_mtim.tv_sec) * 1'000'000'000 + s.st_mtim.tv_nsec;
}

int64_t JetztNanosekunden()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

bool SchreibeAlles(int fd, const unsigned char* daten, size_t n)
{
    while (n > 0)
    {
        const ssize_t geschrieben = ::write(fd, daten, n);
        if (geschrieben < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        daten += geschrieben;
        n -= size_t(geschrieben);
    }
    return true;
}
}

OnlineSpeicher::OnlineSpeicher(std::filesystem::path ordnerPfad) : ordner(std::move(ordnerPfad))
{
    std::error_code fehler;
    std::filesystem::create_directories(ordner, fehler);
    bereit = std::filesystem::is_directory(ordner, fehler);
    if (bereit)
        LiesOrdner();
}

bool OnlineSpeicher::IstGueltigerName(std::string_view name)
{
    if (name.empty() || name.size() > MaxNamenLaenge || name.front() == '.' ||
        name.find("..") != std::string_view::npos)
        return false;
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
        struct stat s{};
        if (!IstGueltigerName(name) || ::lstat(it->path().c_str(), &s) != 0 || !S_ISREG(s.st_mode) ||
            s.st_size > MaxDateiGroesse)
            continue;
        dateien[name] = {int64_t(s.st_size), ZeitVon(s)};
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
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return false;
    const auto* d = static_cast<const unsigned char*>(daten);
    if (schreibAbbruch >= 0)
    {
        // The simulated death: what was written stays behind as a temporary, the target is never touched.
        const size_t teil = size_t(std::min<int64_t>(schreibAbbruch, groesse));
        SchreibeAlles(fd, d, teil);
        ::close(fd);
        schreibAbbruch = -1;
        return false;
    }
    bool ok = SchreibeAlles(fd, d, size_t(groesse)) && ::fsync(fd) == 0;
    if (ok)
    {
        const timespec zeiten[2] = {{zeit / 1'000'000'000, long(zeit % 1'000'000'000)},
                                    {zeit / 1'000'000'000, long(zeit % 1'000'000'000)}};
        ok = ::futimens(fd, zeiten) == 0;
    }
    ok = (::close(fd) == 0) && ok;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

bool OnlineSpeicher::FileWrite(const std::string& name, const void* daten, int32_t groesse)
{
    if (!bereit || !IstGueltigerName(name) || groesse < 0 || groesse > MaxDateiGroesse || (groesse > 0 && !daten))
        return false;
    std::lock_guard lock(sperre);
    const int64_t zeit = std::max(JetztNanosekunden(), letzteZeit + 1);
    const auto temp = ordner / (".temp-" + std::to_string(::getpid()) + "-" + std::to_string(++tempNummer));
    if (!SchreibeTemporaer(temp, daten, groesse, zeit))
        return false;
    if (::rename(temp.c_str(), (ordner / name).c_str()) != 0)
    {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is made durable with the folder; a failure here cannot undo it any more.
    if (const int dfd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0)
    {
        ::fsync(dfd);
        ::close(dfd);
    }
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
    if (::unlink((ordner / name).c_str()) != 0 && errno != ENOENT)
        return false;
    dateien.erase(it);
    return true;
}

void OnlineSpeicher::SetSchreibAbbruch(int64_t nachBytes)
{
    std::lock_guard lock(sperre);
    schreibAbbruch = nachBytes;
}
