// SeesternObjekt.cpp -- the starfish's tentacle growth, drawing and record.
#include "Bosse/SeesternObjekt.h"

#include <cmath>

#include "Inhalte/GrafikVerwaltung.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
using namespace Kreatur;

namespace
{
// Builds a starfish on top of a chain head: the first update hangs the tentacles on the body, and
// from then on the inherited head update poses their segments. The body draws only its own
// animation, since the segments are drawn as objects in their own right. The flag bauen is the one
// piece of state added here, and it travels behind the head's record.
constexpr uint32_t SEST = SegmentKennung("SEST");
}

SeesternObjekt::SeesternObjekt(Welt* welt) : WurmKopfObjekt(welt)
{
    def = ObjektDefNachName("seestern");
    const AnimSequenz* s = Sequenz(def, "normal");
    anim.SetAnim(s ? s : (gGrafikVerwaltung ? &gGrafikVerwaltung->GetStandardSequenz() : nullptr),
                 AnimZustand::SCHLEIFE);
    // No entries: the bounding circle alone, which is also where the tentacles start.
    form.SetzeKreis(Wert(def, "kollRadius"));
}

bool SeesternObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    // The head runs first, so in the update that grows the tentacles it still finds no chains;
    // they are posed for the first time one update later.
    WurmKopfObjekt::Bewege(delta, ansicht);
    if (bauen)
    {
        bauen = false;
        WachseTentakel();
    }
    return true;
}

void SeesternObjekt::WachseTentakel()
{
    if (!welt)
        return;
    const float radius = form.GetRadius();
    for (int k = 0; k < Tentakel; ++k)
    {
        // Fifths of a full turn, starting at minus pi: the five tentacles point to -180, -108,
        // -36, 36 and 108 degrees.
        const float a = float(k) * 1.2566371f - 3.1415927f;
        WurmSegmentObjekt* vor = this;
        for (int i = 0; i < SegmenteJeTentakel; ++i)
        {
            const float t = float(i) * 0.16666667f;
            auto* s = new WurmSegmentObjekt(welt);
            // The sequence along a tentacle is 1, 2, 1, 2, 1, tip. The 5 here and the sixth in t
            // both assume six segments, so they have to change together with SegmenteJeTentakel.
            s->SetObjektDef(i == 5 ? "tentakel_spitze" : (i % 2 == 0 ? "tentakel_1" : "tentakel_2"));
            // Centres lie 0.4 apart, which is one segment length: the first sits on the body's
            // circle, the sixth 2.0 outside it.
            const float r = 0.4f * float(i) + radius;
            s->SetPosition(TVektor(position.x + std::cos(a) * r, position.y + std::sin(a) * r, position.z));
            s->SetWinkel(a);
            s->SetGroesse(TVektor(0.4f, 0.4f - 0.2f * t, 0.0f));
            s->farbe = TAlphaFarbe(0.3f - 0.1f * t, 0.4f - 0.1f * t, 0.5f - 0.3f * t, 1.0f);
            s->relief = 0.7f - 0.2f * t;
            // Linking comes after position, angle and size, because VerbindeMit derives the joint
            // from all three; changing them later would leave a joint for the old pose.
            s->VerbindeMit(vor);
            vor = s;
        }
    }
}

void SeesternObjekt::Zeichne(ZeichenDurchgang& d)
{
    if (IstImBild(*this, d))
        anim.Zeichne(d, position, TAlphaFarbe(1.0f, 1.0f, 1.0f, 1.0f), winkel, 1.0f, 1.0f);
}

void SeesternObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, SEST, Version);
    WurmKopfObjekt::Speichere(speicher, mitZustand);
    schreiber << bauen;
    schreiber.Ende();
}

void SeesternObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    leser.Init(SEST, Version);
    WurmKopfObjekt::Lade(speicher, mitZustand);
    leser >> bauen;
    leser.Ende();
}
}
