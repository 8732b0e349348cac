// FeindlicheRecords.h -- the mutation test of object records: every damaged copy of a good record is read or
// refused, and a refused object leaves nothing behind in its world.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Kern/Quarn_Ausnahme.h"
#include "LogMitschnitt.h"
#include "Mutationen.h"
#include "ObjektRecordHilfe.h"
#include "Objekte/BasisObjekt.h"
#include "Welt/Welt.h"

namespace recordtest
{
// Objects are read while the world is loading, as the level reader does: scripts are collected, not compiled.
struct LadeWelt : Logik::Welt
{
    LadeWelt() { laedt = true; }
};

// The good record names a neighbour with id 0 as parent and the given proper name. Each damaged copy is read
// into a fresh object of erzeuge(welt); a refusal is a Quarn_Ausnahme logged as an internal error, and after the
// caller deleted the object the world holds no trace of it: no object, no name, no player slot, no link.
template <class Erzeuge>
void PruefeFeindlicheObjekte(const Bytes& gut, bool mitZustand, const std::string& eigenname, Erzeuge erzeuge)
{
    LogMitschnitt log;
    LadeWelt welt;
    auto* nachbar = new Logik::BasisObjekt(&welt);
    int abgelehnt = 0;
    FuehreMutationenAus(gut, {0u, 1u, 7u, 64u, 0x7FFFFFFFu, 0xFFFFFFF0u, 0xFFFFFFFFu}, [&](const Bytes& b, size_t n) {
        log.zeilen.clear();
        Logik::BasisObjekt* o = erzeuge(welt);
        TSpeicher s = Speicher(b, n);
        try
        {
            o->Lade(s, mitZustand);
        }
        catch (const Quarn_Ausnahme& a)
        {
            ++abgelehnt;
            EXPECT_TRUE(log.Enthaelt("!Ausnahme \"" + a.meldung + "\"")) << a.meldung;
        }
        ASSERT_LE(s.GetPosition(), s.GetGroesse());
        delete o;
        nachbar->SetVater(nullptr);
        ASSERT_TRUE(nachbar->GetKinder().empty());
        ASSERT_EQ(welt.GetObjekt(1), nullptr);
        ASSERT_EQ(welt.FindeObjekt(eigenname), nullptr);
        for (const Logik::BasisObjekt* slot : welt.spieler)
            ASSERT_EQ(slot, nullptr);
    });
    EXPECT_GT(abgelehnt, 0);
    delete nachbar;
}
}
