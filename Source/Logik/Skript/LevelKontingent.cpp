// LevelKontingent.cpp -- the totals of a level's scripts: counted per span, per frame and by what lives.
#include "Skript/LevelKontingent.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include <angelscript.h>

#include "Kern/FormatiereMeldung.h"
#include "Konsole/Quarn_Konsole.h"
#include "Objekte/BasisObjekt.h"
#include "Skript/SkriptSpeicher.h"
#include "Skript/SkriptVerwaltung.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
constexpr size_t Unbegrenzt = size_t(-1);
constexpr unsigned Keine = unsigned(-1);

// Per second (and bytes), per frame (and bytes), and the most that may live.
struct Regel
{
    unsigned jeSekunde;
    size_t bytesJeSekunde;
    unsigned jeBild;
    size_t bytesJeBild;
    unsigned lebend;
};

using L = LevelKontingent;
constexpr Regel Regeln[L::Arten] = {
    {L::LogZeilenJeSekunde, L::LogBytesJeSekunde, L::LogZeilenJeBild, L::LogBytesJeBild, Keine},
    {L::EffekteJeSekunde, Unbegrenzt, Keine, Unbegrenzt, L::MaxEffekte},
    {L::ExplosionenJeSekunde, Unbegrenzt, L::ExplosionenJeBild, Unbegrenzt, L::MaxEffekte},
    {L::FleckenJeSekunde, Unbegrenzt, Keine, Unbegrenzt, L::MaxFlecken},
    {L::LichterJeSekunde, Unbegrenzt, Keine, Unbegrenzt, L::MaxLichter},
    {Keine, Unbegrenzt, Keine, Unbegrenzt, L::MaxZiele},
    {L::SoundsJeSekunde, Unbegrenzt, Keine, Unbegrenzt, Keine},
    {L::ObjekteJeSekunde, Unbegrenzt, Keine, Unbegrenzt, L::MaxObjekte},
    {Keine, Unbegrenzt, Keine, Unbegrenzt, L::MaxKomponenten},
};

std::string Grund(L::Art art)
{
    switch (art)
    {
    case L::Art::Log:
        return FormatiereMeldung("schreiben zusammen mehr als %u Zeilen oder %zu KB je Sekunde oder %u Zeilen oder %zu "
                                 "KB je Bild ins Log; was darüber geht, wird verworfen.",
                                 L::LogZeilenJeSekunde, L::LogBytesJeSekunde / 1024, L::LogZeilenJeBild,
                                 L::LogBytesJeBild / 1024);
    case L::Art::Effekt:
        return FormatiereMeldung("starten zusammen mehr als %u Effekte je Sekunde, oder die Welt hält schon %u Effekte "
                                 "oder %u Partikel; die übrigen werden verweigert.",
                                 L::EffekteJeSekunde, L::MaxEffekte, L::MaxPartikel);
    case L::Art::Explosion:
        return FormatiereMeldung("lösen zusammen mehr als %u Explosionen je Sekunde oder %u je Bild aus, oder die Welt "
                                 "hält schon %u Effekte oder %u Partikel; die übrigen werden verweigert.",
                                 L::ExplosionenJeSekunde, L::ExplosionenJeBild, L::MaxEffekte, L::MaxPartikel);
    case L::Art::Fleck:
        return FormatiereMeldung("legen zusammen mehr als %u Flecken je Sekunde, oder die Karte hält schon %u; die "
                                 "übrigen werden verweigert.",
                                 L::FleckenJeSekunde, L::MaxFlecken);
    case L::Art::Licht:
        return FormatiereMeldung("machen zusammen mehr als %u Lichter je Sekunde, oder %u ihrer Lichter leuchten noch; "
                                 "die übrigen werden verweigert.",
                                 L::LichterJeSekunde, L::MaxLichter);
    case L::Art::Ziel:
        return FormatiereMeldung("setzen Zielmarken, während schon %u gezeigt werden; die übrigen werden verweigert.",
                                 L::MaxZiele);
    case L::Art::Sound:
        return FormatiereMeldung("spielen zusammen mehr als %u Klänge je Sekunde ab; die übrigen werden verweigert.",
                                 L::SoundsJeSekunde);
    case L::Art::Objekt:
        return FormatiereMeldung("erzeugen zusammen mehr als %u Objekte je Sekunde, oder %u ihrer Objekte sind noch "
                                 "in der Welt; die übrigen werden verweigert.",
                                 L::ObjekteJeSekunde, L::MaxObjekte);
    case L::Art::Komponente:
        return FormatiereMeldung("fügen Objekten Komponenten hinzu, während schon %u ihrer Komponenten da sind; die "
                                 "übrigen werden verweigert.",
                                 L::MaxKomponenten);
    }
    return "werden begrenzt.";
}
}

bool LevelKontingent::Erlaube(Art art, TZeit jetzt, size_t bytes, const std::function<unsigned()>& lebend)
{
    const Regel& regel = Regeln[int(art)];
    Stand& s = staende[int(art)];
    if (s.bild != bild)
    {
        s.bild = bild;
        s.imBild = 0;
        s.bytesImBild = 0;
    }
    // A clock set back (a loaded game) begins a new span.
    if (!s.begonnen || jetzt < s.beginn || jetzt - s.beginn >= TZeit::AusSekunden(1.0f))
    {
        s.begonnen = true;
        s.beginn = jetzt;
        s.inSpanne = 0;
        s.bytesInSpanne = 0;
    }
    auto Lebend = [&] {
        if (s.gezaehltImBild != bild)
        {
            s.gezaehltImBild = bild;
            s.gezaehlt = lebend();
        }
        return s.gezaehlt;
    };
    const bool erlaubt = s.inSpanne < regel.jeSekunde && bytes <= regel.bytesJeSekunde - s.bytesInSpanne &&
                         s.imBild < regel.jeBild && bytes <= regel.bytesJeBild - s.bytesImBild &&
                         (regel.lebend == Keine || !lebend || Lebend() < regel.lebend);
    if (erlaubt)
    {
        s.gezaehltImBild = 0;
        ++s.inSpanne;
        ++s.imBild;
        s.bytesInSpanne += bytes;
        s.bytesImBild += bytes;
        return true;
    }
    ++s.verweigert;
    if (!s.gemeldet)
    {
        s.gemeldet = true;
        AngelScript::asIScriptContext* kontext = AngelScript::asGetActiveContext();
        const std::string wer = kontext
                                    ? "Skript in " + SkriptVerwaltung::OrtDesLaufs(kontext) + ": die Skripte des Levels"
                                    : "Die Skripte des Levels";
        // Past the level's own log allowance: the one line that says so is the game's, not the script's.
        gKonsole.Print("!%s %s", wer.c_str(), Grund(art).c_str());
    }
    return false;
}

namespace
{
// By the world's number, which no later world has again.
std::unordered_map<uint64_t, std::unique_ptr<LevelKontingent>> konten;
}

LevelKontingent& LevelKontingent::Von(const Welt& welt)
{
    std::unique_ptr<LevelKontingent>& konto = konten[welt.laufNummer];
    if (!konto)
        konto = std::make_unique<LevelKontingent>();
    return *konto;
}

void LevelKontingent::Vergiss(const Welt& welt) { konten.erase(welt.laufNummer); }

unsigned LevelKontingent::LebendeEffekte(Welt& welt)
{
    // An effect just started has no particles yet: it counts with those it will keep alive, its rate over the
    // shorter of its length and its particles' life, so a frame of starts cannot run past the bound.
    double partikel = 0.0;
    unsigned effekte = 0;
    for (const Partikeleffekt& e : welt.partikelWelt.GetEffekte())
    {
        ++effekte;
        if (const Partikeleffektdefinition* d = e.definition)
        {
            const double leben = std::max(0.0f, d->mLebenszeit + std::abs(d->mLebenszeitZufall));
            partikel += double(d->mNeuePartikelProSek) *
                        (d->mEffektLaenge > 0.0f ? std::min<double>(d->mEffektLaenge, leben) : leben);
        }
    }
    size_t lebend = 0;
    for (const Partikel& p : welt.partikelWelt.GetPartikel())
        lebend += (void(p), 1u);
    partikel = std::max(partikel, double(lebend));
    const double gewichtet = std::min(partikel * MaxEffekte / MaxPartikel, double(Keine));
    return std::max(effekte, unsigned(gewichtet));
}

bool LevelKontingent::ObjektErlaubt(Welt& welt)
{
    LevelKontingent& konto = Von(welt);
    return konto.Erlaube(Art::Objekt, welt.zeit.jetzt, 0, [&] { return konto.LebendeObjekte(welt); });
}

void LevelKontingent::Merke(std::vector<Gemerkt>& liste, const Welt& welt, const BasisObjekt& objekt)
{
    const int id = objekt.GetId();
    // The level's ledger is the game's, not the script's that asked.
    const FuerDieWelt fuerDieWelt;
    liste.push_back({id, welt.GetRegistrierNummer(id)});
}

void LevelKontingent::MerkeKomponente(const Welt& welt, const BasisObjekt& objekt, const BasisKomponente& komponente)
{
    Merke(komponenten, welt, objekt);
    komponenten.back().komponente = &komponente;
}

unsigned LevelKontingent::LebendeKomponenten(const Welt& welt)
{
    std::erase_if(komponenten, [&](const Gemerkt& g) {
        if (g.nummer == 0 || welt.GetRegistrierNummer(g.id) != g.nummer)
            return true;
        const BasisObjekt* objekt = welt.GetObjekt(g.id);
        if (!objekt)
            return true;
        for (const BasisKomponente* k : objekt->GetKomponenten())
            if (k == g.komponente)
                return false;
        return true;
    });
    return unsigned(komponenten.size());
}

unsigned LevelKontingent::Lebende(std::vector<Gemerkt>& liste, const Welt& welt)
{
    std::erase_if(liste, [&](const Gemerkt& g) { return g.nummer == 0 || welt.GetRegistrierNummer(g.id) != g.nummer; });
    return unsigned(liste.size());
}
}
