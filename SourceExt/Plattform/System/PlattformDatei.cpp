// PlattformDatei.cpp -- temporary file, fsync, rename, fsync of the folder.
#include "PlattformDatei.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PlattformDatei
{
namespace
{
// Returns false in every case, so a failing step can report and return in one statement. The error
// number is a parameter because callers may have to save errno before their own cleanup.
bool Scheitere(std::string* fehler, const char* schritt, const std::filesystem::path& pfad, int nummer)
{
    if (fehler)
        *fehler = std::string(schritt) + " \"" + pfad.string() + "\": " + std::strerror(nummer);
    return false;
}

bool SchreibeAlles(int fd, const unsigned char* d, size_t groesse)
{
    while (groesse > 0)
    {
        // write may take fewer bytes than offered: if 4 of 10 are accepted, d moves on by 4 and
        // the loop tries again with the remaining 6.
        const ssize_t n = ::write(fd, d, groesse);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        d += n;
        groesse -= size_t(n);
    }
    return true;
}
} // namespace

bool SchreibeTemporaer(const std::filesystem::path& temp, const void* daten, size_t groesse,
                       std::optional<int64_t> zeit, std::string* fehler)
{
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return Scheitere(fehler, "open", temp, errno);
    const char* schritt = nullptr;
    // The first step that fails leaves its name in schritt and skips those after it; the
    // descriptor is closed either way.
    if (!SchreibeAlles(fd, static_cast<const unsigned char*>(daten), groesse))
        schritt = "write";
    else if (::fsync(fd) != 0)
        schritt = "fsync";
    else if (zeit)
    {
        // Splits the nanoseconds into whole seconds and a remainder: 1'500'000'000 becomes 1 s and
        // 500'000'000 ns.
        const timespec t{time_t(*zeit / 1'000'000'000), long(*zeit % 1'000'000'000)};
        const timespec zeiten[2] = {t, t};
        if (::futimens(fd, zeiten) != 0)
            schritt = "futimens";
    }
    // Saved here because close and unlink below may overwrite errno.
    const int nummer = errno;
    if (::close(fd) != 0 && !schritt)
        schritt = "close";
    if (!schritt)
        return true;
    ::unlink(temp.c_str());
    return Scheitere(fehler, schritt, temp, nummer);
}

bool Ersetze(const std::filesystem::path& temp, const std::filesystem::path& ziel, std::string* fehler)
{
    if (::rename(temp.c_str(), ziel.c_str()) != 0)
    {
        const int nummer = errno;
        ::unlink(temp.c_str());
        return Scheitere(fehler, "rename", ziel, nummer);
    }
    // The rename is made durable with the folder; a failure here cannot undo it any more.
    std::filesystem::path ordner = ziel.parent_path();
    // A bare file name such as "a.txt" has an empty parent path, which open would reject.
    if (ordner.empty())
        ordner = ".";
    if (const int dfd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0)
    {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool SchreibeSicher(const std::filesystem::path& ziel, const void* daten, size_t groesse, std::string* fehler)
{
    std::filesystem::path temp = ziel;
    // Appended to the name itself, so the temporary lies in the target's folder and rename stays
    // within one directory.
    temp += ".tmp";
    return SchreibeTemporaer(temp, daten, groesse, std::nullopt, fehler) && Ersetze(temp, ziel, fehler);
}

int EntferneReste(const std::filesystem::path& ordner)
{
    int anzahl = 0;
    std::error_code fehler;
    // With the error code passed in, a folder that cannot be opened gives an empty loop and the
    // result 0 instead of an exception.
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner, fehler))
    {
        const auto& pfad = eintrag.path();
        if (pfad.extension() == ".tmp" && eintrag.is_regular_file(fehler) && std::filesystem::remove(pfad, fehler))
            ++anzahl;
    }
    return anzahl;
}
} // namespace PlattformDatei
