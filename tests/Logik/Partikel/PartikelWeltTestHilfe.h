// PartikelWeltTestHilfe.h -- a particle world on a hand-driven clock, with definitions made for the test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Inhalte/PartikelVerwaltung.h"
#include "Kern/Quarn_Zeit.h"
#include "Kern/Zufall.h"
#include "Partikel/PartikelWelt.h"

class PartikelWeltTest : public ::testing::Test
{
public:
    // A definition with long-lived particles, changed by the function, added under the name.
    static uint32_t Definition(const std::string& name,
                               const std::function<void(Partikeleffektdefinition&)>& aendere = nullptr)
    {
        Partikeleffektdefinition d;
        d.mLebenszeit = 100.0f;
        if (aendere)
            aendere(d);
        return Logik::PartikelVerwaltung::AddDefinition(name, d);
    }

protected:
    Quarn_Zeit uhr;
    Logik::PartikelWelt welt;

    PartikelWeltTest()
    {
        welt.SetUhr(&uhr);
        uhr.jetzt = TZeit::AusSekunden(100.0f);
        uhr.letzterSchritt = TZeit::AusSekunden(0.25f);
        SetzeZufallsZustand(1);
    }
    ~PartikelWeltTest() override
    {
        welt.Leere();
        Logik::PartikelVerwaltung::Leere();
    }
    // One frame as the world runs it: the particles move over the last step, then the clock goes on.
    void Frame(float sekunden = 0.25f)
    {
        uhr.letzterSchritt = TZeit::AusSekunden(sekunden);
        welt.Bewege();
        uhr.jetzt += uhr.letzterSchritt;
    }
    static size_t Anzahl(const TSlotVektor<Logik::Partikel>& speicher)
    {
        size_t n = 0;
        for (auto it = speicher.begin(); it != speicher.end(); ++it)
            ++n;
        return n;
    }
    // A particle of the definition with the given lifetime and everything else 0.
    static Logik::Partikel Teil(uint32_t definition, float lebenszeit = 100.0f)
    {
        Logik::Partikel p;
        p.definitionId = definition;
        p.lebenszeit = TZeit::AusSekunden(lebenszeit);
        return p;
    }
};
