// PlattformModule.cpp -- loaded modules (executable and shared objects) from the process's memory maps.
#include "PlattformAbsturz.h"
#include "PlattformMaps.h"

namespace
{
// Groups consecutive mappings of one file into a module; reports each finished module.
struct Sammler
{
    PlattformAbsturz::Modul aktuell;
    int segmente = 0;
    bool offen = false;
    uint64_t gesucht = 0;
    bool sucheAdresse = false;
    bool gefunden = false;
    PlattformAbsturz::Modul* treffer = nullptr;
    PlattformAbsturz::ModulRueckruf rueckruf = nullptr;
    void* nutzer = nullptr;

    // Reports the open module if there is a callback. An address lookup has none, so there it just
    // clears the state.
    void Schliesse()
    {
        if (offen && rueckruf)
            rueckruf(nutzer, aktuell);
        offen = false;
    }

    static bool Zuordnung(void* selbst, const PlattformZuordnung& z)
    {
        auto& s = *static_cast<Sammler*>(selbst);
        // Anonymous mappings (a module's .bss among them) neither end nor extend a module.
        if (z.pfad[0] != '/')
            return true;
        // Only neighbouring lines are compared: a file that appears again after another file
        // starts a new module.
        if (!s.offen || !TexteGleich(s.aktuell.pfad, z.pfad))
        {
            s.Schliesse();
            s.aktuell = PlattformAbsturz::Modul();
            KopiereText(s.aktuell.pfad, sizeof s.aktuell.pfad, z.pfad);
            // Goes back from the first mapping to where file offset 0 would lie: 0x401000 with
            // offset 0x1000 gives 0x400000. The comparison prevents a wrap below zero.
            s.aktuell.basis = z.start >= z.versatz ? z.start - z.versatz : z.start;
            s.segmente = 0;
            s.offen = true;
        }
        ++s.segmente;
        s.aktuell.ende = z.ende;
        if (s.sucheAdresse && s.gesucht >= z.start && s.gesucht < z.ende)
        {
            *s.treffer = s.aktuell;
            // Segments count from 1 among the file's mappings, and the offset is relative to the
            // start of the one that was hit.
            s.treffer->segment = s.segmente;
            s.treffer->segmentVersatz = s.gesucht - z.start;
            s.gefunden = true;
            return false;
        }
        return true;
    }
};
} // namespace

bool PlattformAbsturz::FindeModul(uint64_t adresse, Modul& modul)
{
    Sammler sammler;
    sammler.gesucht = adresse;
    sammler.sucheAdresse = true;
    sammler.treffer = &modul;
    // Unreadable maps need no check of their own, since the result then stays at not found.
    LiesZuordnungen(&Sammler::Zuordnung, &sammler);
    return sammler.gefunden;
}

void PlattformAbsturz::ZaehleModuleAuf(ModulRueckruf rueckruf, void* nutzer)
{
    Sammler sammler;
    sammler.rueckruf = rueckruf;
    sammler.nutzer = nutzer;
    LiesZuordnungen(&Sammler::Zuordnung, &sammler);
    // The last module has no following path to close it, so it would go unreported without this
    // call.
    sammler.Schliesse();
}
