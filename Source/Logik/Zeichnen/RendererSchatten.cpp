// RendererSchatten.cpp -- soft shadows in four passes over the shadow atlas, and the lights added up into the
// light picture.
#include <algorithm>
#include <cmath>

#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_VertexBuffer.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Shading/Quarn_Programm.h"
#include "Zeichnen/Renderer.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
// Corner c of a rectangle: bit 0 right, bit 1 bottom; the order (x0, y0), (x1, y0), (x0, y1), (x1, y1).
float EckeX(int c, float x0, float x1) { return c & 1 ? x1 : x0; }
float EckeY(int c, float y0, float y1) { return c & 2 ? y1 : y0; }
}

// Draws the vertices as quads through lichtVertices, the one buffer that the shadow passes and
// SammleLicht both fill, so the stride follows V on each call. The vector must hold four vertices
// per quad in corner order. An empty one sets the buffers and draws nothing.
template <class V> void Renderer::ZeichneQuads(const std::vector<V>& vertices)
{
    Quarn_ZeichenKontext* k = GetZeichenKontext();
    k->SetVertexBuffer(0, lichtVertices, sizeof(V));
    k->SetIndexBuffer(lichtIndizes);
    // More quads than the buffers hold are drawn chunk by chunk.
    for (size_t erster = 0; erster < vertices.size(); erster += 4 * QuadKapazitaet)
    {
        const size_t n = std::min<size_t>(4 * QuadKapazitaet, vertices.size() - erster);
        // Each chunk overwrites the buffer from its start, so it has to be drawn before the next
        // one is written.
        lichtVertices->SchreibeInhalt(&vertices[erster], unsigned(n * sizeof(V)), 0);
        // Half the vertex count is two per quad, one for each of its triangles: 40 vertices are 10
        // quads and give 20.
        k->ZeichneIndexElemente(unsigned(n / 2));
    }
}

// Draws schattenVertexDaten as it stands into the target the caller has already set. The quelle
// atlas is read and therefore must not be the one being drawn into.
void Renderer::SchattenPass(Quarn_Programm* programm, int quelle, float strahlLaenge)
{
    Quarn_ZeichenKontext* k = GetZeichenKontext();
    k->SetProgramm(programm);
    k->SetProgrammKonstante(programm->FindeKonstante("gTestStrahlLaenge"), strahlLaenge, 0.0f, 0.0f, 1.0f);
    k->SetTextur(programm->FindeSampler("TexSchatten"), punktSampler, schattenAtlas[size_t(quelle)].textur);
    ZeichneQuads(schattenVertexDaten);
}

void Renderer::BerechneSchatten()
{
    Quarn_ZeichenKontext* k = GetZeichenKontext();
    if (!schattenAtlas[2].textur)
        return;
    k->Abschnitt("Schatten");
    if (packer.benutzt.empty())
    {
        // SammleLicht samples atlas 2 whether or not a light casts shadows, so it is emptied here;
        // otherwise the shadows of an earlier frame would remain in it.
        LeereSchattenziel(2);
        return;
    }
    const float ab = float(atlasBreite), ah = float(atlasHoehe), hp = HalbpixelVersatz();
    schattenVertexDaten.clear();
    // The rectangles the passes draw into, with a pixel more on each side.
    Rechteck beschrieben;
    for (const LichtEintrag& e : lichter)
    {
        if (!e.schatten)
            continue;
        // The extra pixel is cut off at the atlas edge: a rectangle at atlasX 0 and 128 wide goes
        // in as 0 to 129 in a wider atlas, not as -1 to 129.
        beschrieben.Nimm({std::max(int32_t(e.atlasX) - 1, 0), std::max(int32_t(e.atlasY) - 1, 0),
                          std::min(int32_t(e.atlasX + e.atlasBreite) + 1, atlasBreite),
                          std::min(int32_t(e.atlasY + e.atlasHoehe) + 1, atlasHoehe)});
        // Parallel lights (art 1) look up their occluders in group 0, all others in group 1.
        const Gruppe& g = gruppen[e.art == 1 ? 0 : 1];
        const float ax0 = float(e.atlasX), ay0 = float(e.atlasY);
        const float ax1 = ax0 + float(e.atlasBreite), ay1 = ay0 + float(e.atlasHoehe);
        for (int c = 0; c < 4; ++c)
        {
            SchattenVertex v;
            const float ax = EckeX(c, ax0, ax1), ay = EckeY(c, ay0, ay1);
            const float wx = EckeX(c, e.min.x, e.max.x), wy = EckeY(c, e.min.y, e.max.y);
            // Atlas pixels become clip coordinates from -1 to 1, with y turned round because rows
            // count downwards. In an atlas of 1024 x 1024 without a half-pixel shift, pixel (256,
            // 256) becomes (-0.5, 0.5).
            v.position[0] = 2.0f * (ax - hp) / ab - 1.0f;
            v.position[1] = 1.0f - 2.0f * (ay - hp) / ah;
            v.position[2] = 0.5f;
            v.welt[0] = wx, v.welt[1] = wy, v.welt[2] = 0.0f;
            // Scale and offset from world tiles to a fraction of the atlas: u = wx * [0] + [2].
            // With 16 pixels per tile, g.x 512, a left edge at tile 10 and an atlas 1024 wide,
            // tile 12 gives 0.1875 + 0.34375 = 0.53125, which is pixel 544. The y offset has no
            // group term, so a group counts as starting in row 0.
            v.abbildung[0] = g.pixelProTile / ab;
            v.abbildung[1] = g.pixelProTile / ah;
            v.abbildung[2] = (float(g.x) - g.linksOben.x * g.pixelProTile) / ab;
            v.abbildung[3] = -g.linksOben.y * g.pixelProTile / ah;
            const bool parallel = e.art == 1;
            // For a parallel light the position is an offset added to each corner, so the light
            // lies in the same direction from every point. Other lights have one fixed place.
            v.licht[0] = parallel ? wx + e.position.x : e.position.x;
            v.licht[1] = parallel ? wy + e.position.y : e.position.y;
            v.licht[2] = e.position.z;
            // Corner and rectangle are in atlas pixels for the first pass; they are rescaled
            // before the follow-up passes.
            v.info[0] = ax, v.info[1] = ay, v.info[2] = parallel ? 1.0f : 0.0f, v.info[3] = e.ausdehnung.x;
            v.rechteck[0] = ax0, v.rechteck[1] = ay0, v.rechteck[2] = ax1, v.rechteck[3] = ay1;
            schattenVertexDaten.push_back(v);
        }
    }

    k->SetTiefeZustand();
    k->SetAlphaZustand(k->standardAlphaZustand);
    // One occluder-map pixel per step at the start; every further pass reaches four times as far.
    const float erste = 8.0f / (ZeichenDurchgang::PixelProTile / float(schattenFaktor));
    k->SetRenderZiel(schattenAtlas[1].ziel);
    k->SetRenderBereich(0, 0, unsigned(-1), unsigned(-1));
    SchattenPass(schattenInit, 0, erste);
    schattenBeschrieben[1].Nimm(beschrieben);

    // The follow-up passes read their own results: corner and rectangle as texture coordinates.
    for (SchattenVertex& v : schattenVertexDaten)
    {
        // Done in place, so it must come after the first pass has been drawn and only once per
        // call. In an atlas 1024 wide, 256 becomes 0.25.
        v.info[0] /= ab, v.info[1] /= ah;
        v.rechteck[0] /= ab, v.rechteck[1] /= ah, v.rechteck[2] /= ab, v.rechteck[3] /= ah;
    }
    // The length grows before each use: with a schattenFaktor of 4 the first pass has 8 / (64 / 4)
    // = 0.5 and the following ones 2, 8 and 32.
    float laenge = erste;
    for (int i = 0; i < 3; ++i)
    {
        laenge *= 4.0f;
        // Atlases 1 and 2 swap roles, since a pass cannot read what it is drawing into: 1 to 2, 2
        // to 1, 1 to 2. The odd number of passes makes the result end in atlas 2, where
        // SammleLicht reads it.
        const int quelle = i == 1 ? 2 : 1, ziel = i == 1 ? 1 : 2;
        // What lies outside every rectangle reads as unshadowed: the last pass starts from a clean atlas.
        if (i == 2)
            LeereSchattenziel(size_t(ziel));
        k->SetRenderZiel(schattenAtlas[size_t(ziel)].ziel);
        k->SetRenderBereich(0, 0, unsigned(-1), unsigned(-1));
        SchattenPass(schattenWeiter, quelle, laenge);
        schattenBeschrieben[size_t(ziel)].Nimm(beschrieben);
    }
}

float Renderer::LichtAnsichten() const
{
    const float pixel = ZeichenDurchgang::PixelProTile * zoom;
    float flaeche = 0.0f;
    for (const LichtEintrag& e : lichter)
        flaeche += (e.max.x - e.min.x) * (e.max.y - e.min.y);
    // The lower bound of 1 keeps an empty view from dividing by zero.
    return flaeche * pixel * pixel / std::max(float(sicht.breite) * float(sicht.hoehe), 1.0f);
}

void Renderer::SammleLicht(const ZeichenDurchgang& d)
{
    Quarn_ZeichenKontext* k = GetZeichenKontext();
    k->Abschnitt("Licht");
    const float flaeche = LichtAnsichten();
    // The previous choice picks the threshold: the full picture gives way above HalbesLichtAb, the
    // half one stays down to HalbesLichtBis. This is settled first because the corner shift below
    // depends on it.
    lichtHalb =
        halbesLichtErlaubt && halbesLicht.ziel && (lichtHalb ? flaeche >= HalbesLichtBis : flaeche > HalbesLichtAb);
    k->SetRenderZiel(LichtBild().ziel);
    k->SetRenderBereich(0, 0, unsigned(-1), unsigned(-1));
    // Cleared before the early return, so a frame without lights does not keep the last one's, and
    // the additive blend starts from zero.
    k->Leeren(1, TAlphaFarbe(0, 0, 0, 0));
    // A light shader that did not compile was reported at the start; the picture keeps its ambient light.
    if (lichter.empty() || !lichtProgramm)
        return;
    // The full view's size serves for the half picture too, as clip coordinates do not depend on
    // the target's resolution.
    const float w = float(sicht.breite), h = float(sicht.hoehe);
    const float pixel = ZeichenDurchgang::PixelProTile * zoom;
    // Corners are placed in the view's pixels; the half picture's pixel centres lie half of its pixel off.
    const float ab = float(atlasBreite), ah = float(atlasHoehe), hp = HalbpixelVersatz() * (lichtHalb ? 2.0f : 1.0f);
    lichtVertexDaten.clear();
    for (const LichtEintrag& e : lichter)
    {
        const float ax0 = float(e.atlasX), ay0 = float(e.atlasY);
        const float ax1 = ax0 + float(e.atlasBreite), ay1 = ay0 + float(e.atlasHoehe);
        const float cosAussen = std::cos(e.kegel.z);
        // The third value is the reciprocal of the cosine range between inner and outer angle, so
        // a falloff needs only a multiplication. Angles 0.5 and 1.0 give 1 / (0.878 - 0.540),
        // about 2.96. Equal angles leave a range of 0, which the bound turns into a factor of
        // 1000.
        const float kegel[3] = {e.kegel.x, cosAussen, 1.0f / std::max(std::cos(e.kegel.y) - cosAussen, 0.001f)};
        for (int c = 0; c < 4; ++c)
        {
            LichtVertex v;
            const float wx = EckeX(c, e.min.x, e.max.x), wy = EckeY(c, e.min.y, e.max.y);
            const float px = (wx - d.linksOben.x) * pixel, py = (wy - d.linksOben.y) * pixel;
            v.position[0] = 2.0f * (px - hp) / w - 1.0f;
            v.position[1] = 1.0f - 2.0f * (py - hp) / h;
            v.position[2] = 0.5f;
            v.welt[0] = wx, v.welt[1] = wy, v.welt[2] = 0.0f;
            const bool parallel = e.art == 1;
            v.licht[0] = parallel ? wx + e.position.x : e.position.x;
            v.licht[1] = parallel ? wy + e.position.y : e.position.y;
            v.licht[2] = e.position.z;
            v.achse[0] = e.achse.x, v.achse[1] = e.achse.y, v.achse[2] = e.achse.z;
            v.farbe[0] = e.farbe.x, v.farbe[1] = e.farbe.y, v.farbe[2] = e.farbe.z;
            std::copy(kegel, kegel + 3, v.kegel);
            // Both texture coordinates count rows from the bottom: py = 0 gives 1. The half-pixel
            // shift belongs to the position alone.
            v.schirm[0] = px / w, v.schirm[1] = 1.0f - py / h;
            v.atlas[0] = EckeX(c, ax0, ax1) / ab, v.atlas[1] = 1.0f - EckeY(c, ay0, ay1) / ah;
            lichtVertexDaten.push_back(v);
        }
    }
    Quarn_Programm* p = lichtProgramm;
    k->SetProgramm(p);
    const unsigned normal = p->FindeSampler("TexNormal"), schatten = p->FindeSampler("TexSchatten");
    k->SetTextur(normal, punktSampler, bilder[NORMALBILD].textur);
    k->SetTextur(p->FindeSampler("TexRelief"), linearSampler, bilder[RELIEFBILD].textur);
    k->SetTextur(schatten, linearSampler, schattenAtlas[2].textur);
    k->SetTiefeZustand();
    // Overlapping lights add up, so their order in the list does not matter.
    k->SetAlphaZustand(additiv);
    ZeichneQuads(lichtVertexDaten);
    // The normal picture and the shadow atlas are drawn into again next frame.
    k->SetTextur(normal, nullptr, nullptr);
    k->SetTextur(schatten, nullptr, nullptr);
}

void Renderer::LeereSchattenatlas() { packer.Leere(); }

// Swapping with a temporary gives the memory back as well, which clear() would not do.
void Renderer::GibLichtListeFrei() { std::vector<LichtEintrag>().swap(lichter); }
}
