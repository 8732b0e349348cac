// ObjektDefTest.cpp -- typed look-ups with their defaults and the 'ODEF' record.
#include "GrafikTestHilfe.h"

#include "Speicher/TSegmentSchreiber.h"

using Logik::AnimSequenz;
using Logik::ObjektDef;

TEST(ObjektDef, FehlendeNamenGebenDieVorgaben)
{
    ObjektDef def;
    // One float and one string are all that exists, so "a" is missing for every getter except the
    // float one, and "b" for every one except the string one.
    def.SetFloat("a", 1.5f);
    def.SetString("b", "text");
    // Each getter looks only in its own map.
    EXPECT_EQ(def.GetFloat("b"), 0.0f);
    EXPECT_EQ(def.GetFloat("b", 4.0f), 4.0f);
    EXPECT_EQ(def.GetFloat("a", 4.0f), 1.5f);
    EXPECT_EQ(def.GetVektor("a").x, 0.0f);
    EXPECT_EQ(def.GetVektor("a", TVektor(1, 2, 3)).z, 3.0f);
    const TAlphaFarbe schwarz = def.GetFarbe("a");
    EXPECT_EQ(schwarz.r + schwarz.g + schwarz.b, 0.0f);
    EXPECT_EQ(schwarz.a, 1.0f); // opaque, not transparent black
    EXPECT_EQ(def.GetFarbe("a", TAlphaFarbe(0, 0, 0, 0)).a, 0.0f);
    EXPECT_EQ(def.GetZeit("a"), TZeit());
    EXPECT_EQ(def.GetZeit("a", TZeit(7)), TZeit(7));
    EXPECT_EQ(def.GetString("a"), "");
    // GetString returns a reference, and all misses without a given default share one empty
    // string. That string must outlive the call, which a temporary would not.
    EXPECT_EQ(&def.GetString("a"), &def.GetString("c"));
    EXPECT_EQ(def.GetString("b", "x"), "text");
    // FindeSequenz tells a missing name by null, whereas GetSequenz falls back to a default with
    // one frame, so its callers need no null check.
    EXPECT_EQ(def.FindeSequenz("a"), nullptr);
    // Without any manager the default sequence is still usable.
    const AnimSequenz* s = def.GetSequenz("a");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->frames.size(), 1u);
    EXPECT_EQ(s->frames[0].grafik, 0);
    // Setting a name again overwrites its value.
    def.SetFloat("a", 2.0f);
    EXPECT_EQ(def.GetFloat("a"), 2.0f);
}

TEST(ObjektDef, LeereDefinitionAlsBytes)
{
    ObjektDef def;
    TSpeicher s;
    def.Speichere(s, nullptr);
    TSpeicher e;
    e.SchreibeUInt(0x4F444546);
    e.SchreibeUInt(0x80000100);
    // The sum is 80. 5 * 12 covers five maps, each with a 4-byte 'MAPP' mark and an 8-byte count,
    // and the last 8 is one more count that has no mark.
    e.SchreibeUInt64(12 + 5 * 12 + 8);
    for (int i = 0; i < 5; ++i)
    {
        e.SchreibeUInt(0x4D415050);
        e.SchreibeUInt64(0);
    }
    e.SchreibeUInt64(0);
    e.SchreibeUInt(0x4F646566);
    EXPECT_EQ(BytesAus(s), BytesAus(e));
    ObjektDef gelesen;
    // Loading must replace the contents, not merge into them: this entry has to be gone afterwards
    // although the record holds no floats.
    gelesen.SetFloat("alt", 1);
    // Writing leaves the position at the end, so reading has to start over from the front.
    s.Zurueckspulen();
    gelesen.Lade(s, nullptr);
    EXPECT_TRUE(gelesen.floats.empty());
    // No rest means that the reader took exactly the bytes the writer made.
    EXPECT_EQ(s.GetRest(), 0u);
}

TEST_F(GrafikTest, DefinitionMitSequenzenUeberlebtDenDatensatz)
{
    ASSERT_EQ(LadeXml(R"(<g><sequenz name="s"><bild quelle="teile.png" x="0" y="0" br="2" ho="2"/></sequenz></g>)"),
              "");
    // This sequence is a local copy unknown to the manager, so there is no name under which it
    // could be stored. It is declared before the definition that keeps a pointer to it.
    AnimSequenz fremd = AnimSequenz::Standard();
    ObjektDef def;
    def.SetFloat("f", -2.5f);
    def.SetVektor("v", TVektor(1, 2, 3));
    def.SetFarbe("c", TAlphaFarbe(0.1f, 0.2f, 0.3f, 0.4f));
    def.SetZeit("z", TZeit(123456));
    def.SetString("t", "wert");
    def.SetSequenz("bekannt", grafik->FindeSequenz("s"));
    def.SetSequenz("standard", &grafik->GetStandardSequenz());
    def.SetSequenz("null", nullptr);
    def.SetSequenz("fremd", &fremd);
    TSpeicher s;
    def.Speichere(s);
    s.Zurueckspulen();
    ObjektDef gelesen;
    gelesen.Lade(s);
    EXPECT_EQ(gelesen.floats, def.floats);
    EXPECT_EQ(gelesen.GetVektor("v").y, 2.0f);
    EXPECT_EQ(gelesen.GetFarbe("c").a, 0.4f);
    EXPECT_EQ(gelesen.zeiten, def.zeiten);
    EXPECT_EQ(gelesen.strings, def.strings);
    // A sequence is saved by name and looked up again in the manager, so the very same pointer
    // comes back.
    EXPECT_EQ(gelesen.FindeSequenz("bekannt"), grafik->FindeSequenz("s"));
    // Nameless sequences come back as the manager's default sequence.
    for (const char* n : {"standard", "null", "fremd"})
        EXPECT_EQ(gelesen.FindeSequenz(n), &grafik->GetStandardSequenz()) << n;
    TSpeicher wieder;
    gelesen.Speichere(wieder);
    // Saving the loaded definition gives the same bytes, though null and the foreign sequence have
    // meanwhile become the default one: all three are written alike.
    EXPECT_EQ(BytesAus(wieder), BytesAus(s));
}

TEST(ObjektDef, FehlendeMarkierungWirdGemeldet)
{
    TSpeicher s;
    {
        // The writer lives in its own block so that it has finished the segment before the memory
        // is rewound.
        TSegmentSchreiber w(s, 0x4F444546, 256);
        // The last digit is 1 where 'MAPP' has 0, so the frame of the record is right and only the
        // first map's mark is wrong.
        s.SchreibeUInt(0x4D415051);
        s.SchreibeUInt64(0);
    }
    s.Zurueckspulen();
    ObjektDef def;
    EXPECT_EQ(Fehlertext([&] { def.Lade(s, nullptr); }), "Speicher - Markierung 'MAPP' erwartet.");
}
