// AbsturzTest.cpp -- runs a program that crashes in five ways and reads its log, minidump and the
// marker of the handler that was installed before the crash filter.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "TestDatei.h"
#include "TestOrdner.h"

namespace
{
// The messages of the log, without the time prefix.
std::vector<std::string> Meldungen(const std::string& log)
{
    std::vector<std::string> zeilen;
    std::istringstream s(log);
    std::string z;
    while (std::getline(s, z))
        zeilen.push_back(z.size() >= 21 ? z.substr(21) : z);
    return zeilen;
}

// Runs the crash program with the per-user folder in the test folder; returns the wait status.
int Starte(const std::string& art, const TestOrdner& ordner)
{
    const std::string programm = std::string(TELLWICK_TESTBIN) + "/absturz_programm";
    const std::string marke = (ordner.pfad / "vorher.txt").string();
    const pid_t kind = fork();
    if (kind == 0)
    {
        setenv("XDG_DATA_HOME", ordner.pfad.c_str(), 1);
        // Sanitizer runtimes must leave the fatal signals to the program's own handler, and give no thread an
        // alternate signal stack the program did not set up itself.
        setenv("ASAN_OPTIONS",
               "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0:detect_leaks=0:"
               "use_sigaltstack=0",
               1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        execl(programm.c_str(), programm.c_str(), art.c_str(), marke.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(kind, &status, 0);
    return status;
}

// The lines of a function's body in the crash program's source: from its signature to its closing brace.
struct Koerper
{
    int anfang = 0, ende = 0;
};
Koerper FindeKoerper(const std::string& funktion)
{
    std::istringstream quelle(
        LiesTestDatei(std::filesystem::path(TELLWICK_QUELLE) / "tests" / "Absturz" / "AbsturzProgramm.cpp"));
    Koerper k;
    int nummer = 0;
    for (std::string z; std::getline(quelle, z);)
    {
        ++nummer;
        if (!k.anfang && z.rfind("extern \"C\"", 0) == 0 && z.find(" " + funktion + "(") != std::string::npos)
            k.anfang = nummer;
        else if (k.anfang && z == "}")
        {
            k.ende = nummer;
            break;
        }
    }
    return k;
}

std::string Lldb(const std::filesystem::path& dump, const TestOrdner& ordner)
{
    const std::filesystem::path ausgabe = ordner.pfad / "lldb.txt";
    // lldb 14 can hang after its last command in batch mode; the timeout ends it, the output is kept.
    const std::string befehl =
        "timeout -s KILL 90 lldb -b -c '" + dump.string() + "' -o bt > '" + ausgabe.string() + "' 2>&1 < /dev/null";
    (void)std::system(befehl.c_str());
    return LiesTestDatei(ausgabe);
}
} // namespace

struct AbsturzFall
{
    const char* art;
    int signal;
    const char* codeZeile;
    const char* funktion;
    const char* ausnahme;
};

class AbsturzTest : public ::testing::TestWithParam<AbsturzFall>
{
};

TEST_P(AbsturzTest, LogDumpVorherigerHandlerUndTodDurchSignal)
{
    const AbsturzFall& fall = GetParam();
    TestOrdner ordner;
    const int status = Starte(fall.art, ordner);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), fall.signal);

    // The handler installed before the filter ran after the report.
    EXPECT_EQ(LiesTestDatei(ordner.pfad / "vorher.txt"),
              "vorher " + std::string(fall.signal < 10 ? "0" : "") + std::to_string(fall.signal) + "\n");

    const std::filesystem::path benutzer = ordner.pfad / "Tellwick";
    const std::vector<std::string> zeilen = Meldungen(LiesTestDatei(benutzer / "spiel.log"));
    ASSERT_GE(zeilen.size(), 6u);
    size_t i = 0;
    while (i < zeilen.size() && zeilen[i] != std::string(84, '*'))
        ++i;
    ASSERT_LT(i + 3, zeilen.size()) << "no star line";
    EXPECT_EQ(zeilen[++i].rfind(fall.codeZeile, 0), 0u) << zeilen[i];
    if (fall.ausnahme)
    {
        EXPECT_EQ(zeilen[++i].rfind(fall.ausnahme, 0), 0u) << zeilen[i];
    }
    EXPECT_EQ(zeilen[++i].rfind("Fault address:  ", 0), 0u) << zeilen[i];
    if (fall.signal != SIGABRT)
    {
        EXPECT_NE(zeilen[i].find("/absturz_programm"), std::string::npos) << zeilen[i];
    }
    // The crashing function's frame names its module and offset, its source file and a line inside its body, and
    // the function by its name.
    const Koerper koerper = FindeKoerper(fall.funktion);
    ASSERT_LT(koerper.anfang, koerper.ende) << fall.funktion;
    bool funktionGefunden = false, cppGefunden = false;
    size_t rahmen = 0;
    while (++i < zeilen.size() && !zeilen[i].empty())
    {
        ++rahmen;
        const std::string& z = zeilen[i];
        const std::string ort = "AbsturzProgramm.cpp (";
        const size_t stelle = z.find(ort);
        const std::string name = ": " + std::string(fall.funktion);
        if (z.find("(absturz_programm+0x") != std::string::npos && stelle != std::string::npos &&
            z.size() > name.size() && z.compare(z.size() - name.size(), name.size(), name) == 0)
        {
            const int zeile = std::atoi(z.c_str() + stelle + ort.size());
            EXPECT_GE(zeile, koerper.anfang) << z;
            EXPECT_LE(zeile, koerper.ende) << z;
            // The file as it lies in this tree, whichever clone's compiler cache the program's objects came from.
            const size_t datei = z.find("): ") + 3;
            EXPECT_EQ(z.substr(datei, stelle + ort.size() - 2 - datei),
                      (std::filesystem::path(TELLWICK_QUELLE) / "tests" / "Absturz" / "AbsturzProgramm.cpp")
                          .lexically_normal()
                          .string())
                << z;
            funktionGefunden = true;
        }
        cppGefunden = cppGefunden || (z.find("AbsturzProgramm.cpp (") != std::string::npos &&
                                      z.find(": Absturzprobe::Rufe(void (*)())") != std::string::npos);
    }
    EXPECT_TRUE(funktionGefunden) << fall.funktion;
    if (std::string(fall.art) == "null")
    {
        EXPECT_TRUE(cppGefunden);
    }
    EXPECT_LE(rahmen, 100u);
    ASSERT_LT(i + 1, zeilen.size());
    EXPECT_EQ(zeilen[i], "");
    EXPECT_EQ(zeilen[i + 1], "Minidump created.");

    const std::string dump = LiesTestDatei(benutzer / "MiniDump.dmp");
    ASSERT_GE(dump.size(), 32u);
    EXPECT_EQ(dump.substr(0, 6), std::string("MDMP\x93\xA7", 6));
    EXPECT_FALSE(std::filesystem::exists(benutzer / "MiniDump.dmp.tmp"));
    const std::string lldb = Lldb(benutzer / "MiniDump.dmp", ordner);
    EXPECT_NE(lldb.find("stop reason = signal SIG" + std::string(sigabbrev_np(fall.signal))), std::string::npos)
        << lldb;
    // lldb names C functions of the program "absturz_programm`::Name()".
    bool rahmenMitFunktion = false;
    std::istringstream bt(lldb);
    for (std::string z; std::getline(bt, z);)
        if (z.find("frame #") != std::string::npos && z.find("absturz_programm`") != std::string::npos &&
            z.find(fall.funktion) != std::string::npos)
            rahmenMitFunktion = true;
    EXPECT_TRUE(rahmenMitFunktion) << lldb;
}

INSTANTIATE_TEST_SUITE_P(
    FuenfArten, AbsturzTest,
    ::testing::Values(
        AbsturzFall{"null", SIGSEGV,
                    "!Exception code: 0000000B SIGSEGV (Segmentation fault, address not mapped) at 0x0",
                    "StuerzeAbMitNullzeiger", nullptr},
        AbsturzFall{"division", SIGFPE,
                    "!Exception code: 00000008 SIGFPE (Floating-point exception, integer divide by zero)",
                    "TeileDurchNull", nullptr},
        AbsturzFall{"quarn", SIGABRT, "!Exception code: 00000006 SIGABRT (Aborted", "WirfQuarnAusnahme",
                    "!Uncaught exception: Quarn_Ausnahme: "},
        AbsturzFall{"standard", SIGABRT, "!Exception code: 00000006 SIGABRT (Aborted", "WirfStandardAusnahme",
                    "!Uncaught exception: std::runtime_error: absichtlich nicht gefangen"},
        AbsturzFall{"ueberlauf", SIGSEGV,
                    "!Exception code: 0000000B SIGSEGV (Segmentation fault, address not mapped, stack overflow)",
                    "LaufeUeber", nullptr}),
    [](const ::testing::TestParamInfo<AbsturzFall>& info) { return std::string(info.param.art); });

// A crash in a native a script called: the engine's frames name no script, the report's own line names the one in
// its run, its line within the script and the file the script came from, not the line of the module it was built in.
TEST(AbsturzImSkript, NenntSkriptZeileUndDatei)
{
    TestOrdner ordner;
    const int status = Starte("skript", ordner);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const std::vector<std::string> zeilen = Meldungen(LiesTestDatei(ordner.pfad / "Tellwick" / "spiel.log"));
    const auto stern = std::find(zeilen.begin(), zeilen.end(), std::string(84, '*'));
    ASSERT_NE(stern, zeilen.end());
    const std::string erwartet = "!Absturz im Skript f_obj_1: Sektion welt0, Skript obj von kiste (Z: 3 im Skript, "
                                 "Datei: \"/ebenen/ebene.lvl\")";
    EXPECT_EQ(std::count(stern, zeilen.end(), erwartet), 1) << ::testing::PrintToString(zeilen);
}

// A log that stopped at its bound kept its newest lines aside: a crash writes them where its report is read, right
// before the report, whole lines up to the last one written before the crash; the file before them stays within the
// bound.
TEST(AbsturzNachDerGrenzeDesLogs, DieLetztenZeilenStehenVorDemBericht)
{
    TestOrdner ordner;
    const int status = Starte("grenze", ordner);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const std::string log = LiesTestDatei(ordner.pfad / "Tellwick" / "spiel.log");
    const std::vector<std::string> zeilen = Meldungen(log);
    const auto Finde = [&](const std::string& anfang) {
        return size_t(
            std::find_if(zeilen.begin(), zeilen.end(), [&](const std::string& z) { return z.rfind(anfang, 0) == 0; }) -
            zeilen.begin());
    };
    const size_t gekappt = Finde("!Das Log hat seine Grenze von 4096 Bytes erreicht");
    const size_t behalten = Finde("!Die letzten Zeilen nach der Grenze des Logs:");
    const size_t stern = Finde(std::string(84, '*'));
    ASSERT_LT(gekappt, behalten) << log.substr(0, 300);
    ASSERT_LT(behalten, stern);
    EXPECT_LE(log.find("!Die letzten Zeilen nach der Grenze"), 4096u);
    // Consecutive whole lines up to the last.
    ASSERT_GT(stern - behalten, 1000u);
    for (size_t i = behalten + 1; i < stern; ++i)
        EXPECT_EQ(zeilen[i], "vor dem Absturz " + std::to_string(4000 - int(stern - i))) << i;
}

// A crash on another thread than the log's owner writes no log line, but still the minidump, whose stack
// walk reaches the function that crashed.
static void PruefeNurMiniDump(const char* art, const char* funktion)
{
    TestOrdner ordner;
    const int status = Starte(art, ordner);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_EQ(LiesTestDatei(ordner.pfad / "vorher.txt"), "vorher 11\n");
    const std::filesystem::path benutzer = ordner.pfad / "Tellwick";
    EXPECT_EQ(LiesTestDatei(benutzer / "spiel.log").find(std::string(84, '*')), std::string::npos);
    ASSERT_EQ(LiesTestDatei(benutzer / "MiniDump.dmp").substr(0, 4), "MDMP");
    const std::string lldb = Lldb(benutzer / "MiniDump.dmp", ordner);
    EXPECT_NE(lldb.find("stop reason = signal SIGSEGV"), std::string::npos) << lldb;
    EXPECT_NE(lldb.find(funktion), std::string::npos) << lldb;
}

TEST(AbsturzAufAnderemThread, NurMiniDump) { PruefeNurMiniDump("faden", "StuerzeAbMitNullzeiger"); }

// A worker's stack running out still reaches the crash filter: the handler needs an alternate stack on that
// thread, which threads do not inherit from the one that installed it.
TEST(AbsturzAufAnderemThread, StapelueberlaufEinesArbeitersGibtMiniDump)
{
    PruefeNurMiniDump("arbeiterueberlauf", "LaufeUeber");
}
