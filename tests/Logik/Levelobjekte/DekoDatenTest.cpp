// DekoDatenTest.cpp -- the shipped decorations' damage scripts compile and answer as their kind of material: the
// crate loses what it is hit with and splinters, the barrel rings like metal and takes half.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <filesystem>

#include "Levelobjekte/DekoObjekt.h"
#include "Objekte/KreaturTestWelt.h"
#include "Skript/SkriptWeltHilfe.h"

using namespace Logik;

namespace
{
// The definition "name" of the real Grafiken.xml, with its floats and strings, copied into the test's manager.
void UebernimmDef(kreaturtest::TestGrafik& grafik, const std::string& name)
{
    TiXmlDocument doc((std::filesystem::path(TELLWICK_QUELLE) / "Daten" / "Grafiken.xml").string());
    ASSERT_TRUE(doc.LoadFile());
    for (const TiXmlElement* o = doc.RootElement()->FirstChildElement("objekt"); o; o = o->NextSiblingElement("objekt"))
    {
        if (name != o->Attribute("name"))
            continue;
        ObjektDef& def = grafik.Def(name);
        for (const TiXmlElement* e = o->FirstChildElement(); e; e = e->NextSiblingElement())
        {
            const char* typ = e->Attribute("typ");
            if (typ && std::string(typ) == "float")
                def.SetFloat(e->Value(), std::stof(e->Attribute("wert")));
            else if (typ && std::string(typ) == "string")
                def.SetString(e->Value(), e->GetText() ? e->GetText() : "");
        }
        return;
    }
    FAIL() << name << " is not defined";
}

class DekoDatenTest : public SkriptWeltTest
{
protected:
    DekoObjekt* Deko(const std::string& def)
    {
        UebernimmDef(grafik, def);
        auto* d = new DekoObjekt(welt.get());
        d->SetPosition(TVektor(5.5f, 5.5f, 0));
        d->SetObjektDef(def);
        return d;
    }
    kreaturtest::TestGrafik grafik;
};

TEST_F(DekoDatenTest, KisteSplittertUndFassKlingt)
{
    struct Fall
    {
        const char* def;
        SchadenReaktion reaktion;
        float rest; // health left of 50 after 20 points of damage
        bool brennt;
    };
    for (const Fall& f : {Fall{"deko_kiste", SchadenReaktion_Holz, 30.0f, true},
                          Fall{"deko_fass", SchadenReaktion_Metall, 40.0f, false}})
    {
        SCOPED_TRACE(f.def);
        DekoObjekt* deko = Deko(f.def);
        ASSERT_NE(deko->GetSchadenSkript(), nullptr);
        EXPECT_EQ((deko->GetFlags() & Objekt_KannBrennen) != 0, f.brennt);
        EXPECT_GT(deko->form.GetRadius(), 0.3f);
        EXPECT_EQ(deko->NimmSchaden(nullptr, TVektor(5, 5, 0), 20.0f, TVektor(1, 0, 0), Schaden_Schuss, true),
                  f.reaktion);
        EXPECT_EQ(deko->Gesundheit, f.rest);
        delete deko;
    }
    EXPECT_TRUE(log.zeilen.empty()) << log.zeilen.front();
}
}
