// LevelKontingent.cpp -- the totals of a level's scripts: counted per span, per frame and by what lives in the world.
#include "Skript/LevelKontingent.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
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
#include "Objekte/SpielerAusruestung.h"
#include "Skript/SkriptKontingent.h"
#include "Skript/SkriptVerwaltung.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
constexpr size_t Unbegrenzt = size_t(-1);
constexpr unsigned Keine = unsigned(-1);

using L = LevelKontingent;

// What lives of a kind, counted from where the world holds it.
using Lebende = unsigned (*)(Welt& welt);

// The particles a frame draws, as the bound of effects weighs them: an effect just started has no particles yet, so
// it counts with those it will keep alive, and a frame of starts cannot run past the bound.
unsigned EffekteLebend(Welt& welt)
{
    double partikel = 0.0;
    for (const Partikeleffekt& e : welt.partikelWelt.GetEffekte())
        if (e.definition)
            partikel += L::Partikel(*e.definition);
    partikel = std::max(partikel, double(welt.partikelWelt.GetPartikel().Belegte()));
    const double gewichtet = std::min(partikel * L::MaxEffekte / L::MaxPartikel, double(Keine));
    return std::max(welt.partikelWelt.GetEffekte().Belegte(), unsigned(gewichtet));
}

unsigned FleckenLebend(Welt& welt) { return welt.karte.flecken.Belegte(); }
unsigned ZieleLebend(Welt& welt) { return welt.zielAnzeige.GetZiele().Belegte(); }

// The objects the scripts brought in, each by its weight.
unsigned ObjekteLebend(Welt& welt)
{
    uint64_t n = 0;
    for (const BasisObjekt* o : welt.GetObjekte())
        n += o && o->IstVomSkript() ? L::Gewicht(*o) : 0;
    return unsigned(std::min<uint64_t>(n, Keine));
}

// The components the scripts added, on whosever object.
unsigned KomponentenLebend(Welt& welt)
{
    uint64_t n = 0;
    for (const BasisObjekt* o : welt.GetObjekte())
        if (o)
            for (const BasisKomponente* k : o->GetKomponenten())
                n += k->vomSkript;
    return unsigned(std::min<uint64_t>(n, Keine));
}

unsigned FilmElementeLebend(Welt& welt);
unsigned DateienLebend(Welt& welt) { return L::DateienVon(welt).gewicht; }

// One row a kind: what the door asks of what enters.
struct Regel
{
    L::Art art;
    // Entries per second of the kind's clock and per frame, and the bytes they write (the log's lines).
    unsigned jeSekunde = Keine;
    size_t bytesJeSekunde = Unbegrenzt;
    unsigned jeBild = Keine;
    size_t bytesJeBild = Unbegrenzt;
    // What may live, weighed, and how the door knows what lives: counted from the world once a frame, with what
    // entered since; or, with none here, given by the asker. Whether it must be counted again once one more entered
    // (an effect weighs the particles it will keep alive, not one; a film element may replace one of its name).
    unsigned hoechstens = Keine;
    Lebende lebende = nullptr;
    bool neuZaehlen = false;
    // Held back rather than refused: the share of what is asked that fits under what may live.
    bool teilweise = false;
    // An allowance filled with the clock, up to one second's, that what one entry takes may overdraw.
    double guthabenJeSekunde = 0.0;
    // Counted where it enters (Zaehle), not by the door.
    bool eintrittZaehlt = false;
    // On the real clock, as the log's lines are: what costs the frame's time, not the world's (a film loads its
    // pictures while the world waits for it).
    bool echteZeit = false;
    // What an entry asks of the bytes at least: a file's are known once it is loaded (DateiKommt), so it enters
    // while any are left.
    size_t bytesMindestens = 0;
    // Held back in the world's update, on what the level holds as it stands: the line names the level.
    bool nenntLevel = false;
};

// Lights and the zoom are bounded within one light pass and one value, by doors of their own (BegrenzeLichter,
// BegrenzeZoom), and have only their line here. The pages of one name live where the mode keeps them: the asker says.
constexpr Regel Regeln[L::Arten] = {
    {.art = L::Art::Log,
     .jeSekunde = L::LogZeilenJeSekunde,
     .bytesJeSekunde = L::LogBytesJeSekunde,
     .jeBild = L::LogZeilenJeBild,
     .bytesJeBild = L::LogBytesJeBild},
    {.art = L::Art::Effekt,
     .jeSekunde = L::EffekteJeSekunde,
     .hoechstens = L::MaxEffekte,
     .lebende = EffekteLebend,
     .neuZaehlen = true},
    {.art = L::Art::Explosion,
     .jeSekunde = L::ExplosionenJeSekunde,
     .jeBild = L::ExplosionenJeBild,
     .hoechstens = L::MaxEffekte,
     .lebende = EffekteLebend,
     .neuZaehlen = true},
    {.art = L::Art::Fleck, .jeSekunde = L::FleckenJeSekunde, .hoechstens = L::MaxFlecken, .lebende = FleckenLebend},
    {.art = L::Art::Licht},
    {.art = L::Art::Ziel, .hoechstens = L::MaxZiele, .lebende = ZieleLebend},
    {.art = L::Art::Sound, .jeSekunde = L::SoundsJeSekunde},
    {.art = L::Art::Objekt,
     .jeSekunde = L::ObjekteJeSekunde,
     .hoechstens = L::MaxObjekte,
     .lebende = ObjekteLebend,
     .eintrittZaehlt = true},
    {.art = L::Art::Komponente, .hoechstens = L::MaxKomponenten, .lebende = KomponentenLebend},
    {.art = L::Art::FilmElement,
     .jeSekunde = L::FilmElementeJeSekunde,
     .hoechstens = L::MaxFilmElemente,
     .lebende = FilmElementeLebend,
     .neuZaehlen = true},
    {.art = L::Art::Seite, .hoechstens = L::MaxSeiten},
    {.art = L::Art::Partikel, .hoechstens = L::MaxPartikel, .teilweise = true, .nenntLevel = true},
    {.art = L::Art::Zoom},
    {.art = L::Art::Wegenetz, .guthabenJeSekunde = L::WegenetzZellenJeSekunde, .eintrittZaehlt = true},
    {.art = L::Art::Datei,
     .bytesJeSekunde = L::DateiBytesJeSekunde,
     .jeBild = L::DateienJeBild,
     .bytesJeBild = L::DateiBytesJeBild,
     .hoechstens = L::MaxDateien,
     .lebende = DateienLebend,
     .neuZaehlen = true,
     .echteZeit = true,
     .bytesMindestens = 1},
    {.art = L::Art::SpielerWert},
};

constexpr bool JedeArtAnIhrerStelle()
{
    for (int i = 0; i < L::Arten; ++i)
        if (Regeln[i].art != L::Art(i))
            return false;
    return true;
}
static_assert(JedeArtAnIhrerStelle(), "the rows follow the kinds");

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
        return FormatiereMeldung("sind zusammen mehr als %u im Bild, oder sie erhellen zusammen mehr als %.0f-mal das "
                                 "Bild (mit Schatten mehr als %.0f-mal); die übrigen bleiben dunkel (ohne Schatten).",
                                 L::MaxLichter, double(L::MaxLichtFlaeche), double(L::MaxSchattenFlaeche));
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
        return FormatiereMeldung("ändern laufende Effekte so, dass sie zusammen mehr als %u Partikel am Leben hielten "
                                 "(ein vergrößertes so viele, wie seine Fläche hält); sie sprühen entsprechend weniger.",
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
    case L::Art::SpielerWert:
        return FormatiereMeldung("geben einem Spieler Werte über die Grenze seiner Werte (Pfade bis %zu Bytes und %zu "
                                 "Teile, bis %zu Namen und %llu KB je Spieler, die mit ihm in jeden Level und "
                                 "Spielstand gehen); sie werden verweigert.",
                                 SpielerWerteGrenze::MaxPfad, SpielerWerteGrenze::MaxTiefe, SpielerWerteGrenze::MaxWerte,
                                 static_cast<unsigned long long>(SpielerWerteGrenze::MaxBytes / 1024));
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

unsigned FilmElementeLebend(Welt& welt)
{
    return FilmElemente(welt.filmModul) + (gFilmModul ? FilmElemente(*gFilmModul) : 0);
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
// By the world's number, which no later world has again; the worlds of one run share theirs.
std::unordered_map<uint64_t, std::shared_ptr<LevelKontingent>> konten;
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
    if (const double jeSekunde = Regeln[int(art)].guthabenJeSekunde; jeSekunde > 0.0)
    {
        // Full at first; a clock set back fills nothing.
        if (!s.guthabenBegonnen)
        {
            s.guthabenBegonnen = true;
            s.guthaben = jeSekunde;
            s.guthabenStand = jetzt;
        }
        if (jetzt < s.guthabenStand)
            s.guthabenStand = jetzt;
        s.guthaben = std::min(jeSekunde, s.guthaben + (jetzt - s.guthabenStand).Sekunden() * jeSekunde);
        s.guthabenStand = jetzt;
    }
    return s;
}

double LevelKontingent::Frage(Welt* welt, TZeit jetzt, const Bitte& bitte)
{
    const Regel& regel = Regeln[int(bitte.art)];
    Stand& s = Neu(bitte.art, jetzt);
    const auto Lebend = [&]() -> double {
        if (bitte.lebend)
            return *bitte.lebend;
        if (!regel.lebende || !welt)
            return 0.0;
        if (s.gezaehltImBild != bild)
        {
            s.gezaehltImBild = bild;
            s.gezaehlt = regel.lebende(*welt);
        }
        return s.gezaehlt;
    };
    double anteil = 0.0;
    if (regel.teilweise)
    {
        const double frei = std::max(0.0, double(regel.hoechstens) - Lebend());
        // What is no number is let through whole, as it asks for nothing the door can weigh.
        anteil = bitte.menge > frei ? frei / bitte.menge : 1.0;
    }
    else
    {
        // What was counted after it entered (a file's bytes) may have gone past a bound.
        const size_t bytes = std::max(bitte.bytes, regel.bytesMindestens);
        const auto Passt = [bytes](size_t bisher, size_t grenze) {
            return bisher <= grenze && bytes <= grenze - bisher;
        };
        const bool ganz = s.inSpanne < regel.jeSekunde && Passt(s.bytesInSpanne, regel.bytesJeSekunde) &&
                          s.imBild < regel.jeBild && Passt(s.bytesImBild, regel.bytesJeBild) &&
                          (regel.guthabenJeSekunde <= 0.0 || s.guthaben > 0.0) &&
                          (regel.hoechstens == Keine || Lebend() + bitte.menge <= double(regel.hoechstens));
        anteil = ganz ? 1.0 : 0.0;
    }
    if (anteil < 1.0)
        Verweigere(bitte.art, regel.nenntLevel ? welt : nullptr);
    if (anteil > 0.0 && !regel.eintrittZaehlt)
        Zaehle(s, bitte.art, bitte.bytes, bitte.menge * anteil);
    return anteil;
}

void LevelKontingent::Zaehle(Stand& s, Art art, size_t bytes, double menge)
{
    const Regel& regel = Regeln[int(art)];
    ++s.inSpanne;
    ++s.imBild;
    s.bytesInSpanne += bytes;
    s.bytesImBild += bytes;
    if (regel.guthabenJeSekunde > 0.0)
        s.guthaben -= menge;
    if (regel.neuZaehlen)
        s.gezaehltImBild = 0;
    else if (s.gezaehltImBild == bild)
        s.gezaehlt += unsigned(std::min(menge, double(Keine - s.gezaehlt)));
}

void LevelKontingent::Verweigere(Art art, const Welt* level)
{
    Stand& s = staende[int(art)];
    ++s.verweigert;
    if (s.gemeldet.size() >= MaxGemeldeteLevel || !s.gemeldet.insert(levelName).second)
        return;
    if (level)
    {
        // What the level holds as it stands, whoever brought it in: the line names the level and its file.
        const std::string datei = SkriptVerwaltung::GetHerkunft(level->GetModulName());
        const std::string wo = datei.empty() ? std::string() : " (" + SkriptKontingent::AlsLogZeile(datei) + ")";
        const std::string name = SkriptKontingent::AlsLogZeile(level->name.substr(0, 80));
        gKonsole.Print("!Level \"%s\"%s: %s %s", name.c_str(), wo.c_str(),
                       art == Art::Licht ? "seine Lichter" : "seine Skripte", Grund(art).c_str());
        return;
    }
    AngelScript::asIScriptContext* kontext = AngelScript::asGetActiveContext();
    const std::string wer = kontext ? "Skript in " + SkriptVerwaltung::OrtDesLaufs(kontext) + ": die Skripte des Levels"
                                    : "Die Skripte des Levels";
    // Past the level's own log allowance: the one line that says so is the game's, not the script's.
    gKonsole.Print("!%s %s", wer.c_str(), Grund(art).c_str());
}

double LevelKontingent::Einlass(Welt& welt, const Bitte& bitte)
{
    return Von(welt).Frage(&welt, Regeln[int(bitte.art)].echteZeit ? TZeit(LiesZaehler()) : welt.zeit.jetzt, bitte);
}

void LevelKontingent::Zaehle(Welt& welt, Art art, double menge)
{
    LevelKontingent& konto = Von(welt);
    konto.Zaehle(konto.Neu(art, welt.zeit.jetzt), art, 0, menge);
}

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

LevelKontingent::LevelKontingent()
    : logKonto(std::make_unique<Quarn_KonsolenKonto>("des Levels", [this](int64_t zaehler, size_t bytes) {
          return Frage(nullptr, TZeit(zaehler), {.art = Art::Log, .bytes = bytes}) > 0.0;
      }))
{
}

LevelKontingent::~LevelKontingent() = default;

LevelKontingent& LevelKontingent::Von(const Welt& welt)
{
    std::shared_ptr<LevelKontingent>& konto = konten[welt.laufNummer];
    if (!konto)
    {
        konto = std::make_shared<LevelKontingent>();
        konto->levelName = welt.name;
    }
    return *konto;
}

void LevelKontingent::Teile(const Welt& welt, const std::shared_ptr<LevelKontingent>& lauf)
{
    if (!lauf)
        return;
    std::shared_ptr<LevelKontingent>& konto = konten[welt.laufNummer];
    if (konto == lauf)
        return;
    if (konto)
    {
        lauf->dateien.eintraege += konto->dateien.eintraege;
        lauf->dateien.bytes += konto->dateien.bytes;
        lauf->dateien.gewicht += konto->dateien.gewicht;
    }
    konto = lauf;
    lauf->levelName = welt.name;
    // What is counted from the world is counted from this one at the next question.
    for (Stand& s : lauf->staende)
        s.gezaehltImBild = 0;
}

void LevelKontingent::NimmZeilenAndererThreads(const Welt& welt)
{
    Quarn_KonsolenKonto::SetFuerAndere(&Von(welt).LogKonto());
}

void LevelKontingent::Vergiss(const Welt& welt)
{
    DatenNamen::LevelEndet(welt.laufNummer);
    konten.erase(welt.laufNummer);
}

void LevelKontingent::DateiKommt(const Welt& welt, uint64_t bytes)
{
    LevelKontingent& konto = Von(welt);
    Dateien& d = konto.dateien;
    ++d.eintraege;
    d.bytes += bytes;
    d.gewicht += DateiGewicht(bytes);
    // The frame and the second it came in have read and decoded it.
    Stand& s = konto.Neu(Art::Datei, TZeit(LiesZaehler()));
    const size_t gelesen = size_t(std::min<uint64_t>(bytes, Unbegrenzt / 4));
    s.bytesImBild = std::min(s.bytesImBild, Unbegrenzt / 4) + gelesen;
    s.bytesInSpanne = std::min(s.bytesInSpanne, Unbegrenzt / 4) + gelesen;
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

double LevelKontingent::Partikel(const Partikeleffektdefinition& d, float zeitSkalierung,
                                 const TVektor& groesseSkalierung)
{
    const double leben =
        double(std::max(0.0f, d.mLebenszeit + std::abs(d.mLebenszeitZufall))) * double(std::max(0.0f, zeitSkalierung));
    const double lebend =
        double(d.mNeuePartikelProSek) * (d.mEffektLaenge > 0.0f ? std::min<double>(d.mEffektLaenge, leben) : leben);
    return lebend * PartikelGewicht(groesseSkalierung);
}

namespace
{
// An area in units of what counts once: at least 1, and beyond every bound for one that is no number.
double FlaechenGewicht(double flaeche) { return std::isfinite(flaeche) ? std::max(flaeche, 1.0) : 1e30; }
}

double LevelKontingent::PartikelGewicht(const TVektor& groesse)
{
    // Width and height scale what each particle covers; the third axis draws nothing.
    return FlaechenGewicht(std::abs(double(groesse.x) * double(groesse.y)));
}

double LevelKontingent::DefinitionsGewicht(const Partikeleffektdefinition& d)
{
    // A particle grows from its start size to its end size, each spread by its random part; a streak is drawn as long
    // as its speed times its length, the speed it starts with taken for the one it keeps.
    const auto groesste = [](const TVektor& groesse, const TVektor& zufall) {
        return std::pair(std::abs(double(groesse.x)) + std::abs(double(zufall.x)),
                         std::abs(double(groesse.y)) + std::abs(double(zufall.y)));
    };
    const auto [sb, sh] = groesste(d.mStartgroesse, d.mStartgroesseZufall);
    const auto [eb, eh] = groesste(d.mEndgroesse, d.mEndgroesseZufall);
    double hoehe = std::max(sh, eh);
    if (d.mIstStreifen)
    {
        const auto [vx, vy] = groesste(d.mGeschwindigkeit, d.mGeschwindigkeitZufall);
        hoehe *= std::hypot(vx, vy) * std::abs(double(d.mStreifenLaenge));
    }
    return FlaechenGewicht(std::max(sb, eb) * hoehe / PartikelBezugsFlaeche);
}

bool LevelKontingent::SpielerWert(Welt& welt, TEigenschaften& werte, std::string_view pfad, float wert)
{
    if (SpielerWerteGrenze::Setze(werte, pfad, wert))
        return true;
    Von(welt).Verweigere(Art::SpielerWert);
    return false;
}

unsigned LevelKontingent::Gewicht(const BasisObjekt& objekt) { return GewichtVon(objekt.Flaeche()); }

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
    // The registry counted the object as it entered; what it grows by is counted here.
    if (!Einlass(*welt, {Art::Objekt, double(nachher - vorher)}))
        return false;
    Zaehle(*welt, Art::Objekt, double(nachher - vorher));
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

void LevelKontingent::BegrenzeLichter(Welt& welt, ZeichenDurchgang& d, size_t ab, LichtStand& stand)
{
    for (size_t i = ab; i < d.lichter.size();)
    {
        const bool imBild = ImBild(d.lichter[i], d);
        const float flaeche = imBild ? LichtFlaeche(d.lichter[i], d) : 0.0f;
        if (!imBild || (stand.gezeigt < MaxLichter && stand.flaeche + flaeche <= MaxLichtFlaeche))
        {
            stand.gezeigt += imBild;
            stand.flaeche += flaeche;
            Licht& licht = d.lichter[i];
            if (licht.schatten && imBild)
            {
                if (stand.schattenFlaeche + flaeche <= MaxSchattenFlaeche)
                    stand.schattenFlaeche += flaeche;
                else
                {
                    licht.schatten = 0;
                    Von(welt).Verweigere(Art::Licht, &welt);
                }
            }
            ++i;
            continue;
        }
        d.lichter.erase(d.lichter.begin() + std::ptrdiff_t(i));
        Von(welt).Verweigere(Art::Licht, &welt);
    }
}

float LevelKontingent::BegrenzeZoom(Welt* welt, float zoom, float bisher)
{
    const float begrenzt = std::isfinite(zoom) ? std::clamp(zoom, MinZoom, MaxZoom) : bisher;
    if (begrenzt != zoom && welt)
        Von(*welt).Verweigere(Art::Zoom);
    return begrenzt;
}
}
