// ObjektEigenschaften.h -- the typed, named settings that objects and components show to a level editor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Kern/Quarn_FabrikHelfer.h"
#include "Objekte/ZahlGrenze.h"

namespace Logik
{
// The kind of a property is its dynamic type. The owner is the object (or component) the property
// describes; it is only a note for the editor and never dereferenced here.
class ObjektBasisEigenschaft
{
public:
    ObjektBasisEigenschaft() = default;
    ObjektBasisEigenschaft(const std::string& name, const void* besitzer, bool nurLesen = false)
        : nurLesen(nurLesen), name(name), besitzer(besitzer)
    {
    }
    virtual ~ObjektBasisEigenschaft() = default;

    void SetBeschreibung(const std::string& text) { beschreibung = text; }

    bool nurLesen = false;
    std::string name;
    std::string beschreibung;
    const void* besitzer = nullptr;
};

class ObjektIntEigenschaft : public ObjektBasisEigenschaft
{
public:
    ObjektIntEigenschaft() = default;
    ObjektIntEigenschaft(const std::string& name, const void* besitzer, int32_t wert, bool nurLesen)
        : ObjektBasisEigenschaft(name, besitzer, nurLesen), wert(wert)
    {
    }
    // Whether the object takes the value: within the range the editor shows, where it has one.
    bool Erlaubt(int32_t w) const { return (!hatMin || w >= min) && (!hatMax || w <= max); }

    int32_t wert = 0;
    bool hatMin = false;
    bool hatMax = false;
    int32_t min = INT32_MIN;
    int32_t max = INT32_MAX;
};

class ObjektFloatEigenschaft : public ObjektBasisEigenschaft
{
public:
    ObjektFloatEigenschaft() = default;
    ObjektFloatEigenschaft(const std::string& name, const void* besitzer, float wert)
        : ObjektBasisEigenschaft(name, besitzer), wert(wert)
    {
    }
    // Whether the object takes the value: finite, with or without a range, and within the range the editor shows
    // (asked as "inside", which NaN never is).
    bool Erlaubt(float w) const
    {
        return ZahlGrenze::Endlich(w) && (!hatMin || w >= min) && (!hatMax || w <= max);
    }

    float wert = 0.0f;
    bool hatMin = false;
    bool hatMax = false;
    float min = -1.2e34f;
    float max = 1.2e34f;
};

class ObjektBoolEigenschaft : public ObjektBasisEigenschaft
{
public:
    ObjektBoolEigenschaft() = default;
    ObjektBoolEigenschaft(const std::string& name, const void* besitzer, bool wert)
        : ObjektBasisEigenschaft(name, besitzer), wert(wert)
    {
    }
    bool wert = false;
};

class ObjektStringEigenschaft : public ObjektBasisEigenschaft
{
public:
    ObjektStringEigenschaft() = default;
    ObjektStringEigenschaft(const std::string& name, const void* besitzer, const std::string& text, bool nurLesen)
        : ObjektBasisEigenschaft(name, besitzer, nurLesen), wert(text)
    {
    }
    std::string wert;
};

// Script text: the editor offers a script editor for it.
class ObjektSkriptEigenschaft : public ObjektBasisEigenschaft
{
public:
    std::string wert;
};

// An action entry: offers to add a component.
class ObjektKompAddEigenschaft : public ObjektBasisEigenschaft
{
public:
    ObjektKompAddEigenschaft() = default;
    ObjektKompAddEigenschaft(const std::string& name, const void* besitzer) : ObjektBasisEigenschaft(name, besitzer) {}
};

// An action entry: offers to remove the component in a slot.
class ObjektKompEntfEigenschaft : public ObjektBasisEigenschaft
{
public:
    std::string komponentenKlasse;
    int32_t slot = -1;
};

// The caller of GetEigenschaften owns what the list holds (EigenschaftsListe deletes it).
class EigenschaftsListe
{
public:
    EigenschaftsListe() = default;
    EigenschaftsListe(const EigenschaftsListe&) = delete;
    EigenschaftsListe& operator=(const EigenschaftsListe&) = delete;
    ~EigenschaftsListe()
    {
        for (ObjektBasisEigenschaft* e : eintraege)
            delete e;
    }

    // Takes ownership; returns the property for setting its help text.
    template <class T> T* FuegeEigenschaftAn(T* eigenschaft)
    {
        eintraege.push_back(eigenschaft);
        return eigenschaft;
    }
    // Null when no entry has that name.
    ObjektBasisEigenschaft* Finde(const std::string& name) const
    {
        for (ObjektBasisEigenschaft* e : eintraege)
            if (e->name == name)
                return e;
        return nullptr;
    }

    std::vector<ObjektBasisEigenschaft*> eintraege;
};

// Sets the help text and hands the property on, for filling a list in one expression.
template <class T> T* MitBeschreibung(T* eigenschaft, const char* hilfe)
{
    eigenschaft->SetBeschreibung(hilfe);
    return eigenschaft;
}

using EigenschaftsFabrik = Quarn_FabrikHelfer::Fabrik<ObjektBasisEigenschaft>;
}
