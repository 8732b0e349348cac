// PlattformProbelauf.cpp -- the trial run as a forked copy of the process. The work's notes come back through a
// pipe as records, its answer as the last one; a copy that dies, exits without the answer or outlives its time
// did not come back.
#include "PlattformProbelauf.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

constinit PlattformProbelauf gPlattformProbelauf;

namespace
{
// A record: its kind, its length (both ends are this program), its bytes.
constexpr char Meldung = 'M';
constexpr char Antwort = 'A';
constexpr size_t KopfGroesse = 1 + sizeof(uint32_t);
// Notes beyond this are read and dropped: a text with endless errors must not fill the program's memory.
constexpr size_t MaxBericht = size_t(16) << 20;
// Exit status of a copy whose work threw.
constexpr int AusnahmeCode = 125;

void SchreibeGanz(int datei, const char* daten, size_t groesse)
{
    while (groesse > 0)
    {
        const ssize_t n = write(datei, daten, groesse);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        daten += n;
        groesse -= size_t(n);
    }
}

class RohrKanal final : public Quarn_Probelauf::Kanal
{
public:
    explicit RohrKanal(int datei) : datei(datei) {}
    void Melde(const void* daten, size_t groesse) override { Sende(Meldung, daten, groesse); }
    void Sende(char art, const void* daten, size_t groesse)
    {
        char kopf[KopfGroesse];
        kopf[0] = art;
        const uint32_t laenge = uint32_t(std::min<size_t>(groesse, UINT32_MAX));
        std::memcpy(kopf + 1, &laenge, sizeof laenge);
        SchreibeGanz(datei, kopf, sizeof kopf);
        SchreibeGanz(datei, static_cast<const char*>(daten), laenge);
    }

private:
    int datei;
};

[[noreturn]] void LaufeKopie(const Quarn_Probelauf::Arbeit& arbeit, int sekunden, int datei, pid_t eltern)
{
    // The program's crash report, libFuzzer's and the sanitizers' handlers would report the copy's end as the
    // program's own: the copy simply dies.
    for (const int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, SIGXCPU, SIGPIPE})
        signal(s, SIG_DFL);
    sigset_t keine;
    sigemptyset(&keine);
    sigprocmask(SIG_SETMASK, &keine, nullptr);
    // A copy meant to die leaves no core file behind, and follows the program when it ends.
    prctl(PR_SET_DUMPABLE, 0);
    const rlimit keinKern = {0, 0};
    setrlimit(RLIMIT_CORE, &keinKern);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != eltern)
        _exit(AusnahmeCode);
    const rlimit rechenzeit = {rlim_t(sekunden), rlim_t(sekunden) + 1};
    setrlimit(RLIMIT_CPU, &rechenzeit);
    // The address space the copy holds now (the program's at the fork), read without allocating, and a bound
    // above it.
    if (const int statm = open("/proc/self/statm", O_RDONLY | O_CLOEXEC); statm >= 0)
    {
        char zahl[32] = {};
        const ssize_t n = read(statm, zahl, sizeof zahl - 1);
        close(statm);
        rlim_t seiten = 0;
        for (ssize_t i = 0; i < n && zahl[i] >= '0' && zahl[i] <= '9'; ++i)
            seiten = seiten * 10 + rlim_t(zahl[i] - '0');
        if (seiten > 0)
        {
            const rlim_t grenze = seiten * rlim_t(sysconf(_SC_PAGESIZE)) + PlattformProbelauf::MehrSpeicher;
            rlimit speicher{};
            if (getrlimit(RLIMIT_AS, &speicher) == 0 && (speicher.rlim_cur == RLIM_INFINITY || speicher.rlim_cur > grenze))
            {
                speicher.rlim_cur = grenze;
                setrlimit(RLIMIT_AS, &speicher);
            }
        }
    }
    // What the library or a sanitizer prints before the copy dies is not the program's to show.
    if (const int nichts = open("/dev/null", O_WRONLY | O_CLOEXEC); nichts >= 0)
        dup2(nichts, STDERR_FILENO);
    RohrKanal kanal(datei);
    int antwort = 0;
    try
    {
        antwort = arbeit(kanal);
    }
    catch (...)
    {
        _exit(AusnahmeCode);
    }
    kanal.Sende(Antwort, &antwort, sizeof antwort);
    // No exit handlers, no static destructors, no buffered output flushed a second time, no leak check: all of
    // that is the program's.
    _exit(0);
}

int64_t JetztMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Reads until the copy closes its end or the time is up; false when the time ran out.
bool LiesBericht(int datei, int64_t frist, std::string& bericht)
{
    char puffer[1 << 16];
    for (;;)
    {
        const int64_t rest = frist - JetztMs();
        if (rest <= 0)
            return false;
        pollfd p = {datei, POLLIN, 0};
        const int r = poll(&p, 1, int(std::min<int64_t>(rest, INT32_MAX)));
        if (r < 0 && errno == EINTR)
            continue;
        if (r == 0)
            return false;
        const ssize_t n = read(datei, puffer, sizeof puffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return true;
        bericht.append(puffer, std::min(size_t(n), MaxBericht - std::min(MaxBericht, bericht.size())));
    }
}

// The whole records of the report; true when the work's answer came among them.
bool Zerlege(const std::string& bericht, Quarn_Probelauf::Ergebnis& ergebnis)
{
    bool beantwortet = false;
    for (size_t i = 0; i + KopfGroesse <= bericht.size();)
    {
        uint32_t laenge = 0;
        std::memcpy(&laenge, bericht.data() + i + 1, sizeof laenge);
        if (bericht.size() - i - KopfGroesse < laenge)
            break;
        const char* daten = bericht.data() + i + KopfGroesse;
        if (bericht[i] == Meldung)
            ergebnis.meldungen.emplace_back(daten, laenge);
        else if (bericht[i] == Antwort && laenge == sizeof ergebnis.antwort)
        {
            std::memcpy(&ergebnis.antwort, daten, laenge);
            beantwortet = true;
        }
        i += KopfGroesse + laenge;
    }
    return beantwortet;
}
}

Quarn_Probelauf::Ergebnis PlattformProbelauf::Fuehre(const Arbeit& arbeit, int sekunden, int hoechstensMs)
{
    Ergebnis ergebnis;
    sekunden = std::max(sekunden, 1);
    int rohr[2];
    // Close-on-exec: a program another thread starts meanwhile must not hold the pipe open.
    if (pipe2(rohr, O_CLOEXEC) != 0)
    {
        ergebnis.fehler = std::strerror(errno);
        return ergebnis;
    }
    const pid_t eltern = getpid();
    const pid_t kopie = fork();
    if (kopie == 0)
    {
        close(rohr[0]);
        LaufeKopie(arbeit, sekunden, rohr[1], eltern);
    }
    close(rohr[1]);
    if (kopie < 0)
    {
        ergebnis.fehler = std::strerror(errno);
        close(rohr[0]);
        return ergebnis;
    }
    std::string bericht;
    int64_t warten = int64_t(sekunden) * WartenJeSekunde * 1000;
    if (hoechstensMs > 0)
        warten = std::min<int64_t>(warten, hoechstensMs);
    const bool zurueck = LiesBericht(rohr[0], JetztMs() + warten, bericht);
    close(rohr[0]);
    if (!zurueck)
        kill(kopie, SIGKILL);
    int status = 0;
    pid_t gewartet;
    while ((gewartet = waitpid(kopie, &status, 0)) < 0 && errno == EINTR)
    {
    }
    const bool beantwortet = Zerlege(bericht, ergebnis);
    // Its processor time used up, the kernel ends the copy (SIGXCPU, at the hard bound SIGKILL); killed here, the
    // copy had not used it up.
    if (gewartet == kopie && WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU)
        ergebnis.ende = Ende::Zeitueberschreitung;
    else if (!zurueck)
        ergebnis.ende = Ende::Stockt;
    // A program that reaps its children itself leaves no status; the answer alone tells then.
    else if (beantwortet && (gewartet != kopie || (WIFEXITED(status) && WEXITSTATUS(status) == 0)))
        ergebnis.ende = Ende::Fertig;
    else
    {
        ergebnis.ende = Ende::Abgestuerzt;
        if (gewartet == kopie)
        {
            ergebnis.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            ergebnis.code = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
        }
    }
    return ergebnis;
}
