// AnimZustand.cpp -- stepping an animation through its frames, drawing the current one and its 'ANZU' segment.
#include "Objekte/AnimZustand.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/AnimSequenz.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/TAlphaFarbe.h"
#include "Kern/TVektor.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
constexpr uint32_t ANZU = SegmentKennung("ANZU");

// Far beyond any real time step, and small enough that adding a frame duration cannot overflow twice.
constexpr int64_t ZeitGrenze = int64_t(1) << 62;

int64_t Sattaddiere(int64_t a, int64_t b)
{
    int64_t s;
    if (__builtin_add_overflow(a, b, &s))
        return b > 0 ? INT64_MAX : INT64_MIN;
    return s;
}

// delta × speed in ticks, truncated toward zero; non-finite or huge products are bounded.
int64_t Skaliere(TZeit delta, float geschwindigkeit)
{
    const double v = double(delta.ticks) * double(geschwindigkeit);
    if (std::isnan(v))
        return 0;
    return int64_t(std::clamp(v, -double(ZeitGrenze), double(ZeitGrenze)));
}

// The length of one round of the sequence; durations are taken as the graphics manager loaded them, so the
// sum may be 0 or negative.
int64_t Gesamt(const AnimSequenz& s)
{
    int64_t summe = 0;
    for (const AnimSequenz::Frame& f : s.frames)
        summe = Sattaddiere(summe, f.dauer.ticks);
    return summe;
}

bool HatFrames(const AnimSequenz* s) { return s && !s->frames.empty(); }
}

void AnimZustand::SetAnim(const AnimSequenz* neu, uint32_t neuerModus)
{
    if (modus != EINMAL)
    {
        vorher = sequenz;
        vorherModus = modus;
    }
    modus = neuerModus;
    geschwindigkeit = 1.0f;
    zeit = TZeit();
    frame = 0;
    if (neu != sequenz)
    {
        sequenz = neu;
        danach = nullptr;
        danachModus = EINMAL;
    }
}

void AnimZustand::SpieleDanach(const AnimSequenz* folge)
{
    if (!sequenz)
    {
        SetAnim(folge, SCHLEIFE);
        return;
    }
    modus = EINMAL;
    danach = folge;
    danachModus = SCHLEIFE;
}

void AnimZustand::SpieleZurueck()
{
    modus = EINMAL;
    danach = vorher;
    danachModus = vorherModus;
}

void AnimZustand::WechsleSequenz(const AnimSequenz* neu)
{
    sequenz = neu;
    if (!HatFrames(neu))
        frame = 0;
    else
        frame = std::min<uint32_t>(frame, uint32_t(neu->frames.size() - 1));
}

void AnimZustand::NimmDanach()
{
    sequenz = danach;
    modus = danachModus;
    danach = nullptr;
    danachModus = EINMAL;
    zeit = TZeit();
    frame = 0;
}

void AnimZustand::Bewege(TZeit delta)
{
    if (!HatFrames(sequenz))
        return;
    // An owner may have swapped the sequence for a shorter one.
    if (frame >= sequenz->frames.size())
        frame = uint32_t(sequenz->frames.size() - 1);
    zeit.ticks = Sattaddiere(std::clamp(zeit.ticks, -ZeitGrenze, ZeitGrenze), Skaliere(delta, geschwindigkeit));
    BewegeVorwaerts();
    BewegeRueckwaerts();
}

void AnimZustand::BewegeVorwaerts()
{
    bool gewickelt = false;
    while (HatFrames(sequenz) && zeit > sequenz->frames[frame].dauer)
    {
        zeit -= sequenz->frames[frame].dauer;
        if (++frame < sequenz->frames.size())
            continue;
        if (modus == EINMAL)
            NimmDanach();
        else if (modus == HALTEN)
        {
            frame = uint32_t(sequenz->frames.size() - 1);
            zeit = TZeit();
            return;
        }
        else
        {
            frame = 0;
            // Whole rounds are skipped at once, so a long step costs one round at most. A round that takes
            // no time at all (durations of 0 or less) would never use the time up: the loop stands instead.
            const int64_t runde = Gesamt(*sequenz);
            if (runde <= 0 || gewickelt)
            {
                zeit = TZeit();
                return;
            }
            gewickelt = true;
            if (zeit.ticks > runde)
                zeit.ticks -= (zeit.ticks - 1) / runde * runde;
        }
    }
}

void AnimZustand::BewegeRueckwaerts()
{
    bool gewickelt = false;
    while (HatFrames(sequenz) && zeit.ticks < 0)
    {
        if (frame > 0)
        {
            --frame;
            zeit.ticks = Sattaddiere(zeit.ticks, sequenz->frames[frame].dauer.ticks);
            continue;
        }
        if (modus == EINMAL)
            NimmDanach();
        else if (modus == HALTEN)
        {
            frame = 0;
            zeit = TZeit();
            return;
        }
        else
        {
            const int64_t runde = Gesamt(*sequenz);
            if (runde <= 0 || gewickelt)
            {
                zeit = TZeit();
                return;
            }
            gewickelt = true;
            if (-zeit.ticks > runde)
                zeit.ticks += (-zeit.ticks - 1) / runde * runde;
            frame = uint32_t(sequenz->frames.size() - 1);
            zeit.ticks = Sattaddiere(zeit.ticks, sequenz->frames[frame].dauer.ticks);
        }
    }
}

int32_t AnimZustand::GetGrafik() const
{
    if (!HatFrames(sequenz) || frame >= sequenz->frames.size())
        return -1;
    return sequenz->frames[frame].grafik;
}

void AnimZustand::Zeichne(ZeichenDurchgang& durchgang, const TVektor& position, const TAlphaFarbe& farbe, float winkel,
                          float skalierung, float hoehe) const
{
    if (gGrafikVerwaltung)
        Zeichne(*gGrafikVerwaltung, durchgang, position, farbe, winkel, skalierung, hoehe);
}

void AnimZustand::Zeichne(const GrafikVerwaltung& grafik, ZeichenDurchgang& durchgang, const TVektor& position,
                          const TAlphaFarbe& farbe, float winkel, float skalierung, float hoehe) const
{
    const int32_t id = GetGrafik();
    if (id < 0 || durchgang.art < 0 || size_t(durchgang.art) >= grafik.atlasNachDurchgang.size())
        return;
    Quarn_ZeichenAtlas* atlas = grafik.atlasNachDurchgang[size_t(durchgang.art)];
    // A size of 0 would make the pass take the graphic's own size: a sprite scaled to nothing is not drawn.
    if (!atlas || skalierung == 0.0f)
        return;
    TAlphaFarbe f(1.0f, 1.0f, 1.0f, farbe.a);
    if (durchgang.art == ZeichenDurchgang::FARBE || durchgang.art == ZeichenDurchgang::UEBERLAGE)
        f = farbe;
    else if (durchgang.art == ZeichenDurchgang::RELIEF)
        f.r = hoehe * durchgang.schattenFaktor;
    const uint32_t grafikId = uint32_t(id);
    durchgang.ZeichneGrafik(position.x, position.y, *atlas, grafikId, f,
                            float(atlas->GetGrafikBreite(grafikId)) * skalierung,
                            float(atlas->GetGrafikHoehe(grafikId)) * skalierung, winkel);
}

void AnimZustand::Lade(TSpeicher& speicher)
{
    if (!gGrafikVerwaltung)
        QUARN_MELDE_UND_WIRF("AnimZustand - keine Grafikverwaltung zum Nachschlagen der Sequenzen.",
                             "Logik::AnimZustand::Lade");
    Lade(speicher, *gGrafikVerwaltung);
}

void AnimZustand::Lade(TSpeicher& speicher, const GrafikVerwaltung& grafik)
{
    TSegmentLeser leser(speicher);
    leser.Init(ANZU, Version);
    std::string name, danachName;
    uint32_t neuerModus = 0, neuerFrame = 0, neuerDanachModus = 0;
    TZeit neueZeit;
    leser >> name >> neuerModus >> neuerFrame >> neueZeit >> danachName >> neuerDanachModus;
    leser.Ende();

    // Only a name the manager does not know becomes its default sequence; an empty name was written for no
    // sequence, and the default sequence shows a picture, so it stays empty.
    sequenz = name.empty() ? nullptr : &grafik.GetSequenz(name);
    modus = neuerModus;
    frame = HatFrames(sequenz) && neuerFrame < sequenz->frames.size() ? neuerFrame : 0;
    const bool zeitPasst = HatFrames(sequenz) && neueZeit.ticks >= 0 && neueZeit < sequenz->frames[frame].dauer;
    zeit = zeitPasst ? neueZeit : TZeit();
    danach = danachName.empty() ? nullptr : &grafik.GetSequenz(danachName);
    danachModus = neuerDanachModus;
}

void AnimZustand::Speichere(TSpeicher& speicher) const
{
    // Saving must not throw (it would end the game's save); without a manager no sequence can be named.
    SchreibeSegment(speicher, gGrafikVerwaltung);
}

void AnimZustand::Speichere(TSpeicher& speicher, const GrafikVerwaltung& grafik) const
{
    SchreibeSegment(speicher, &grafik);
}

void AnimZustand::SchreibeSegment(TSpeicher& speicher, const GrafikVerwaltung* grafik) const
{
    TSegmentSchreiber schreiber(speicher, ANZU, Version);
    const std::string name = grafik ? grafik->GetSequenzName(sequenz) : std::string();
    speicher.SchreibeString(name);
    // A sequence without a name (nothing, the default sequence) reads back as nothing at its start; the record
    // says so, so that it reads and writes the same bytes again.
    if (name.empty())
        schreiber << modus << 0u << TZeit();
    else
        schreiber << modus << frame << zeit;
    speicher.SchreibeString(grafik ? grafik->GetSequenzName(danach) : std::string());
    schreiber << danachModus;
    schreiber.Ende();
}
}
