// LichtGranateObjekt.cpp -- the flare's roll, sticking, fear, burn sound, fading, drawing and record.
#include "Geschosse/LichtGranateObjekt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Geschosse/GeschossHilfe.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/TileVerwaltung.h"
#include "Kern/Zufall.h"
#include "Objekte/Angst.h"
#include "Objekte/Brand.h"
#include "Objekte/DefWerte.h"
#include "Objekte/EffektNachName.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/PartikelKomponente.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Ton/SoundUntermalung.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
// Runs a flare from throw to burn-out on one clock: the age derived from startZeit. Bewege slows
// and moves it, hands a contact to Pralle, then spreads fear, keeps the burn sound going and
// returns false once burning and fading time are over. Pralle changes only the velocity and, for a
// creature that holds flares, the parent; the step in Bewege then uses the new velocity. Zeichne
// works out the same fade from the age, so picture, light and sound dim together without a stored
// brightness.
constexpr uint32_t FLWS = SegmentKennung("FLWS");
constexpr float Pi = std::numbers::pi_v<float>;
constexpr float ZweiPi = 2.0f * Pi;
// The glow's width against the light's radius, and its added brightness per unit of the light's strength.
constexpr float GlutAnteil = 0.3f, GlutStaerke = 0.25f;
}

LichtGranateObjekt::LichtGranateObjekt(Welt* welt) : BasisObjekt(welt, Objekt_BlockiertSicht | Objekt_IstAllzeitAktiv)
{
    // Without a world the start time stays at its default, and Alter gives 0 instead of reading a
    // clock.
    startZeit = welt ? welt->zeit.jetzt : TZeit();
    // A random value between 0 and 0.5 seconds, so that flares lit in the same frame do not share
    // one fear time.
    angstZeit = TZeit::AusSekunden(ZufallXY(0.0f, 0.5f));
    def = ObjektDefNachName("wurffackel");
    anim.SetAnim(def->GetSequenz("grafik"), AnimZustand::SCHLEIFE);
    auto* funken = new PartikelKomponente;
    funken->effekt = "fackel_spratz";
    funken->relPosition = TVektor(0.28125f, 0.0f, 0.0f);
    // Bewege looks the sparks up in slot 0 to switch them while fading, so the slot must stay the
    // same in both places.
    AddKomponente(funken, 0);
}

LichtGranateObjekt::LichtGranateObjekt(Welt* welt, const TVektor& p, const TVektor& v, MonsterObjekt* werfer)
    : LichtGranateObjekt(welt)
{
    SetPosition(p);
    tempo = v;
    if (werfer)
    {
        werferId = werfer->GetId();
        team = int32_t(werfer->team);
    }
}

LichtGranateObjekt::~LichtGranateObjekt()
{
    if (brennSound.IstAktiv())
        brennSound.Stopp();
}

float LichtGranateObjekt::Alter() const { return welt ? (welt->zeit.jetzt - startZeit).Sekunden() : 0.0f; }

bool LichtGranateObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    const float L = def ? def->GetZeit("lebensdauer").Sekunden() : 0.0f;
    const float E = def ? def->GetZeit("enddauer").Sekunden() : 0.0f;
    const float alter = Alter();
    // The angle follows from the distance rolled, not from time, so a flare at rest stops turning.
    // After 3 tiles it is 9 radians, wrapped to about 2.72.
    SetWinkel(std::fmod(3.0f * weg, ZweiPi));
    if (!BasisObjekt::Bewege(delta, ansicht))
        return false;
    if (!welt)
        return true;
    // Compares the squared speed: below 0.01 tiles per second the flare counts as lying still and
    // skips braking, hit test and movement.
    if (tempo.LaengeQuad() > 0.0001f)
    {
        const float dt = delta.Sekunden();
        // The power makes braking independent of the frame rate: with "bremse" 0.25, half a second
        // leaves half the speed, whether it passes in one step or in several.
        tempo *= std::pow(DefZahl(def, "bremse"), dt);
        Treffer t;
        welt->TesteStrecke(t, position, tempo * dt, Schuss, unsigned(team), -1, -1);
        // The contact point must be worked out with the old velocity, before Pralle replaces it.
        // The step below then starts from the old position with the new velocity, so a bounced
        // flare moves away from the wall and a stuck one does not move.
        if (t.anteil < 1.0f)
            Pralle(t, position + tempo * (dt * t.anteil), alter);
        SetPosition(position + tempo * dt);
        PruefePosition(*this);
        weg += dt * tempo.Laenge();
    }

    // The range handed over is 0.7 of the light radius: 10 tiles of light give 7. The id is that
    // of the creature the flare sticks to, or -1.
    VerbreiteAngst(welt, angstZeit, 1.0f, position, DefZahl(def, "lichtRadius") * 0.7f, vater ? vater->GetId() : -1, Pi,
                   Pi, 0.0f, 0.0f);
    if (!brennSound.IstAktiv())
    {
        brennSound = gSoundUntermalung.SpieleSound("fackelbrand.ogg", SoundUntermalung::Krach, 1.0f, false);
        const float ms = std::max(alter, 0.0f) * 1000.0f;
        // The position is the age wrapped at 9000 ms: a flare 12.5 seconds old starts its sound at
        // 3500 ms.
        brennSound.SetPosition(unsigned(std::fmod(std::min(ms, 4.0e9f), 9000.0f)));
    }
    if (alter > L)
    {
        // Falls from 1 to 0 over the fading time: with L = 20 and E = 5, an age of 22 gives 0.6.
        // Without a fading time it is 0 at once, which also avoids dividing by zero.
        const float lautstaerke = E > 0.0f ? std::max(0.0f, 1.0f - (alter - L) / E) : 0.0f;
        brennSound.SetLautstaerke(lautstaerke);
        // The volume doubles as a chance: at 0.6 the sparks are on in about 60 percent of the
        // updates, so they sputter out instead of stopping at once.
        if (auto* funken = dynamic_cast<PartikelKomponente*>(GetKomponente(0)))
            funken->aktivAbStart = lautstaerke > ZufallXY(0.0f, 1.0f);
    }
    if (alter > L + E)
    {
        StarteEffektNachName(welt->partikelWelt, "schmWurffackel", 1, position.x, position.y, winkel, tempo);
        return false;
    }
    return true;
}

// Expects p as the contact point and tempo still as it was before the contact. It leaves the
// position alone; Bewege makes the move afterwards.
void LichtGranateObjekt::Pralle(const Treffer& t, const TVektor& p, float alter)
{
    MonsterObjekt* m = t.objekt ? t.objekt->AlsMonster() : nullptr;
    if (m && (m->GetFlags() & Objekt_HaftetFackeln))
    {
        SetVater(m);
        tempo = TVektor(0, 0, 0);
        const float L = def->GetZeit("lebensdauer").Sekunden(), E = def->GetZeit("enddauer").Sekunden();
        BasisObjekt* werfer = welt->GetObjekt(werferId);
        // The fire lasts for what is left of the burning time plus half the fading time: L = 20, E
        // = 4 and an age of 5 give 17 seconds. The thrower is looked up by id because he may be
        // gone by now.
        ZuendeObjektAn(werfer ? werfer->AlsMonster() : nullptr, m, DefZahl(def, "brandSchaden"),
                       TZeit::AusSekunden(L + 0.5f * E - alter), DefZahl(def, "brandWeite"),
                       def->GetZeit("brandAbstand"));
        return;
    }
    // The direction to bounce off: from the creature's centre to the contact point, or the wall's
    // angle at that point. Without a tile manager it stays 0.
    float n = 0.0f;
    if (m)
        n = std::atan2(p.y - m->GetPosition().y, p.x - m->GetPosition().x);
    else if (gTileVerwaltung)
        n = gTileVerwaltung->GetAbprallWinkel(welt->karte, p);
    const float w = Gespiegelt(n, std::atan2(tempo.y, tempo.x));
    // Half the speed is lost in a bounce: 4 tiles per second become 2. Any vertical part counts
    // towards the length but is dropped from the new velocity.
    const float betrag = tempo.Laenge() * 0.5f;
    tempo = TVektor(std::cos(w) * betrag, std::sin(w) * betrag, 0.0f);
}

void LichtGranateObjekt::Zeichne(ZeichenDurchgang& d)
{
    const float R = DefZahl(def, "lichtRadius");
    // The light radius is the margin of the view test, so a flare just off the screen still lights
    // what is on it.
    if (!welt || d.art == ZeichenDurchgang::RELIEF || !ImSichtfeld(d, position, R))
        return;
    const float L = def->GetZeit("lebensdauer").Sekunden(), E = def->GetZeit("enddauer").Sekunden();
    const float alter = Alter();
    float b = 2.0f;
    if (alter > L)
        b = 2.0f * (E > 0.0f ? std::max(0.0f, 1.0f - (alter - L) / E) : 0.0f);
    // Fades in over the first half second: at an age of 0.25 the brightness is halved, at 0 the
    // flare is dark.
    if (alter < 0.5f)
        b *= 2.0f * alter;
    const double schritt = std::floor(double(alter) * 37417.2);
    // Flicker over a cycle of 53 steps: step 0 gives 0, step 1 a third, step 2 two thirds, the
    // other 50 full brightness. It depends on the age alone, so light and glow flicker alike
    // within a frame.
    const float k = std::min(1.0f, float(std::fmod(std::max(schritt, 0.0), 53.0)) / 3.0f);
    const float f = k * b;
    // A moving flare seems to hop: at rest s is 0.4, at 2 tiles per second it swings between 0.4
    // and 1.2. It serves as drawing scale and light height, and moves the burning tip along with
    // the sprite's size.
    const float s = 0.4f + 0.4f * std::fabs(std::sin(5.0f * alter)) * tempo.Laenge();
    const float sx = position.x + 0.3125f * s * std::cos(winkel), sy = position.y + 0.3125f * s * std::sin(winkel);

    if (d.art == ZeichenDurchgang::LICHTER)
    {
        const TAlphaFarbe c = def->GetFarbe("lichtFarbe");
        d.AddLicht(TVektor(sx, sy, s), TVektor(0, 0, -1), TVektor(f * c.r, f * c.g, f * c.b), TVektor(R, Pi, Pi), 1,
                   TVektor(0.0f, 0.0f, 0.1f));
        return;
    }
    if (d.art == ZeichenDurchgang::UEBERLAGE && gGrafikVerwaltung)
    {
        const float px = (sx - d.linksOben.x) * ZeichenDurchgang::PixelProTile * d.zoom;
        const float py = (sy - d.linksOben.y) * ZeichenDurchgang::PixelProTile * d.zoom;
        // The glow turns with its place on the screen, and the id gives flares side by side
        // different angles.
        const float dreh = std::fmod(0.0003854f * px + 0.0002471f * py + 1.836f * float(id), ZweiPi);
        // The glow is the flare's core, not its light: as wide as the light reaches it covered a third of the
        // screen in white for the whole burn time, and the player saw nothing around it.
        const float kern = GlutAnteil * R * ZeichenDurchgang::PixelProTile;
        // f is at most 2, so the negative alpha that carries the added brightness goes no further
        // than -0.5.
        d.ZeichneGrafik(sx, sy, *gGrafikVerwaltung->farbAtlas, uint32_t(gGrafikVerwaltung->GetGrafik("leuchtstern")),
                        TAlphaFarbe(1.0f, 1.0f, 1.0f, -GlutStaerke * f), kern, kern, dreh);
    }
    anim.Zeichne(d, position, TAlphaFarbe(1, 1, 1, 1), winkel, s, s);
}

void LichtGranateObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, FLWS, Version);
    BasisObjekt::Speichere(speicher, mitZustand);
    if (mitZustand)
    {
        // The order must match Lade. Thrower and team come last here and the animation after them,
        // so that Lade can leave them out for older records.
        schreiber << startZeit << tempo << weg << angstZeit << werferId << team;
        anim.Speichere(speicher);
    }
    schreiber.Ende();
}

void LichtGranateObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    constexpr const char* funktion = "Logik::LichtGranateObjekt::Lade";
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(FLWS, Version);
    BasisObjekt::Lade(speicher, mitZustand);
    PruefeRecordPose(*this, funktion);
    if (mitZustand)
    {
        leser >> startZeit >> tempo >> weg >> angstZeit;
        PruefeRecordZahlen({tempo.x, tempo.y, tempo.z, weg}, funktion);
        // An older record ends before these fields; reading on would run past its data, so the
        // object keeps the values it has.
        if (version >= 257)
            leser >> werferId >> team;
        if (version >= 258)
            anim.Lade(speicher);
    }
    leser.Ende();
}
}
