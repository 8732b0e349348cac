// LevelKontingent.cpp -- the totals of a level's scripts: counted per span, per frame and by what lives in the world.
#include "Skript/LevelKontingent.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include <angelscript.h>

#include "DatenNamen.h"
#include "Film/FilmModul.h"
#include "Kern/FormatiereMeldung.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenKonto.h"
#include "Objekte/BasisKomponente.h"
#include "Objekte/BasisObjekt.h"
#include "Skript/SkriptVerwaltung.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
constexpr size_t Unbegrenzt = size_t(-1);
constexpr unsigned Keine = unsigned(-1);

// Per second (and bytes), per frame (and bytes), and the most that may live; whether what lives must be counted
// again once one more was allowed (an effect weighs the particles it will keep alive, not one; a film element may
// replace one of its name).
struct Regel
{
    unsigned jeSekunde;
    size_t bytesJeSekunde;
    unsigned jeBild;
    size_t bytesJeBild;
    unsigned lebend;
    bool neuZaehlen = false;
};

using L = LevelKontingent;
// Kinds bounded by holding back (lights, emission, zoom, path grid) have no rule of counts: only their line.
constexpr Regel Regeln[L::Arten] = {
    {L::LogZeilenJeSekunde, L::LogBytesJeSekunde, L::LogZeilenJeBild, L::LogBytesJeBild, Keine},
    {L::EffekteJeSekunde, Unbegrenzt, Keine, Unbegrenzt, L::MaxEffekte, true},
    {L::ExplosionenJeSekunde, Unbegrenzt, L::ExplosionenJeBild, Unbegrenzt, L::MaxEffekte, true},
    {L::FleckenJeSekunde, Unbegrenzt, Keine, Unbegrenzt, L::MaxFlecken},
    {Keine, Unbegrenzt, Keine, Unbegrenzt, Keine},
    {Keine, Unbegrenzt, Keine, Unbegrenzt, L::MaxZiele},
    {L::SoundsJeSekunde, Unbegrenzt, Keine, Unbegrenzt, Keine},
    {L::ObjekteJeSekunde, Unbegrenzt, Keine, Unbegrenzt, L::MaxObjekte},
    {Keine, Unbegrenzt, Keine, Unbegrenzt, L::MaxKomponenten},
    {L::FilmElementeJeSekunde, Unbegrenzt, Keine, Unbegrenzt, L::MaxFilmElemente, true},
    {Keine, Unbegrenzt, Keine, Unbegrenzt, L::MaxSeiten},
    {Keine, Unbegrenzt, Keine, Unbegrenzt, Keine},
    {Keine, Unbegrenzt, Keine, Unbegrenzt, Keine},
    {Keine, Unbegrenzt, Keine, Unbegrenzt, Keine},
    {Keine, Unbegrenzt, L::DateienJeBild, Unbegrenzt, L::MaxDateien, true},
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
        return FormatiereMeldung("machen zusammen mehr als %u Lichter im Bild an, oder Lichter, die zusammen mehr als "
                                 "%.0f-mal das Bild erhellen; die übrigen bleiben dunkel.",
                                 L::MaxLichter, double(L::MaxLichtFlaeche));
    case L::Art::Ziel:
        return FormatiereMeldung("setzen Zielmarken, während schon %u gezeigt werden; die übrigen werden verweigert.",
                                 L::MaxZiele);
    case L::Art::Sound:
        return FormatiereMeldung("spielen zusammen mehr als %u Klänge je Sekunde ab; die übrigen werden verweigert.",
                                 L::SoundsJeSekunde);
    case L::Art::Objekt:
        return FormatiereMeldung(
            "erzeugen zusammen mehr als %u Objekte je Sekunde, oder ihre Objekte in der Welt "
            "wiegen schon %u (ein vergrößertes so viel, wie seine Fläche hält); die übrigen werden "
            "verweigert.",
            L::ObjekteJeSekunde, L::MaxObjekte);
    case L::Art::Komponente:
        return FormatiereMeldung("fügen Objekten Komponenten hinzu, während schon %u ihrer Komponenten da sind; die "
                                 "übrigen werden verweigert.",
                                 L::MaxKomponenten);
    case L::Art::FilmElement:
        return FormatiereMeldung("erstellen zusammen mehr als %u Filmelemente je Sekunde, oder die Filme halten schon "
                                 "%u; die übrigen werden verweigert.",
                                 L::FilmElementeJeSekunde, L::MaxFilmElemente);
    case L::Art::Seite: return "öffnen eine Seite, während dieselbe noch offen ist; sie wird verweigert.";
    case L::Art::Partikel:
        return FormatiereMeldung("ändern laufende Effekte so, dass sie zusammen mehr als %u Partikel am Leben hielten; "
                                 "sie sprühen entsprechend weniger.",
                                 L::MaxPartikel);
    case L::Art::Zoom:
        return FormatiereMeldung("zoomen die Kamera weiter hinaus als %.2f oder näher heran als %.0f; sie bleibt an "
                                 "der Grenze.",
                                 double(L::MinZoom), double(L::MaxZoom));
    case L::Art::Wegenetz:
        return FormatiereMeldung("lassen das Wegenetz schneller neu bauen als %.0f Zellen je Sekunde; der Rest wird "
                                 "später gebaut.",
                                 L::WegenetzZellenJeSekunde);
    case L::Art::Datei:
        return FormatiereMeldung("laden zusammen mehr als %u neue Dateien je Bild, oder der Level hält schon %u (je "
                                 "angefangenes MB eine); was darüber geht, wird später oder nicht geladen.",
                                 L::DateienJeBild, L::MaxDateien);
    }
    return "werden begrenzt.";
}

// An object's area in those of its kind as its weight: at least one, and beyond every bound for one that is no number.
unsigned GewichtVon(float flaeche)
{
    if (!(flaeche <= float(L::MaxObjekte) * 1000.0f))
        return L::MaxObjekte * 1000u;
    return flaeche <= 1.0f ? 1u : unsigned(std::ceil(flaeche));
}

// A file the level's caches hold: a unit for each DateiEinheit begun, at least one.
unsigned DateiGewicht(uint64_t bytes)
{
    return unsigned(
        std::min<uint64_t>(std::max<uint64_t>((bytes + L::DateiEinheit - 1) / L::DateiEinheit, 1), 1u << 20));
}

// The elements of a film module's tree, the module itself not counted.
unsigned FilmElemente(const FilmBasis& modul)
{
    unsigned n = 0;
    std::vector<const FilmBasis*> offen{&modul};
    while (!offen.empty())
    {
        const FilmBasis* e = offen.back();
        offen.pop_back();
        for (const FilmBasis* k : e->GetKinder())
        {
            ++n;
            offen.push_back(k);
        }
    }
    return n;
}

// A point light whose reach touches the view, or a parallel light: one the renderer draws.
bool ImBild(const Licht& licht, const ZeichenDurchgang& d)
{
    if (licht.art == Licht::PARALLEL)
        return true;
    const float r = licht.kegel.x;
    const TVektor& p = licht.position;
    // What is no number is counted rather than let through.
    return !(p.x + r < d.linksOben.x || p.y + r < d.linksOben.y || p.x - r > d.rechtsUnten.x ||
             p.y - r > d.rechtsUnten.y);
}
}

namespace
{
// By the world's number, which no later world has again.
std::unordered_map<uint64_t, std::unique_ptr<LevelKontingent>> konten;
}

LevelKontingent::Stand& LevelKontingent::Neu(Art art, TZeit jetzt)
{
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
    return s;
}

bool LevelKontingent::Frage(Welt* welt, Art art, TZeit jetzt, size_t bytes, unsigned gewicht, const unsigned* lebend)
{
    const Regel& regel = Regeln[int(art)];
    Stand& s = Neu(art, jetzt);
    const auto Lebend = [&] {
        if (lebend)
            return *lebend;
        if (s.gezaehltImBild != bild)
        {
            s.gezaehltImBild = bild;
            s.gezaehlt = welt ? Lebende(*welt, art) : 0;
        }
        return s.gezaehlt;
    };
    const bool erlaubt = s.inSpanne < regel.jeSekunde && bytes <= regel.bytesJeSekunde - s.bytesInSpanne &&
                         s.imBild < regel.jeBild && bytes <= regel.bytesJeBild - s.bytesImBild &&
                         (regel.lebend == Keine || (gewicht <= regel.lebend && Lebend() <= regel.lebend - gewicht));
    if (!erlaubt)
        Verweigere(art);
    return erlaubt;
}

void LevelKontingent::Zaehle(Stand& s, Art art, size_t bytes, unsigned gewicht)
{
    ++s.inSpanne;
    ++s.imBild;
    s.bytesInSpanne += bytes;
    s.bytesImBild += bytes;
    if (Regeln[int(art)].neuZaehlen)
        s.gezaehltImBild = 0;
    else if (s.gezaehltImBild == bild)
        s.gezaehlt += gewicht;
}

void LevelKontingent::Verweigere(Art art)
{
    Stand& s = staende[int(art)];
    ++s.verweigert;
    if (s.gemeldet)
        return;
    s.gemeldet = true;
    AngelScript::asIScriptContext* kontext = AngelScript::asGetActiveContext();
    const std::string wer = kontext ? "Skript in " + SkriptVerwaltung::OrtDesLaufs(kontext) + ": die Skripte des Levels"
                                    : "Die Skripte des Levels";
    // Past the level's own log allowance: the one line that says so is the game's, not the script's.
    gKonsole.Print("!%s %s", wer.c_str(), Grund(art).c_str());
}

bool LevelKontingent::Erlaube(Welt& welt, Art art, unsigned gewicht)
{
    LevelKontingent& konto = Von(welt);
    if (!konto.Frage(&welt, art, welt.zeit.jetzt, 0, gewicht, nullptr))
        return false;
    konto.Zaehle(konto.staende[int(art)], art, 0, gewicht);
    return true;
}

bool LevelKontingent::Erlaube(Welt& welt, Art art, unsigned gewicht, unsigned lebend)
{
    LevelKontingent& konto = Von(welt);
    if (!konto.Frage(&welt, art, welt.zeit.jetzt, 0, gewicht, &lebend))
        return false;
    konto.Zaehle(konto.staende[int(art)], art, 0, gewicht);
    return true;
}

bool LevelKontingent::Erlaubt(Welt& welt, Art art)
{
    return Von(welt).Frage(&welt, art, welt.zeit.jetzt, 0, 1, nullptr);
}

void LevelKontingent::Zaehle(Welt& welt, Art art, unsigned gewicht)
{
    LevelKontingent& konto = Von(welt);
    konto.Zaehle(konto.Neu(art, welt.zeit.jetzt), art, 0, gewicht);
}

void LevelKontingent::Melde(Welt& welt, Art art) { Von(welt).Verweigere(art); }

void LevelKontingent::Geht(const Welt& welt, const BasisObjekt& objekt)
{
    if (!objekt.IstVomSkript())
        return;
    // A world that goes takes its ledger along; none is made for it here.
    const auto konto = konten.find(welt.laufNummer);
    if (konto == konten.end())
        return;
    Stand& s = konto->second->staende[int(Art::Objekt)];
    if (s.gezaehltImBild == konto->second->bild)
        s.gezaehlt -= std::min(s.gezaehlt, Gewicht(objekt));
}

bool LevelKontingent::ErlaubeLog(TZeit jetzt, size_t bytes)
{
    if (!Frage(nullptr, Art::Log, jetzt, bytes, 1, nullptr))
        return false;
    Zaehle(staende[int(Art::Log)], Art::Log, bytes, 1);
    return true;
}

LevelKontingent::LevelKontingent()
    : logKonto(std::make_unique<Quarn_KonsolenKonto>("des Levels", [this](int64_t zaehler, size_t bytes) {
          return ErlaubeLog(TZeit(zaehler), bytes);
      }))
{
}

LevelKontingent::~LevelKontingent() = default;

LevelKontingent& LevelKontingent::Von(const Welt& welt)
{
    std::unique_ptr<LevelKontingent>& konto = konten[welt.laufNummer];
    if (!konto)
        konto = std::make_unique<LevelKontingent>();
    return *konto;
}

void LevelKontingent::Vergiss(const Welt& welt)
{
    DatenNamen::LevelEndet(welt.laufNummer);
    konten.erase(welt.laufNummer);
}

void LevelKontingent::DateiKommt(const Welt& welt, uint64_t bytes)
{
    Dateien& d = Von(welt).dateien;
    ++d.eintraege;
    d.bytes += bytes;
    d.gewicht += DateiGewicht(bytes);
}

void LevelKontingent::DateiGeht(uint64_t laufNummer, uint64_t bytes)
{
    const auto konto = konten.find(laufNummer);
    if (konto == konten.end())
        return;
    Dateien& d = konto->second->dateien;
    d.eintraege -= std::min(d.eintraege, 1u);
    d.bytes -= std::min(d.bytes, bytes);
    d.gewicht -= std::min(d.gewicht, DateiGewicht(bytes));
}

LevelKontingent::Dateien LevelKontingent::DateienVon(const Welt& welt)
{
    const auto konto = konten.find(welt.laufNummer);
    return konto == konten.end() ? Dateien() : konto->second->dateien;
}

double LevelKontingent::Partikel(const Partikeleffektdefinition& d, float zeitSkalierung)
{
    const double leben =
        double(std::max(0.0f, d.mLebenszeit + std::abs(d.mLebenszeitZufall))) * double(std::max(0.0f, zeitSkalierung));
    return double(d.mNeuePartikelProSek) * (d.mEffektLaenge > 0.0f ? std::min<double>(d.mEffektLaenge, leben) : leben);
}

unsigned LevelKontingent::Gewicht(const BasisObjekt& objekt) { return GewichtVon(objekt.Flaeche()); }

unsigned LevelKontingent::Lebende(Welt& welt, Art art)
{
    switch (art)
    {
    case Art::Effekt:
    case Art::Explosion: {
        // An effect just started has no particles yet: it counts with those it will keep alive, so a frame of starts
        // cannot run past the bound.
        double partikel = 0.0;
        for (const Partikeleffekt& e : welt.partikelWelt.GetEffekte())
            if (e.definition)
                partikel += Partikel(*e.definition);
        partikel = std::max(partikel, double(welt.partikelWelt.GetPartikel().Belegte()));
        const double gewichtet = std::min(partikel * MaxEffekte / MaxPartikel, double(Keine));
        return std::max(welt.partikelWelt.GetEffekte().Belegte(), unsigned(gewichtet));
    }
    case Art::Fleck: return welt.karte.flecken.Belegte();
    case Art::Ziel: return welt.zielAnzeige.GetZiele().Belegte();
    case Art::Objekt:
    case Art::Komponente: {
        uint64_t n = 0;
        for (const BasisObjekt* o : welt.GetObjekte())
        {
            if (!o)
                continue;
            if (art == Art::Objekt)
                n += o->IstVomSkript() ? Gewicht(*o) : 0;
            else
                for (const BasisKomponente* k : o->GetKomponenten())
                    n += k->vomSkript;
        }
        return unsigned(std::min<uint64_t>(n, Keine));
    }
    case Art::FilmElement: return FilmElemente(welt.filmModul) + (gFilmModul ? FilmElemente(*gFilmModul) : 0);
    case Art::Datei: return Von(welt).dateien.gewicht;
    default: return 0;
    }
}

bool LevelKontingent::ErlaubeFlaeche(BasisObjekt& objekt, float flaeche)
{
    Welt* welt = objekt.GetWelt();
    if (!welt || !SkriptVerwaltung::LaeuftEinSkript())
        return true;
    const unsigned vorher = objekt.IstVomSkript() ? Gewicht(objekt) : 0;
    const unsigned nachher = GewichtVon(flaeche);
    // No larger than its kind: the level's own object stays the level's.
    if (nachher <= std::max(vorher, 1u))
        return true;
    if (!Erlaube(*welt, Art::Objekt, nachher - vorher))
        return false;
    objekt.MarkiereVomSkript();
    return true;
}

float LevelKontingent::LichtFlaeche(const Licht& licht, const ZeichenDurchgang& d)
{
    const float bildBreite = d.rechtsUnten.x - d.linksOben.x, bildHoehe = d.rechtsUnten.y - d.linksOben.y;
    if (licht.art == Licht::PARALLEL || !(bildBreite > 0.0f && bildHoehe > 0.0f))
        return 1.0f;
    // The square the renderer lights around a point light holds the disc of its reach on the ground.
    const float r = licht.kegel.x;
    const TVektor& p = licht.position;
    const float breite = std::min(p.x + r, d.rechtsUnten.x) - std::max(p.x - r, d.linksOben.x);
    const float hoehe = std::min(p.y + r, d.rechtsUnten.y) - std::max(p.y - r, d.linksOben.y);
    const float anteil = std::max(breite, 0.0f) * std::max(hoehe, 0.0f) / (bildBreite * bildHoehe);
    return std::isfinite(anteil) ? std::min(anteil, 1.0f) : 1.0f;
}

void LevelKontingent::BegrenzeLichter(Welt& welt, const BasisObjekt& objekt, ZeichenDurchgang& d, size_t ab,
                                      LichtStand& stand)
{
    if (!objekt.IstVomSkript())
        return;
    for (size_t i = ab; i < d.lichter.size();)
    {
        const bool imBild = ImBild(d.lichter[i], d);
        const float flaeche = imBild ? LichtFlaeche(d.lichter[i], d) : 0.0f;
        if (!imBild || (stand.gezeigt < MaxLichter && stand.flaeche + flaeche <= MaxLichtFlaeche))
        {
            stand.gezeigt += imBild;
            stand.flaeche += flaeche;
            ++i;
            continue;
        }
        d.lichter.erase(d.lichter.begin() + std::ptrdiff_t(i));
        Melde(welt, Art::Licht);
    }
}

float LevelKontingent::BegrenzeZoom(Welt* welt, float zoom, float bisher)
{
    const float begrenzt = std::isfinite(zoom) ? std::clamp(zoom, MinZoom, MaxZoom) : bisher;
    if (begrenzt != zoom && welt)
        Melde(*welt, Art::Zoom);
    return begrenzt;
}

bool LevelKontingent::WegenetzBereit(TZeit jetzt)
{
    if (!wegenetzBegonnen || jetzt < wegenetzStand)
    {
        wegenetzBegonnen = true;
        wegenetzStand = jetzt;
    }
    wegenetzGuthaben = std::min(WegenetzZellenJeSekunde,
                                wegenetzGuthaben + (jetzt - wegenetzStand).Sekunden() * WegenetzZellenJeSekunde);
    wegenetzStand = jetzt;
    if (wegenetzGuthaben > 0.0)
        return true;
    Verweigere(Art::Wegenetz);
    return false;
}

void LevelKontingent::WegenetzGebaut(uint64_t zellen) { wegenetzGuthaben -= double(zellen); }
}
