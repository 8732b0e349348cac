// AbsturzDiensteTest.cpp -- the crash report on the null crash services: a crash handed to the filter as the
// signal handler would, with modules and frames made up, and the minidump failures no real system shows on
// demand.
#include <gtest/gtest.h>

#include <cstring>

#include "Absturz/AbsturzFilter.h"
#include "Absturz/Quarn_NullAbsturzDienste.h"
#include "Konsole/Quarn_Konsole.h"
#include "TestOrdner.h"

namespace
{
Quarn_AbsturzDienste::Modul Modul(const char* pfad, uint64_t basis, uint64_t ende, int segment)
{
    Quarn_AbsturzDienste::Modul m;
    std::strncpy(m.pfad, pfad, sizeof m.pfad - 1);
    m.basis = basis;
    m.ende = ende;
    m.segment = segment;
    return m;
}

// The report of one SIGSEGV at 0x401234 in "/spiel/tellwick", through a filter installed on the twin.
std::string Bericht(Quarn_NullAbsturzDienste& zwilling)
{
    TestOrdner ordner;
    gKonsole.StarteLog(ordner.pfad, "spiel.log");
    // Kept so that the services in use before can be put back; the twin belongs to the caller and
    // ends before the next test runs.
    Quarn_AbsturzDienste* vorher = &AbsturzDienste();
    SetAbsturzDienste(&zwilling);
    InstalliereAbsturzFilter(ordner.pfad);
    EXPECT_NE(zwilling.filter, nullptr);
    Quarn_AbsturzDienste::Absturz absturz;
    absturz.signal = 11;
    absturz.signalName = "SIGSEGV";
    absturz.beschreibung = "Segmentation fault";
    absturz.ursache = "address not mapped";
    absturz.befehl = 0x401234;
    absturz.datenAdresse = 0x10;
    // The crash has to come from the thread that owns the log, as a crash on another thread writes
    // no log lines and the returned text would lack the report.
    absturz.thread = gKonsole.GetBesitzer();
    if (zwilling.filter)
        zwilling.filter(absturz);
    // Removed while the twin is still the active service, so that the removal reaches it and
    // clears its filter, which the next line checks.
    EntferneAbsturzFilter();
    EXPECT_EQ(zwilling.filter, nullptr);
    SetAbsturzDienste(vorher);
    gKonsole.BeendeLog();
    EXPECT_EQ(zwilling.dateiPfad, (ordner.pfad / "spiel.log").string());
    EXPECT_FALSE(zwilling.dateiOffen);
    // Exactly one dump is requested per crash, under this path, also in the cases where the twin
    // reports that writing it failed.
    EXPECT_EQ(zwilling.dumps, std::vector<std::string>{(ordner.pfad / "MiniDump.dmp").string()});
    return zwilling.dateiInhalt;
}
} // namespace

TEST(AbsturzDienste, BerichtMitModulRahmenUndDumpFehlern)
{
    // The error code and whether the file was created together choose the closing line: 0 is
    // success, 13 without a file is a failed creation, and 28 with a file is a failure while
    // writing the dump.
    struct Fall
    {
        int fehler;
        bool erstellt;
        const char* zeile;
    };
    for (const Fall& f :
         {Fall{0, true, "): Minidump created.\n"}, Fall{13, false, "): MiniDump, CreateFile() failed with error: 13\n"},
          Fall{28, true, "): Minidump failed with error code 28\n"}})
    {
        SCOPED_TRACE(f.zeile);
        // A new twin for each case, since Bericht expects its list of dumps to hold a single
        // entry.
        Quarn_NullAbsturzDienste zwilling;
        zwilling.module = {Modul("/spiel/tellwick", 0x400000, 0x500000, 2)};
        Quarn_AbsturzDienste::Rahmen rahmen;
        rahmen.adresse = 0x401234;
        rahmen.ruecksprung = 0x401300;
        std::strcpy(rahmen.name, "Zeichne");
        rahmen.modul = zwilling.module[0];
        rahmen.modulBekannt = true;
        zwilling.rahmen = {rahmen};
        zwilling.dumpFehler = f.fehler;
        zwilling.dumpErstellt = f.erstellt;
        const std::string bericht = Bericht(zwilling);
        // The signal number is printed as eight hex digits, so 11 becomes 0000000B, and the
        // address at the end is datenAdresse, not the instruction's.
        EXPECT_NE(bericht.find(
                      "): !Exception code: 0000000B SIGSEGV (Segmentation fault, address not mapped) at 0x10\n"),
                  std::string::npos)
            << bericht;
        // Segment and offset come from the module holding the address: 0x401234 - 0x400000 =
        // 0x1234 in segment 2 gives 02:00001234.
        EXPECT_NE(bericht.find("): Fault address:  0000000000401234 02:00001234 /spiel/tellwick\n"), std::string::npos)
            << bericht;
        EXPECT_NE(bericht.find("Zeichne"), std::string::npos) << bericht;
        EXPECT_NE(bericht.find(f.zeile), std::string::npos) << bericht;
    }
    // An address in no module says so.
    Quarn_NullAbsturzDienste ohneModul;
    // With no module there is no base to subtract, so the segment is 00 and the offset is the
    // whole address, 00401234.
    EXPECT_NE(Bericht(ohneModul).find("): Fault address:  0000000000401234 00:00401234 (module-name not available)\n"),
              std::string::npos);
}
