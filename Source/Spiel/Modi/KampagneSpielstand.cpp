// KampagneSpielstand.cpp -- the campaign's save game 'SPST': writing the running level, and reading one into a new
// world that replaces the old only once the whole stream was read.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Film/FilmModul.h"
#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_Zeit.h"
#include "Konsole/Quarn_Konsole.h"
#include "Logik.h"
#include "Modi/KampagneModus.h"
#include "Modi/KampagneStatistik.h"
#include "Modi/SpielDienste.h"
#include "Objekte/SpielbarerSpieler.h"
#include "Objekte/SpielerObjekt.h"
#include "OnlineDienst.h"
#include "OnlineSpeicher.h"
#include "Profil/ProfilVerwaltung.h"
#include "Profil/SpielstandDatei.h"
#include "Skript/SkriptHelfer.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Speicher/TSpeicher.h"
#include "Speicher/TSpeicherPacken.h"
#include "TextFormat.h"
#include "Ton/SoundUntermalung.h"
#include "Welt/Halloween.h"
#include "Welt/Welt.h"

namespace Spiel
{
namespace
{
// The five statistics of version 263 in their stream order.
constexpr const char* Statistiken[5] = {"stats.punkte", "stats.kills", "stats.geldstart", "stats.geldnoe",
                                        "stats.lauf"};

// The file a save game is read from, which names its scripts when one of them is stopped or refused.
std::string SpielstandDatei(const std::string& name)
{
    const std::string datei = name + ".save";
    OnlineSpeicher* speicher = OnlineDienst::Speicher();
    return speicher ? (speicher->GetOrdner() / datei).string() : datei;
}

void MeldeLadefehler(const std::string& name, const std::string& meldung)
{
    const Logik::Profil* profil = Logik::AktuellesProfil();
    gKonsole.Print("!Laden des Spielstands \"%s\" aus Profil \"%s\" gescheitert: %s", name.c_str(),
                   profil ? profil->GetName().c_str() : "", meldung.c_str());
}
}

// Everything a save game holds, read before any of it replaces the running level.
struct KampagneModus::Gelesen
{
    uint32_t version = 0;
    uint32_t levelNr = 0;
    uint32_t schwierigkeit = 0;
    std::unique_ptr<Logik::Welt> welt;
    TZeit spielZeit;
    Logik::Kamera kamera;
    // Versions 257 to 261 keep only the followed object of their camera fields.
    uint32_t fokusId = 0xFFFFFFFFu;
    // The global films and the music are read again from here once the stream has proved whole.
    uint32_t filmPosition = 0;
    uint32_t soundPosition = 0;
    ZielGesundheitAnzeige zielGesundheit;
    uint32_t geld = 0;
    std::vector<uint32_t> waffenstufen;
    uint32_t golden = 0, ruestung = 0;
    uint32_t statistik[5] = {};
    uint32_t zeit = 0, levelZeit = 0;
    float schwer = 0.0f;
    uint32_t startGeld = 0, startRuestung = 0;
    std::array<uint32_t, AnzahlWaffen> startWaffenstufen{};
    Logik::SpielerAusruestung startAusruestung;
};

bool KampagneModus::SpeichereSpielstand(TSpeicher& puffer)
{
    if (!welt)
        return false;
    // What has happened is in the save with what it caused: the events waiting for their turn are made first (what
    // waits besides them leaves its thing as the save finds it). The save is then judged on the state they left.
    const bool ruhig = welt->skriptTor.FuehreEreignisse();
    const auto Verweigere = [&](const char* text, const std::string& grund) {
        gKonsole.Print("!Spielstand von \"%s\" nicht geschrieben: %s", welt->name.c_str(), grund.c_str());
        puffer = TSpeicher();
        // Whatever the key or page that asked, the player sees that nothing was saved, and the older save stays.
        ZeigeTextBeimSpieler(text, TAlphaFarbe(1.0f, 0.3f, 0.2f, 1.0f));
        return false;
    };
    // Only a state the player can play from is a save: loading one with player 1 dead brings the game-over page
    // again, and one taken while the level ends holds its exit used up without the change it asked for.
    const Logik::SpielerObjekt* spieler = Spieler1();
    if (spielVorbei || !spieler || !(spieler->GetGesundheit() > 0.0f))
        return Verweigere("TXT_SPIEL_NICHT_GESPEICHERT_TOT", "Spieler 1 lebt nicht.");
    if (LevelEndet())
        return Verweigere("TXT_SPIEL_NICHT_GESPEICHERT_ENDE", "der Level endet.");
    if (!ruhig)
        return Verweigere("TXT_SPIEL_NICHT_GESPEICHERT_SKRIPTE",
                          FormatiereMeldung("die Ereignisse des Levels lösen nach %zu Läufen noch weitere aus.",
                                            Logik::SkriptTor::MaxFlushLaeufe));
    // A part the reader would refuse is refused by its writer, and a whole the reader would not unpack by its size,
    // here, before the save is confirmed, counted or handed to the writing thread.
    try
    {
        SchreibeSpielstand(puffer);
    }
    catch (const Quarn_Ausnahme& e)
    {
        return Verweigere("TXT_SPIEL_NICHT_GESPEICHERT_UNLESBAR", e.meldung);
    }
    if (!Logik::SpielstandLesbar(puffer.GetGroesse()))
        return Verweigere("TXT_SPIEL_NICHT_GESPEICHERT_UNLESBAR",
                          FormatiereMeldung("%u Bytes, gelesen werden höchstens %u.", puffer.GetGroesse(),
                                            ZLib_MaxEntpackt));
    if (welt->zeit.jetzt > TZeit::AusSekunden(1.0f))
        BestaetigeSpeichern();
    ErhoeheStatistik("stats.speich", 1);
    if (Logik::Profil* profil = Logik::AktuellesProfil())
        profil->Speichere();
    return true;
}

bool KampagneModus::LevelEndet() const
{
    // Asked by its exit (the change waits for the next update), or its end page open, or the story over.
    const auto abschluss = levelSeiten.find("abschluss");
    return levelWechsel || (abschluss != levelSeiten.end() && *abschluss->second) || entfernTimer >= 0;
}

void KampagneModus::SchreibeSpielstand(TSpeicher& puffer) const
{
    TSegmentSchreiber s(puffer, SpielstandKennung, SpielstandVersion);
    // The level's playing time stands in the head too, where the save list reads it without unpacking the world.
    s << levelNr << welt->name << welt->zeit.jetzt << LiesStatistik(LevelZeitSchluessel(levelNr))
      << Logik::SkriptHelfer::GetSchwierigkeit();
    welt->Speichere(puffer);
    s << gSpielZeit.jetzt;
    kamera.SpeichereZustand(puffer);
    Spieldienste().speichereFilme(puffer);
    Logik::gSoundUntermalung.SpeichereZustand(puffer);
    zielGesundheit.Speichere(puffer);
    s << Logik::SkriptHelfer::GetGeld() << AnzahlWaffen;
    for (uint32_t waffe = 0; waffe < AnzahlWaffen; ++waffe)
        s << Logik::SkriptHelfer::GetWaffenstufe(waffe);
    s << Logik::SkriptHelfer::GetPistoleGolden() << Logik::SkriptHelfer::GetRuestungPraesenz();
    for (const char* name : Statistiken)
        s << LiesStatistik(name);
    s << LiesStatistik("stats.zeit") << LiesStatistik(LevelZeitSchluessel(levelNr));
    s << LiesStatistikFloat("stats.schwer", float(Logik::SkriptHelfer::GetSchwierigkeit()));
    s << startGeld << startRuestung;
    for (uint32_t stufe : startWaffenstufen)
        s << stufe;
    startAusruestung.Speichere(puffer);
    s.Ende();
}

void KampagneModus::BestaetigeSpeichern()
{
    const TVektor& p = Spieler1()->GetPosition();
    welt->partikelWelt.StarteEffektNachName("druckwelle", 1, p.x, p.y, 0.0f, TVektor(0.0f, 0.0f, 0.0f));
    ZeigeTextBeimSpieler("TXT_SPIEL_GESPEICHERT", TAlphaFarbe(0.4f, 0.6f, 1.0f, 1.0f));
    Spieldienste().spieleSound("speichern.ogg", 0, 1.0f);
}

void KampagneModus::ZeigeTextBeimSpieler(const char* schluessel, const TAlphaFarbe& farbe)
{
    const Logik::SpielerObjekt* spieler = welt ? Spieler1() : nullptr;
    if (!spieler)
        return;
    const TVektor& p = spieler->GetPosition();
    Logik::PartikelWelt& partikel = welt->partikelWelt;
    // The text rises beside the player, away from where the player faces.
    const float a = spieler->GetWinkel();
    const float d = std::sin(a) < 0.0f ? 1.0f : -1.0f;
    const uint32_t id = partikel.StarteEffektNachName("punkteText", 1, p.x - std::cos(a), p.y + d, 0.0f,
                                                      TVektor(-std::cos(a) / 2.0f, d / 2.0f, 0.0f));
    if (partikel.GetEffekt(id))
    {
        Partikeleffektdefinition& def = partikel.AendereEffektDef(id);
        def.mPartikelText = Text(schluessel);
        def.mStartfarbe = farbe;
        def.mEndfarbe = TAlphaFarbe(farbe.r, farbe.g, farbe.b, 0.2f);
    }
}

bool KampagneModus::HoleSpielstand(const std::string& name, TSpeicher& puffer)
{
    Logik::Profil* profil = Logik::AktuellesProfil();
    try
    {
        if (profil)
            profil->LadeSpielstand(name, puffer);
    }
    catch (const Quarn_Ausnahme& a)
    {
        MeldeLadefehler(name, a.meldung);
        puffer = TSpeicher();
    }
    return puffer.GetGroesse() > 0;
}

bool KampagneModus::LadeSpielstand(const std::string& name)
{
    // Reading and unpacking a save, and building its world, hold the loop up for as long as the save is large:
    // whatever asked for it (a page that faded out, F9), the window shows the loading picture meanwhile, not black
    // or a frozen frame.
    Logik::ZeigeLadebild();
    TSpeicher puffer;
    if (HoleSpielstand(name, puffer) && LadeSpielstandAusSpeicher(puffer, name))
        return true;
    // The refused save leaves the running level as it was; without a word the key would seem to do nothing.
    ZeigeTextBeimSpieler("TXT_SPIEL_LADEN_GESCHEITERT", TAlphaFarbe(1.0f, 0.3f, 0.2f, 1.0f));
    return false;
}

bool KampagneModus::IstLadbar(const std::string& name)
{
    TSpeicher puffer;
    Gelesen g;
    return HoleSpielstand(name, puffer) && LiesSpielstand(puffer, name, g);
}

bool KampagneModus::LiesSpielstand(TSpeicher& puffer, const std::string& name, Gelesen& g)
{
    try
    {
        TSegmentLeser leser(puffer);
        const uint32_t v = g.version = leser.Init(SpielstandKennung, SpielstandVersion);
        if (v >= 258)
        {
            std::string levelName;
            TZeit weltZeit;
            leser >> g.levelNr >> levelName >> weltZeit;
        }
        if (v >= 268)
        {
            uint32_t levelSekunden = 0;
            leser >> levelSekunden;
        }
        g.schwierigkeit = Logik::SkriptHelfer::GetSchwierigkeit();
        if (v >= 1)
            leser >> g.schwierigkeit;
        g.welt = std::make_unique<Logik::Welt>();
        g.welt->SetSkriptHerkunft(SpielstandDatei(name));
        g.welt->LadeAusSpeicher(puffer);
        // Only a state the player can play from is read, as only such a one is written: without a living player 1
        // of finite health the load would end on the game-over page.
        if (const std::string mangel = Logik::SpielbarerSpieler::Mangel(*g.welt); !mangel.empty())
            QUARN_WIRF("\"" + SpielstandDatei(name) + "\": " + mangel, "KampagneModus::LiesSpielstand");
        leser >> g.spielZeit;
        g.kamera.welt = g.welt.get();
        if (v >= 262)
            g.kamera.LadeZustand(puffer);
        else if (v >= 257)
        {
            float feld = 0.0f;
            leser >> g.fokusId;
            for (int i = 0; i < 11; ++i)
                leser >> feld;
        }
        g.filmPosition = puffer.GetPosition();
        {
            // Read once into a module of its own to prove the segment; the global one reads it on success.
            Quarn_Zeit probeUhr;
            Logik::FilmModul probe(probeUhr);
            probe.LadeZustand(puffer, g.welt->filmVerwaltung);
        }
        if (v >= 258)
        {
            g.soundPosition = puffer.GetPosition();
            TSegmentLeser sound(puffer, Logik::SoundUntermalung::Kennung, Logik::SoundUntermalung::Version);
            std::string musik;
            sound >> musik;
            if (!musik.empty())
            {
                uint32_t position = 0;
                sound >> position;
            }
            sound.Ende();
        }
        if (v >= 259)
            g.zielGesundheit.Lade(puffer);
        if (v >= 260)
        {
            uint32_t anzahl = 0;
            leser >> g.geld >> anzahl;
            puffer.PruefeRest(uint64_t(anzahl) * 4);
            g.waffenstufen.resize(anzahl);
            for (uint32_t& stufe : g.waffenstufen)
                leser >> stufe;
        }
        if (v >= 264)
            leser >> g.golden >> g.ruestung;
        if (v >= 263)
            for (uint32_t& wert : g.statistik)
                leser >> wert;
        if (v >= 265)
            leser >> g.zeit >> g.levelZeit;
        if (v >= 266)
            leser >> g.schwer;
        if (v >= 267)
        {
            leser >> g.startGeld >> g.startRuestung;
            for (uint32_t& stufe : g.startWaffenstufen)
                leser >> stufe;
            g.startAusruestung.Lade(puffer);
        }
        leser.Ende();
    }
    catch (const Quarn_Ausnahme& a)
    {
        // The half-read world goes with g; the running level was never touched.
        MeldeLadefehler(name, a.meldung);
        return false;
    }
    return true;
}

bool KampagneModus::LadeSpielstandAusSpeicher(TSpeicher& puffer, const std::string& name)
{
    Gelesen g;
    g.kamera = kamera;
    g.zielGesundheit = zielGesundheit;
    g.levelNr = levelNr;
    if (!LiesSpielstand(puffer, name, g))
        return false;

    const uint32_t v = g.version;
    RaeumeLevelAb();
    levelNr = g.levelNr;
    welt = g.welt.release();
    gSpielZeit.jetzt = g.spielZeit;
    kamera = g.kamera;
    MacheWeltAktuell();
    Logik::SkriptHelfer::SetSchwierigkeit(g.schwierigkeit);
    if (v >= 257 && v < 262)
        kamera.SetFokus(1.0f, int(g.fokusId), TVektor(0.0f, 0.0f, 0.0f));
    try
    {
        puffer.SetPosition(g.filmPosition);
        Spieldienste().ladeFilme(puffer, welt->filmVerwaltung);
        if (v >= 258)
        {
            puffer.SetPosition(g.soundPosition);
            Logik::gSoundUntermalung.LadeZustand(puffer);
        }
    }
    catch (const Quarn_Ausnahme& a)
    {
        // Both were read once already; a refusal now costs the films or the music, never the level.
        MeldeLadefehler(name, a.meldung);
    }
    if (v >= 259)
        zielGesundheit = g.zielGesundheit;
    if (v >= 260)
    {
        Logik::SkriptHelfer::SetGeld(g.geld);
        for (uint32_t waffe = 0; waffe < g.waffenstufen.size(); ++waffe)
            Logik::SkriptHelfer::SetWaffenstufe(waffe, g.waffenstufen[waffe]);
    }
    if (v >= 264)
    {
        Logik::SkriptHelfer::SetPistoleGolden(g.golden);
        Logik::SkriptHelfer::SetRuestungPraesenz(g.ruestung);
        rodezizavi.Angleichen();
    }
    if (v >= 263)
        for (size_t i = 0; i < std::size(Statistiken); ++i)
            SetzeStatistik(Statistiken[i], g.statistik[i]);
    if (v >= 265)
    {
        SetzeStatistik("stats.zeit", std::max(g.zeit, LiesStatistik("stats.zeit")));
        const std::string levelZeit = LevelZeitSchluessel(levelNr);
        SetzeStatistik(levelZeit, std::max(g.levelZeit, LiesStatistik(levelZeit)));
    }
    if (v >= 266)
        SetzeStatistikFloat("stats.schwer", g.schwer);
    if (v >= 267)
    {
        startGeld = g.startGeld;
        startRuestung = g.startRuestung;
        startWaffenstufen = g.startWaffenstufen;
        startAusruestung = g.startAusruestung;
    }
    else
    {
        MerkeLevelStart();
        if (Logik::SpielerObjekt* spieler = Spieler1())
            startAusruestung.Uebernimm(*spieler);
    }
    spielVorbei = false;
    // A save loaded from the game-over page is shown while that page fades.
    vorbeiSeite = false;
    Logik::HalloweenStarte(false);
    fortsetzung.Starte(welt, false);
    ErhoeheStatistik("stats.laden", 1);
    return true;
}

KampagneModus* KampagneModus::AusNeuestemSpielstand()
{
    Logik::Profil* profil = Logik::AktuellesProfil();
    if (!profil)
        return nullptr;
    std::vector<Logik::SpielstandEintrag> liste = profil->ListeSpielstaende();
    Logik::SortiereNeuesteZuerst(liste);
    if (liste.empty())
        return nullptr;
    auto modus = std::make_unique<KampagneModus>();
    if (!modus->LadeSpielstand(liste.front().name))
        return nullptr;
    return modus.release();
}
}
