// ZielGesundheitAnzeige.h -- the health bar of one monster a level script points at: a ring at the top of the screen
// with a caption or a small animated picture, fading in and out, kept in campaign save games as 'ZGAN'.
#pragma once

#include <cstdint>
#include <string>

#include "Kern/TZeit.h"
#include "Objekte/AnimZustand.h"
#include "Speicher/SegmentKennung.h"

class TSpeicher;

namespace Logik
{
class BasisObjekt;
class MonsterObjekt;
class ObjektDef;
class Welt;
class ZeichenDurchgang;
}

namespace Spiel
{
// Owned by the campaign mode, which connects the world's health-bar signal to ZeigeGesundheit. Fades and the
// health follow the world clock; the picture animates on the engine clock.
class ZielGesundheitAnzeige
{
public:
    static constexpr uint32_t Kennung = SegmentKennung("ZGAN");
    static constexpr uint32_t Version = 258;
    static constexpr uint32_t KeinMonster = 0xFFFFFFFFu;
    static constexpr uint32_t GrafikHinten = 4, GrafikWeiss = 5, GrafikNormal = 6;

    ZielGesundheitAnzeige();

    // Without a monster the bar fades out with its last values; with one it fades in and its ring fills from
    // empty. A text "gfx_<definition>" shows that definition's looping sequence "anim" when the definition
    // exists; any other text is translated and written.
    void ZeigeGesundheit(const Logik::Welt* welt, const Logik::MonsterObjekt* monster, const std::string& text,
                         bool alsWeisser, float grossSkal);
    // sichtbar: no global film runs. Nothing is drawn without a world. The caption in the ring's middle goes with
    // the one over the figure, after the first seconds the bar is seen; a picture stays.
    void Zeichne(const Logik::Welt* welt, bool sichtbar);
    // The caption over the watched monster's figure in the world, for the first seconds the bar is seen with it
    // (after it is shown, or after a load): which figure the bar belongs to. Nothing for a picture bar, a gone
    // monster or while a film runs.
    void ZeichneNamen(const Logik::Welt& welt, const Logik::ZeichenDurchgang& ansicht, bool sichtbar);
    // The strength Zeichne draws the bar with now, 0 (not drawn at all) to 1.
    float Staerke(const Logik::Welt& welt, bool sichtbar);
    // Back to hidden and faded out; style and picture scale stay.
    void Zuruecksetzen();

    // 'ZGAN' at the buffer position. Reading takes versions up to 258, each field from the version that has
    // it (older segments leave the later fields as they were). A malformed segment throws Quarn_Ausnahme and
    // leaves the bar as it was.
    void Speichere(TSpeicher& speicher) const;
    void Lade(TSpeicher& speicher);

    // The watched monster, or null when it is gone, or its id passed to another object since the bar was
    // shown (the id alone would follow whatever takes the slot next).
    const Logik::MonsterObjekt* FindeMonster(const Logik::Welt& welt);

    // Read by the modes and tests.
    const Logik::ObjektDef* def;
    TZeit aenderZeit;
    uint32_t monsterId = KeinMonster;
    std::string text;
    Logik::AnimZustand bild;
    bool alsWeisser = false;
    float grossSkal = 0.5f;
    float zielGesundheit = 0.0f;
    float gezeigteGesundheit = 0.0f;
    float maxGesundheit = 100.0f;
    TZeit gesundheitZeit;
    // World seconds the bar has been drawn with its monster and no film since it was shown or loaded; not saved.
    float gesehen = 0.0f;

private:
    float Staerke(const Logik::Welt& welt, const Logik::MonsterObjekt* monster, bool sichtbar) const;

    // The object the id named when it was last resolved and its registration number; not saved, so the first
    // resolution after loading takes whatever holds the id then.
    const Logik::BasisObjekt* monsterZeiger = nullptr;
    uint64_t monsterNummer = 0;
    bool monsterWeg = false;
};
}
