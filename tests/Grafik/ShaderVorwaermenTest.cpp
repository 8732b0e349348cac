// ShaderVorwaermenTest.cpp -- the compiler warmed up on its own thread while a window opens: a shader compiled
// afterwards, at once, comes out as it does without the warm-up, and a broken one still reports its error.
#include <gtest/gtest.h>

#include <cstring>

#include "ShaderUebersetzer.h"

namespace
{
const char* const kVertex = "float4x4 gMatrix;\n"
                            "float4 main(float4 p : POSITION0, float2 t : TEXCOORD0, out float2 tOut : TEXCOORD0)"
                            " : POSITION\n"
                            "{ tOut = t; return mul(p, gMatrix); }\n";
const char* const kPixel = "sampler2D Textur;\n"
                           "float4 main(float2 t : TEXCOORD0) : COLOR0 { return tex2D(Textur, t) * 0.5f; }\n";

TEST(ShaderVorwaermen, GleichesErgebnisWieOhneUndFehlerBleibenFehler)
{
    struct Fall
    {
        const char* text;
        bool pixel;
        bool gut;
    };
    const Fall faelle[] = {{kVertex, false, true},
                           {kPixel, true, true},
                           {"float4 main() : COLOR0 { return x; }", true, false}};
    int geprueft = 0;
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.text);
        const ShaderErgebnis ohne = ShaderUebersetzer::Uebersetze(f.text, std::strlen(f.text), f.pixel, false);
        ShaderUebersetzer::WaermeVor();
        // Asked for while the warm-up may still run.
        const ShaderErgebnis mit = ShaderUebersetzer::Uebersetze(f.text, std::strlen(f.text), f.pixel, false);
        EXPECT_EQ(ohne.ok, f.gut);
        EXPECT_EQ(mit.ok, f.gut);
        EXPECT_EQ(mit.code, ohne.code);
        EXPECT_EQ(mit.meldungen, ohne.meldungen);
        EXPECT_EQ(mit.sampler, ohne.sampler);
        EXPECT_EQ(mit.varyings.size(), ohne.varyings.size());
        if (f.gut)
            EXPECT_FALSE(mit.code.empty());
        else
            EXPECT_NE(mit.meldungen.find("x"), std::string::npos) << mit.meldungen;
        ++geprueft;
    }
    EXPECT_EQ(geprueft, 3);
}
}
