// Quarn_Probelauf.cpp -- the plug for the trial runs and their null twin.
#include "Kern/Quarn_NullProbelauf.h"
#include "Kern/Quarn_Steckplatz.h"

namespace
{
// Hands out the plugged-in trial runner or, without one, the null twin. The twin records each
// request first, then either returns the preset answer or calls the work directly, with a Sammler
// gathering its notes into the result.
constinit Quarn_Steckplatz<Quarn_Probelauf, Quarn_NullProbelauf> gSteckplatz;

// Collects the notes in the process.
class Sammler final : public Quarn_Probelauf::Kanal
{
public:
    explicit Sammler(std::vector<std::string>& meldungen) : meldungen(meldungen) {}
    void Melde(const void* daten, size_t groesse) override
    {
        meldungen.emplace_back(static_cast<const char*>(daten), groesse);
    }

private:
    std::vector<std::string>& meldungen;
};
}

void SetProbelauf(Quarn_Probelauf* probelauf) { gSteckplatz.Stecke(probelauf); }

Quarn_Probelauf& Probelauf() { return gSteckplatz.Get(); }

bool ProbelaufEingesteckt() { return gSteckplatz.IstEingesteckt(); }

Quarn_Probelauf::Ergebnis Quarn_NullProbelauf::Fuehre(const Arbeit& arbeit, int sekunden, int hoechstensMs)
{
    ++laeufe;
    letzteSekunden = sekunden;
    letzteHoechstensMs = hoechstensMs;
    if (antwort)
        return *antwort;
    Ergebnis ergebnis;
    // The collector holds a reference into ergebnis, so ergebnis must be declared first and
    // outlive it.
    Sammler sammler(ergebnis.meldungen);
    ergebnis.antwort = arbeit(sammler);
    // A fresh Ergebnis says NichtGestartet, so success has to be set explicitly.
    ergebnis.ende = Ende::Fertig;
    return ergebnis;
}
