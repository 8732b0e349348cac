// LogikStart.cpp -- bringing the logic layer's global services up behind the splash picture, and down again.
#include "Logik.h"

#include <memory>

#include "Film/FilmBefehle.h"
#include "Film/FilmModul.h"
#include "Film/FilmRessourcen.h"
#include "Film/FilmSkriptBefehle.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Inhalte/CacheSchreiber.h"
#include "Inhalte/InhalteLader.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_ProfilManager.h"
#include "Kern/Quarn_System.h"
#include "Kern/Quarn_SystemDienste.h"
#include "Kern/Quarn_Zeit.h"
#include "Klang/Quarn_Audio.h"
#include "Konsole/Quarn_Konsole.h"
#include "OnlineDienst.h"
#include "Profil/ProfilVerwaltung.h"
#include "Schrift/Quarn_Font3D.h"
#include "Schrift/Quarn_FontSammlung.h"
#include "Skript/SkriptBefehle.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptVerwaltung.h"
#include "Sprache/Quarn_Lokalisierung.h"
#include "Ton/SoundUntermalung.h"
#include "Zeichnen/BildEffektVerwaltung.h"
#include "Zeichnen/Renderer.h"

namespace Logik
{
namespace
{
// Tiles, graphics and particle definitions with the managers that hold them. Freed by Schluss only, like
// the other services: a destructor at process exit would reach for a draw context that is gone.
InhalteLader* inhalte = nullptr;

std::string Anwendungspfad(const std::string& teil) { return (gSystem.anwendungsOrdner / "").string() + teil; }

// Loading everything takes a while; the picture stays on screen until the atlas is gone.
std::unique_ptr<Quarn_ZeichenAtlas> ZeigeSplash(Quarn_ZeichenKontext* kontext)
{
    // Drawn at its own size: smaller levels of its texture would only be made, on the device, before the first
    // picture.
    auto atlas = std::make_unique<Quarn_ZeichenAtlas>(0, 0u, Quarn_GfxAtlas::FLAG_EINE_STUFE);
    // A missing picture is reported by the atlas and leaves a black frame.
    atlas->AddGrafikAusDatei(0, Anwendungspfad(GetSplashDatei()));
    const float breite = float(atlas->GetGrafikBreite(0));
    const float hoehe = float(atlas->GetGrafikHoehe(0));
    kontext->SetRenderZiel(nullptr);
    kontext->Leeren(1, TAlphaFarbe(0.0f, 0.0f, 0.0f, 1.0f));
    const TVektor position((float(gScreen.modus.breite) - breite) / 2, (float(gScreen.modus.hoehe) - hoehe) / 2, 0.5f);
    atlas->ZeichneGrafik(0, position, TAlphaFarbe(1.0f, 1.0f, 1.0f, 1.0f), breite, hoehe, 0.0f);
    atlas->Zeichne();
    kontext->Praesentiere();
    return atlas;
}
}

bool ZeigeLadebild()
{
    Quarn_ZeichenKontext* kontext = GetZeichenKontext();
    if (!kontext)
        return false;
    // The frame is on the screen once presented; the picture's texture may go with the atlas.
    ZeigeSplash(kontext);
    return true;
}

void Init(const std::function<void()>& erstesBild)
{
    gSpielZeit.SetMaxSchritt(TZeit(int64_t(double(gZeitFrequenz) * 0.1)));
    const std::unique_ptr<Quarn_ZeichenAtlas> splash = [] {
        QUARN_PROFIL("Splash");
        return ZeigeSplash(gScreen.kontext);
    }();
    if (erstesBild)
        erstesBild();

    {
        QUARN_PROFIL("Sprachen");
        Quarn_Lokalisierung::Init(Anwendungspfad(GetSprachVerzeichnis()));
    }
    gDatenVerzeichnis = Anwendungspfad(GetDatenVerzeichnis());
    // Caches whose writing a crash cut short.
    SystemDienste().EntferneReste(gDatenVerzeichnis);

    {
        QUARN_PROFIL("Online und Profile");
        if (!OnlineDienst::Init(gSystem.benutzerOrdner))
            gKonsole.Print("?Online services unavailable: playing without profile, achievements and leaderboards");
        gProfilVerwaltung = new ProfilVerwaltung;
    }

    gKonsole.Print("Creating audio output");
    {
        QUARN_PROFIL("Audio");
        if (!gAudio.Init())
            gKonsole.Print("!Audio initialisation failed");
        else
        {
            audioBereit = true;
            gKonsole.Print("Creating audio channels");
            if (!gSoundUntermalung.ErstelleKanaele())
                QUARN_WIRF("Audio channel initialisation failed", "Logik::Init");
            gSoundUntermalung.LadeAlleSamples();
        }
    }

    gKonsole.Print("Creating font collection");
    {
        QUARN_PROFIL("Standardschrift");
        if (!gFontSammlung.LadeStandardSchriftart(gDatenVerzeichnis + "font16.fnt"))
            QUARN_WIRF("Font collection initialisation failed", "Logik::Init");
    }
    {
        QUARN_PROFIL("Schriften");
        ErstelleFonts();
    }

    gKonsole.Print("Creating script environment");
    {
        QUARN_PROFIL("Skripte");
        SkriptVerwaltung::Init();
        SkriptHelfer::RegistriereSpielSchnittstelle();
        RegistriereSkriptBefehle();
        RegistriereFilmBefehle();
    }

    inhalte = new InhalteLader;
    inhalte->Starte();

    gFilmRessourcen = new FilmRessourcen;
    gBildEffektVerwaltung = new BildEffektVerwaltung;
    gFilmModul = new FilmModul(gSpielZeit);
    VerbindeObjekteMitFilmen();
    // A shader file that cannot be read ends the start-up here.
    gRenderer = new Renderer;
}

void Schluss()
{
    delete gRenderer;
    gRenderer = nullptr;
    TrenneObjekteVonFilmen();
    delete gFilmModul;
    gFilmModul = nullptr;
    delete gBildEffektVerwaltung;
    gBildEffektVerwaltung = nullptr;
    delete gFilmRessourcen;
    gFilmRessourcen = nullptr;
    delete inhalte;
    inhalte = nullptr;

    if (audioBereit)
    {
        gKonsole.Print("Shutting down audio");
        gSoundUntermalung.Schluss();
        audioBereit = false;
    }

    gKonsole.Print("Shutting down font collection");
    GibFontsFrei();

    // Its destructor waits for a pending profile write, which needs the online storage.
    delete gProfilVerwaltung;
    gProfilVerwaltung = nullptr;
    OnlineDienst::Shutdown();

    SkriptVerwaltung::Schluss();
}

void SchreibeCaches()
{
    if (inhalte)
        inhalte->SchreibeCaches();
}

bool PruefeCaches() { return inhalte && inhalte->Pruefe(); }

void WarteAufCacheSchreiber()
{
    if (const CacheSchreiber* schreiber = inhalte ? inhalte->GetSchreiber() : nullptr)
        schreiber->WarteBisFertig();
}

void LadeInhalteNeu()
{
    if (gBildEffektVerwaltung)
        gBildEffektVerwaltung->LadeAlleNeu();
    if (inhalte)
        inhalte->LadeNeu();
    Renderer::NeuInit();
}

void LadeGrafikNeu()
{
    // The renderer first: its Init reads the new shadow and light qualities and picks its lighting effect,
    // which the reload then builds with the new picture-effect switch like every other effect.
    Renderer::NeuInit();
    if (gBildEffektVerwaltung)
        gBildEffektVerwaltung->LadeAlleNeu();
}
}
