// DekoObjektRecord.cpp -- the decoration's record 'DEKO' and its editor entries.
#include "Geschosse/GeschossHilfe.h"
#include "Levelobjekte/DekoObjekt.h"
#include "Levelobjekte/LevelobjektHilfe.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
namespace
{
// Writes and reads the decoration's nested record and offers its values to the editor. The
// creature's part comes first, then definition name, colour and scales, and last the animation if
// the running state is wanted. Loading applies the definition first and lays the stored values
// over it, so whatever an older version lacks keeps its value from the definition or the object.
// Editor changes to definition and main scale go through the setters, because more than one field
// depends on them.
constexpr uint32_t DEKO = SegmentKennung("DEKO");
constexpr Bereich FarbBereich = Zwischen(0.0, 2.0);
constexpr Bereich SkalBereich = Zwischen(0.2, 5.0);
}

void DekoObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber s(speicher, DEKO, Version);
    MonsterObjekt::Speichere(speicher, mitZustand);
    s << objektDefName << farbe << skalierung << schattenSkalierung;
    if (mitZustand)
        anim.Speichere(speicher);
    s.Ende();
}

void DekoObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(DEKO, Version);
    MonsterObjekt::Lade(speicher, mitZustand);
    PruefeRecordPose(*this, "Logik::DekoObjekt::Lade");
    std::string name;
    leser >> name;
    // Must come before the other fields: it resets scales, animation and flags, and would
    // overwrite values already loaded.
    SetObjektDef(name);
    // These two versions hold a second string; it is read only to bring the stream to the next
    // field and is not used.
    if (version == 257 || version == 258)
        leser >> name;
    if (version >= 258)
        leser >> farbe;
    if (version >= 260)
        leser >> skalierung >> schattenSkalierung;
    PruefeRecordZahlen({farbe.r, farbe.g, farbe.b, farbe.a, skalierung, schattenSkalierung}, "Logik::DekoObjekt::Lade");
    // The scale was read straight into its field, so the collision shape still has the
    // definition's size and is rebuilt here.
    SetSkalierung(skalierung);
    // The creature base lets older records burn; a decoration burns only when its definition says so or it can
    // react to the fire through its script.
    if (version < 261 && DefString(def, "schadenSkript", "").empty())
        flags &= ~Objekt_KannBrennen;
    // Comes last because SetObjektDef has started the loop anew, which the stored animation state
    // replaces.
    if (mitZustand)
        anim.Lade(speicher);
    leser.Ende();
}

void DekoObjekt::GetEigenschaften(EigenschaftsListe& liste) const
{
    MonsterObjekt::GetEigenschaften(liste);
    StringEintrag(liste, this, "ObjektDef", objektDefName, "Die ObjektDef, die die Eigenschaften des Objekts vorgibt.");
    FloatEintrag(liste, this, "Farbe Rot", farbe.r, FarbBereich, "Zeichenfarbe, Rotanteil");
    FloatEintrag(liste, this, "Farbe Grün", farbe.g, FarbBereich, "Zeichenfarbe, Grünanteil");
    FloatEintrag(liste, this, "Farbe Blau", farbe.b, FarbBereich, "Zeichenfarbe, Blauanteil");
    FloatEintrag(liste, this, "Farbe Alpha", farbe.a, FarbBereich, "Zeichenfarbe, Alphaanteil");
    FloatEintrag(liste, this, "Skalierung Größe", skalierung, SkalBereich, "Größenskalierung der Grafik");
    FloatEintrag(liste, this, "Skalierung Schatten", schattenSkalierung, SkalBereich, "Skalierung der Schattenhöhe");
}

void DekoObjekt::SetEigenschaft(const ObjektBasisEigenschaft& e)
{
    MonsterObjekt::SetEigenschaft(e);
    std::string name;
    float f = 0.0f;
    // Name and scale are read into locals first, so the setters can rebuild script, flags and
    // shape; the colours and the shadow scale have no such dependants and are written directly.
    if (LiesString(e, "ObjektDef", name))
        SetObjektDef(name);
    else if (LiesFloat(e, "Skalierung Größe", SkalBereich, f))
        SetSkalierung(f);
    else
        (void)(LiesFloat(e, "Farbe Rot", FarbBereich, farbe.r) || LiesFloat(e, "Farbe Grün", FarbBereich, farbe.g) ||
               LiesFloat(e, "Farbe Blau", FarbBereich, farbe.b) || LiesFloat(e, "Farbe Alpha", FarbBereich, farbe.a) ||
               LiesFloat(e, "Skalierung Schatten", SkalBereich, schattenSkalierung));
}
}
