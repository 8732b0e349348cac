// PlattformProbelauf.cpp -- the trial run as a forked copy of the process. The work's notes come back through a
// pipe as records, its answer as the last one; a copy that dies, exits without the answer or outlives its time
// did not come back. The helper makes such copies of itself for the program's questions, which come through a
// socket; what the copy gave comes back the same way, as records.
#include "PlattformProbelauf.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

constinit PlattformProbelauf gPlattformProbelauf;

namespace
{
// A record: its kind, its length (both ends are this program), its bytes.
constexpr char Meldung = 'M';
constexpr char Antwort = 'A';
// From the helper: ready for work, still there, and a work's end (ende, antwort, signal, code, then fehler).
constexpr char Bereit = 'B';
constexpr char Lebt = 'L';
constexpr char Schluss = 'E';
constexpr size_t KopfGroesse = 1 + sizeof(uint32_t);
// Notes beyond this are read and dropped: a text with endless errors must not fill the program's memory.
constexpr size_t MaxBericht = size_t(16) << 20;
// Exit status of a copy whose work threw.
constexpr int AusnahmeCode = 125;

void SchreibeGanz(int datei, const char* daten, size_t groesse)
{
    while (groesse > 0)
    {
        // Only copies and the helper write here: with the reader gone, SIGPIPE ends them, as it should.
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

// What every copy does first.
void LoeseKopie(pid_t eltern)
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
}

[[noreturn]] void LaufeKopie(const Quarn_Probelauf::Arbeit& arbeit, int sekunden, int datei, pid_t eltern)
{
    LoeseKopie(eltern);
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
            if (getrlimit(RLIMIT_AS, &speicher) == 0 &&
                (speicher.rlim_cur == RLIM_INFINITY || speicher.rlim_cur > grenze))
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

// Reads until the copy closes its end or the time is up; false when the time ran out. With herz at 0 or above, a
// sign of life goes there every HerzschlagMs meanwhile.
bool LiesBericht(int datei, int64_t frist, std::string& bericht, int herz)
{
    char puffer[1 << 16];
    int64_t naechsterSchlag = JetztMs() + PlattformProbelauf::HerzschlagMs;
    for (;;)
    {
        const int64_t jetzt = JetztMs();
        if (herz >= 0 && jetzt >= naechsterSchlag)
        {
            RohrKanal(herz).Sende(Lebt, nullptr, 0);
            naechsterSchlag = jetzt + PlattformProbelauf::HerzschlagMs;
        }
        const int64_t rest = frist - jetzt;
        if (rest <= 0)
            return false;
        pollfd p = {datei, POLLIN, 0};
        const int64_t warten = herz >= 0 ? std::min(rest, std::max<int64_t>(naechsterSchlag - jetzt, 1)) : rest;
        const int r = poll(&p, 1, int(std::min<int64_t>(warten, INT32_MAX)));
        if (r < 0 && errno == EINTR)
            continue;
        if (r == 0)
        {
            if (warten < rest)
                continue;
            return false;
        }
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

Quarn_Probelauf::Ergebnis FuehreKopie(const Quarn_Probelauf::Arbeit& arbeit, int sekunden, int hoechstensMs, int herz)
{
    using Ende = Quarn_Probelauf::Ende;
    using Ergebnis = Quarn_Probelauf::Ergebnis;
    constexpr int WartenJeSekunde = PlattformProbelauf::WartenJeSekunde;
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
    const bool zurueck = LiesBericht(rohr[0], JetztMs() + warten, bericht, herz);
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

// What the program sends the helper before each input.
struct Anfrage
{
    uint32_t laenge;
    int32_t sekunden;
    int32_t hoechstensMs;
};

bool LiesGanz(int datei, char* ziel, size_t groesse)
{
    while (groesse > 0)
    {
        const ssize_t n = read(datei, ziel, groesse);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        ziel += n;
        groesse -= size_t(n);
    }
    return true;
}

[[noreturn]] void LaufeHelfer(const Quarn_Probelauf::Dienst& dienst, int leitung, pid_t eltern)
{
    LoeseKopie(eltern);
    // Every handler is the program's; the terminal's and the desktop's signals end the helper, and the program
    // makes another when it needs one.
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGCHLD})
        signal(s, SIG_DFL);
    // The helper must not hold the program's files, sockets and devices open, nor write into them (the log, whose
    // lines the helper's code may still print): every descriptor but its line to the program now leads nowhere, and
    // keeps its number, so that no file the helper opens takes the number of one the program's code still writes to.
    const int nichts = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nichts < 0)
        _exit(AusnahmeCode);
    std::vector<int> offen;
    if (DIR* ordner = opendir("/proc/self/fd"))
    {
        while (const dirent* eintrag = readdir(ordner))
            if (eintrag->d_name[0] >= '0' && eintrag->d_name[0] <= '9')
                offen.push_back(std::atoi(eintrag->d_name));
        closedir(ordner);
    }
    for (int datei = STDIN_FILENO; datei <= STDERR_FILENO; ++datei)
        offen.push_back(datei);
    for (const int datei : offen)
        if (datei != leitung && datei != nichts)
            dup2(nichts, datei);
    // Blocking, whatever the program's end was set to.
    fcntl(leitung, F_SETFL, fcntl(leitung, F_GETFL) & ~O_NONBLOCK);
    prctl(PR_SET_NAME, "probebau");
    try
    {
        if (dienst.vorbereiten)
            dienst.vorbereiten();
    }
    catch (...)
    {
        _exit(AusnahmeCode);
    }
    RohrKanal kanal(leitung);
    kanal.Sende(Bereit, nullptr, 0);
    for (;;)
    {
        Anfrage anfrage{};
        if (!LiesGanz(leitung, reinterpret_cast<char*>(&anfrage), sizeof anfrage))
            _exit(0);
        std::string eingabe(anfrage.laenge, '\0');
        if (!LiesGanz(leitung, eingabe.data(), eingabe.size()))
            _exit(0);
        const Quarn_Probelauf::Ergebnis ergebnis =
            FuehreKopie([&](Quarn_Probelauf::Kanal& k) { return dienst.arbeit(eingabe, k); }, anfrage.sekunden,
                        anfrage.hoechstensMs, leitung);
        for (const std::string& m : ergebnis.meldungen)
            kanal.Sende(Meldung, m.data(), m.size());
        const int32_t zahlen[4] = {int32_t(ergebnis.ende), ergebnis.antwort, ergebnis.signal, ergebnis.code};
        std::string schluss(reinterpret_cast<const char*>(zahlen), sizeof zahlen);
        schluss += ergebnis.fehler;
        kanal.Sende(Schluss, schluss.data(), schluss.size());
    }
}

// Sends all of it within the silence allowed between steps; false when the helper is gone or takes nothing.
bool SendeAnHelfer(int leitung, const char* daten, size_t groesse)
{
    while (groesse > 0)
    {
        const ssize_t n = send(leitung, daten, groesse, MSG_NOSIGNAL);
        if (n > 0)
        {
            daten += n;
            groesse -= size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        pollfd p = {leitung, POLLOUT, 0};
        const int r = poll(&p, 1, PlattformProbelauf::StilleMs);
        if (r == 0 || (r < 0 && errno != EINTR))
            return false;
    }
    return true;
}
}

Quarn_Probelauf::Ergebnis PlattformProbelauf::Fuehre(const Arbeit& arbeit, int sekunden, int hoechstensMs)
{
    return FuehreKopie(arbeit, sekunden, hoechstensMs, -1);
}

bool PlattformProbelauf::StarteDienst(const Dienst& neu)
{
    if (!neu.arbeit)
        return false;
    if (dienst.arbeit)
        return helfer > 0 || MacheHelfer();
    dienst = neu;
    if (MacheHelfer())
        return true;
    dienst = {};
    return false;
}

bool PlattformProbelauf::MacheHelfer()
{
    int paar[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paar) != 0)
        return false;
    const pid_t eltern = getpid();
    const pid_t kind = fork();
    if (kind == 0)
    {
        close(paar[0]);
        LaufeHelfer(dienst, paar[1], eltern);
    }
    close(paar[1]);
    if (kind < 0)
    {
        close(paar[0]);
        return false;
    }
    fcntl(paar[0], F_SETFL, fcntl(paar[0], F_GETFL) | O_NONBLOCK);
    helfer = kind;
    leitung = paar[0];
    bereit = false;
    return true;
}

void PlattformProbelauf::EndeHelfer()
{
    if (leitung >= 0)
        close(leitung);
    leitung = -1;
    if (helfer > 0)
    {
        kill(helfer, SIGKILL);
        while (waitpid(helfer, nullptr, 0) < 0 && errno == EINTR)
        {
        }
    }
    helfer = 0;
    bereit = false;
}

void PlattformProbelauf::BeendeDienst()
{
    EndeHelfer();
    dienst = {};
}

Quarn_Probelauf::Ergebnis PlattformProbelauf::FrageDienst(const std::string& eingabe, int sekunden, int hoechstensMs)
{
    Ergebnis ergebnis;
    ergebnis.fehler = "kein Hilfsprozess";
    if (!dienst.arbeit)
        return ergebnis;
    // A helper that died or fell silent says nothing about the input: made again, it is asked once more.
    for (int versuch = 0; versuch < 2; ++versuch)
    {
        if (helfer <= 0 && !MacheHelfer())
        {
            ergebnis.fehler = std::strerror(errno);
            return ergebnis;
        }
        std::string grund;
        if (Frage(eingabe, sekunden, hoechstensMs, ergebnis, grund))
            return ergebnis;
        EndeHelfer();
        ergebnis = Ergebnis();
        ergebnis.fehler = grund;
    }
    return ergebnis;
}

bool PlattformProbelauf::Frage(const std::string& eingabe, int sekunden, int hoechstensMs, Ergebnis& ergebnis,
                               std::string& grund)
{
    sekunden = std::max(sekunden, 1);
    int64_t arbeitMs = int64_t(sekunden) * WartenJeSekunde * 1000;
    if (hoechstensMs > 0)
        arbeitMs = std::min<int64_t>(arbeitMs, hoechstensMs);
    std::string puffer;
    size_t gelesen = 0;
    // Reads records until one of the wanted kind came; false when the helper ended, stayed silent for `stille` or
    // spoke on past `spaetestens`.
    const auto Warte = [&](char gesucht, int64_t stille, int64_t spaetestens, std::string& inhalt) {
        int64_t frist = std::min(JetztMs() + stille, spaetestens);
        for (;;)
        {
            while (puffer.size() - gelesen >= KopfGroesse)
            {
                uint32_t laenge = 0;
                std::memcpy(&laenge, puffer.data() + gelesen + 1, sizeof laenge);
                if (puffer.size() - gelesen - KopfGroesse < laenge)
                    break;
                const char art = puffer[gelesen];
                const char* daten = puffer.data() + gelesen + KopfGroesse;
                gelesen += KopfGroesse + laenge;
                frist = std::min(JetztMs() + stille, spaetestens);
                if (art != Bereit && art != Lebt && art != Meldung && art != Schluss)
                {
                    grund = "Hilfsprozess antwortet unlesbar";
                    return false;
                }
                if (art == Bereit)
                    bereit = true;
                if (art == Meldung)
                    ergebnis.meldungen.emplace_back(daten, laenge);
                if (art == gesucht)
                {
                    inhalt.assign(daten, laenge);
                    return true;
                }
            }
            if (gelesen > 0)
            {
                puffer.erase(0, gelesen);
                gelesen = 0;
            }
            const int64_t rest = frist - JetztMs();
            if (rest <= 0)
            {
                grund = "Hilfsprozess antwortet nicht";
                return false;
            }
            pollfd p = {leitung, POLLIN, 0};
            const int r = poll(&p, 1, int(std::min<int64_t>(rest, INT32_MAX)));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                continue;
            char stueck[1 << 16];
            const ssize_t n = read(leitung, stueck, sizeof stueck);
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (n <= 0)
            {
                grund = "Hilfsprozess beendet";
                return false;
            }
            puffer.append(stueck, size_t(n));
        }
    };
    std::string inhalt;
    if (!bereit && !Warte(Bereit, BereitMs, JetztMs() + BereitMs, inhalt))
        return false;
    const Anfrage anfrage = {uint32_t(eingabe.size()), sekunden, hoechstensMs};
    if (!SendeAnHelfer(leitung, reinterpret_cast<const char*>(&anfrage), sizeof anfrage) ||
        !SendeAnHelfer(leitung, eingabe.data(), eingabe.size()))
    {
        grund = "Hilfsprozess nimmt nichts an";
        return false;
    }
    // The helper's copy is killed at the latest after arbeitMs; the helper says meanwhile that it is there.
    if (!Warte(Schluss, StilleMs, JetztMs() + arbeitMs + StilleMs, inhalt))
        return false;
    int32_t zahlen[4] = {};
    if (inhalt.size() >= sizeof zahlen)
        std::memcpy(zahlen, inhalt.data(), sizeof zahlen);
    if (inhalt.size() < sizeof zahlen || zahlen[0] < int(Ende::Fertig) || zahlen[0] > int(Ende::NichtGestartet))
    {
        grund = "Hilfsprozess antwortet unlesbar";
        return false;
    }
    ergebnis.ende = Ende(zahlen[0]);
    ergebnis.antwort = zahlen[1];
    ergebnis.signal = zahlen[2];
    ergebnis.code = zahlen[3];
    ergebnis.fehler = inhalt.substr(sizeof zahlen);
    return true;
}
