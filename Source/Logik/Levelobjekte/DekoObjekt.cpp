// DekoObjekt.cpp -- a decoration's definition, shape, damage script, update, drawing and wall contacts.
#include "Levelobjekte/DekoObjekt.h"

#include <angelscript.h>

#include "Geschosse/GeschossHilfe.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Konsole/Quarn_Konsole.h"
#include "Levelobjekte/LevelobjektHilfe.h"
#include "Logik.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/ObjektSkript.h"
#include "Skript/LevelKontingent.h"
#include "Skript/SkriptHuelle.h"
#include "Skript/SkriptVerwaltung.h"
#include "Welt/Welt.h"

using namespace AngelScript;

namespace Logik
{
// A decoration takes its looks, shape, flags and damage script from a definition, which
// SetObjektDef applies; until then the health of 50 and the circle of 0.6 set here hold. A hit
// goes through NimmSchaden to the world's script gate, which may run LaufeSchadenSkript now or
// later. The script may lower the health, and an update that finds none left returns false. The
// compiled script is owned through the world, so it is given back when the decoration leaves the
// world, gets another text or is destroyed.
DekoObjekt::DekoObjekt(Welt* welt)
    : MonsterObjekt(welt, Objekt_KollidiertMitSchuss | Objekt_KollidiertMitWesen | Objekt_BlockiertSicht)
{
    Gesundheit = MaxGesundheit = 50.0f;
    team = 5;
    LaufKollRadius = 0.6f;
    form.SetzeKreis(0.6f);
}

DekoObjekt::~DekoObjekt()
{
    if (welt && schadenSkript)
        welt->GibObjektSkriptFrei(schadenSkript);
    schadenSkript = nullptr;
}

void DekoObjekt::SetObjektDef(const std::string& name)
{
    objektDefName = name;
    def = ObjektDefNachName(name);
    // Stored before SetSkalierung asks the level's quota, so for a positive scale Flaeche()
    // already reads 1 for the new definition and not a ratio of the old scale to the new one.
    skalierung = DefFloat(def, "skalierung", 1.0f);
    schattenSkalierung = DefFloat(def, "schattenSkal", 1.0f);
    SetSkalierung(skalierung);
    SpieleSchleife(anim, def->GetSequenz("anim"));
    // The text is kept even without a world; SetWelt compiles it later.
    schadenSkriptText = def->GetString("schadenSkript", "");
    if (welt)
        SetSchadenSkript(schadenSkriptText);
    const auto Flag = [this](const char* schluessel, uint32_t bit) {
        // Clears as well as sets, so a flag from an earlier definition does not survive a change
        // to one without it.
        flags = DefFloat(def, schluessel, 0.0f) > 0.0f ? flags | bit : flags & ~bit;
    };
    Flag("kannBrennen", Objekt_KannBrennen);
    Flag("schadenDurchMonster", Objekt_ZerstoerbarDurchMonster);
}

void DekoObjekt::SetSchadenSkript(const std::string& text)
{
    // The old entry is released before the new one is made, otherwise the world would keep an
    // entry nobody points to.
    if (welt && schadenSkript)
        welt->GibObjektSkriptFrei(schadenSkript);
    schadenSkript = nullptr;
    // A copy: the argument may be this object's own text.
    schadenSkriptText = std::string(text);
    // The text is the definition's, from the graphics definitions, whatever level places the decoration.
    if (!schadenSkriptText.empty() && welt)
        schadenSkript = welt->ErzeugeObjektSkript(this, "dekoschaden", schadenSkriptText, SkriptParameter,
                                                  "SchadenReaktion", gDatenVerzeichnis + "Grafiken.xml");
}

float DekoObjekt::FlaecheBei(float skal) const
{
    const float eigene = DefFloat(def, "skalierung", 1.0f);
    // With a definition scale of 2, a scale of 3 gives 1.5 squared, 2.25. A definition scale of
    // zero or less counts as 1, which avoids the division by zero.
    const float faktor = skal / (eigene > 0.0f ? eigene : 1.0f);
    return faktor * faktor;
}

void DekoObjekt::SetSkalierung(float neu)
{
    // A refused scale leaves both the graphic's scale and the collision shape as they were.
    if (!LevelKontingent::ErlaubeFlaeche(*this, FlaecheBei(neu)))
        return;
    skalierung = neu;
    const float b = DefFloat(def, "kollBreite", 0.0f), h = DefFloat(def, "kollHoehe", 0.0f);
    if (b > 0.0f && h > 0.0f)
    {
        // Starts from an empty shape, since AddRechteck adds to what is there. The definition
        // gives full sides: a width of 2 at scale 1.5 reaches from -1.5 to 1.5.
        form = KollisionsForm();
        form.AddRechteck(-0.5f * neu * b, -0.5f * neu * h, 0.5f * neu * b, 0.5f * neu * h);
    }
    else
        form.SetzeKreis(DefFloat(def, "kollRadius", 0.0f) * neu);
}

void DekoObjekt::SpieleAnim(const std::string& sequenz)
{
    if (gGrafikVerwaltung)
        anim.SetAnim(&gGrafikVerwaltung->GetSequenz(sequenz), AnimZustand::SCHLEIFE);
}

void DekoObjekt::SetWelt(Welt* neu, int neueId)
{
    // The compiled entry belongs to the world it was made in.
    if (!neu && welt && schadenSkript)
    {
        welt->GibObjektSkriptFrei(schadenSkript);
        schadenSkript = nullptr;
    }
    // The base call comes between the two steps: the release above needs the old world, the
    // compilation below the new one.
    MonsterObjekt::SetWelt(neu, neueId);
    if (neu && !schadenSkript && !schadenSkriptText.empty())
        SetSchadenSkript(schadenSkriptText);
}

void DekoObjekt::KopiereVon(const BasisObjekt& quelle)
{
    MonsterObjekt::KopiereVon(quelle);
    const auto* d = dynamic_cast<const DekoObjekt*>(&quelle);
    if (!d)
        return;
    SetObjektDef(d->objektDefName);
    // After the definition, so that the shape stays the one of the definition's scale.
    anim = d->anim;
    farbe = d->farbe;
    skalierung = d->skalierung;
    schattenSkalierung = d->schattenSkalierung;
}

bool DekoObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!MonsterObjekt::Bewege(delta, ansicht))
        return false;
    anim.Bewege(delta);
    return Gesundheit > 0.0f;
}

void DekoObjekt::Zeichne(ZeichenDurchgang& d)
{
    if (farbe.a <= 0.0f || !ImSichtfeld(d, position, 2.0f * form.GetRadius()))
        return;
    anim.Zeichne(d, position, farbe, winkel, skalierung, schattenSkalierung);
}

SchadenReaktion DekoObjekt::NimmSchaden(BasisObjekt* taeter, const TVektor&, float menge, const TVektor& richtung,
                                        unsigned art, bool)
{
    asIScriptFunction* funktion = schadenSkript ? schadenSkript->funktion : nullptr;
    // A text new to the world is built at the beginning of the next frame; the hit waits for it.
    const bool wartetAufBau = schadenSkript && !funktion && welt && welt->BautObjektSkripteNeu();
    // Without a script the hit itself takes no health, but a health already at zero is still
    // reported.
    if (!funktion && !wartetAufBau)
    {
        MeldeTodBeiNull(*this, taeter);
        return SchadenReaktion_Stein;
    }
    // A hit that waits for its turn keeps the attacker's handle, which reads as gone if the attacker is gone by then;
    // what the hit did for now is the stone's answer.
    const auto treffer = [this, richtung, menge, art, wer = GriffHalter(SkriptNatives::GriffVon(taeter))] {
        BasisObjekt* jetzt = SkriptNatives::ZielVon<BasisObjekt>(wer.Get());
        const SchadenReaktion reaktion =
            LaufeSchadenSkript(richtung, menge, art, SkriptNatives::GriffVon(jetzt ? jetzt->AlsMonster() : nullptr));
        // Checked after the script, which is what may have brought the health down.
        MeldeTodBeiNull(*this, jetzt);
        return reaktion;
    };
    if (!welt)
        return treffer();
    // If the gate has no answer yet, the caller gets stone.
    return welt->skriptTor
        .Laufe({funktion, SkriptTor::Art::Ereignis, {}, wartetAufBau}, SkriptTor::Lebt(SkriptNatives::GriffVon(this)),
               treffer)
        .value_or(SchadenReaktion_Stein);
}

SchadenReaktion DekoObjekt::LaufeSchadenSkript(const TVektor& richtung, float menge, unsigned art, SkriptGriff* taeter)
{
    // Looked up again here: for a hit that waited for the build, NimmSchaden still saw no
    // function.
    asIScriptFunction* funktion = schadenSkript ? schadenSkript->funktion : nullptr;
    if (!funktion)
        return SchadenReaktion_Stein;
    SchadenReaktion reaktion = SchadenReaktion_Stein;
    asIScriptContext* kontext = SkriptVerwaltung::GibKontext();
    // The argument call wants a pointer to a mutable object, so the constant direction is copied.
    TVektor r = richtung;
    // Starts as an error, so a failed preparation or argument, which ends the chain early, reaches
    // the message below.
    int ergebnis = asERROR;
    if (kontext->Prepare(funktion) >= 0 && kontext->SetArgObject(0, SkriptNatives::GriffVon(this)) >= 0 &&
        kontext->SetArgObject(1, &r) >= 0 && kontext->SetArgFloat(2, menge) >= 0 && kontext->SetArgDWord(3, art) >= 0 &&
        kontext->SetArgObject(4, taeter) >= 0)
        ergebnis = SkriptVerwaltung::Fuehre(kontext);
    // An aborted or switched-off run ends without a message; like a failed one it answers stone.
    if (ergebnis == asEXECUTION_FINISHED)
        reaktion = SchadenReaktion(kontext->GetReturnDWord());
    else if (ergebnis != asEXECUTION_ABORTED && ergebnis != SkriptVerwaltung::LaufAbgeschaltet)
        gKonsole.Print("Ausführung des BeiSchaden-Skripts von Objekt %d gescheitert.", id);
    SkriptVerwaltung::GibKontextFrei(kontext);
    return reaktion;
}

bool DekoObjekt::StoesstAn(const TVektor& punkt)
{
    // Breaking through costs speed away from the contact: a point 0.6 tiles to the right takes 3
    // from the speed in x.
    if (BrichtDurch(*this, punkt, 100.0f))
        Tempo -= (punkt - position) * 5.0f;
    return true;
}
}
