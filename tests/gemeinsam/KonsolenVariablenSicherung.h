// KonsolenVariablenSicherung.h -- keeps every registered console variable's value while it lives and puts it
// back afterwards, so that a test that changes them (itself or through code under test) leaves the process's
// variables as it found them for the tests after it.
#pragma once

#include <vector>

#include "Konsole/Quarn_KonsolenVariable.h"

class KonsolenVariablenSicherung
{
public:
    KonsolenVariablenSicherung()
    {
        for (const auto& [name, variable] : Quarn_KonsolenVariable::Register())
            werte.push_back({variable, variable->text, variable->intWert, variable->floatWert, variable->boolWert,
                             variable->vektorWert, variable->vierWert});
    }
    ~KonsolenVariablenSicherung()
    {
        // Copied back view by view: the setters would ask the change callbacks, which may refuse.
        for (const Wert& w : werte)
        {
            w.variable->text = w.text;
            w.variable->intWert = w.intWert;
            w.variable->floatWert = w.floatWert;
            w.variable->boolWert = w.boolWert;
            w.variable->vektorWert = w.vektorWert;
            w.variable->vierWert = w.vierWert;
        }
    }
    KonsolenVariablenSicherung(const KonsolenVariablenSicherung&) = delete;
    KonsolenVariablenSicherung& operator=(const KonsolenVariablenSicherung&) = delete;

private:
    struct Wert
    {
        Quarn_KonsolenVariable* variable;
        std::string text;
        int intWert;
        float floatWert;
        bool boolWert;
        Quarn_KonsolenVariable::Vektor vektorWert;
        Quarn_KonsolenVariable::VierFloats vierWert;
    };
    std::vector<Wert> werte;
};
