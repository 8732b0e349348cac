// Renderer.cpp -- the renderer's resources, its screen-sized pictures, the environment picture and the frame's
// passes up to the ambient combine.
#include "Zeichnen/Renderer.h"

#include <cmath>
#include <cstring>

#include "Bild/Quarn_Bild.h"
#include "DatenNamen.h"
#include "Grafik/Quarn_AlphaZustand.h"
#include "Grafik/Quarn_IndexBuffer.h"
#include "Grafik/Quarn_Renderziel.h"
#include "Grafik/Quarn_Sampler.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_VertexBuffer.h"
#include "Grafik/Quarn_VertexEingabe.h"
#include "Grafik/Quarn_WuerfelTextur.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/TileVerwaltung.h"
#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Logik.h"
#include "Profil/ProfilOptionen.h"
#include "Shading/Quarn_PixelShader.h"
#include "Shading/Quarn_Programm.h"
#include "Shading/Quarn_VertexShader.h"
#include "Speicher/TSpeicher.h"
#include "Welt/Halloween.h"
#include "Welt/Welt.h"
#include "Zeichnen/BildEffektVerwaltung.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
Renderer* gRenderer = nullptr;

namespace
{
constexpr int BinaerModus = 0;
// Stored as exactly 128 in an 8-bit channel; the normal and distortion pictures are cleared to it.
constexpr float Flach = 128.0f / 255.0f;

// Takes the pointer by reference and nulls it even when there is no draw context, so no member
// keeps pointing at an object that is gone.
template <class T> void Vernichte(Quarn_ZeichenKontext* k, T*& objekt)
{
    if (k)
        k->VernichteObjekt(objekt);
    objekt = nullptr;
}

// The light quality: the option as an integer taken as unsigned, at most 2, so a negative value gives 2.
int32_t LichtQualitaet()
{
    // Converting a float outside the range of int32_t is undefined, so the range is tested first;
    // NaN fails the test as well and gives 2.
    const float wert = GetKonfigFloat(KonfigOption{"konfig.licht", 2.0f});
    if (!(wert > -2147483648.0f && wert < 2147483648.0f))
        return 2;
    // 1.7 becomes 1; -1 becomes 4294967295 as unsigned and is then cut to 2. LichtQualitaet
    // therefore answers 0 to 2, which Init uses as an array index.
    return int32_t(std::min<uint32_t>(uint32_t(int32_t(wert)), 2u));
}

Quarn_Sampler* Sampler(Quarn_ZeichenKontext& k, uint32_t filter)
{
    Quarn_SamplerBeschreibung b;
    b.filter = filter;
    b.adresse = 1 | 1 << 2 | 1 << 4;
    b.maxAnisotropie = 16;
    return k.ErzeugeSampler(b);
}

// The atlases of the game's graphics and tiles: no menu draws them, every level does.
std::array<Quarn_TexturAtlas*, 6> LevelAtlanten()
{
    GrafikVerwaltung* grafik = gGrafikVerwaltung;
    TileVerwaltung* tiles = gTileVerwaltung;
    // An entry is null when its manager or atlas does not exist; callers have to test each one.
    return {grafik ? grafik->farbAtlas.get() : nullptr,   grafik ? grafik->normalAtlas.get() : nullptr,
            grafik ? grafik->reliefAtlas.get() : nullptr, tiles ? tiles->farbAtlas.get() : nullptr,
            tiles ? tiles->normalAtlas.get() : nullptr,   tiles ? tiles->reliefAtlas.get() : nullptr};
}
}

Renderer::Renderer()
{
    // A constructor that throws gets no destructor call, so whatever Init had made by then is
    // released here before the exception goes on.
    try
    {
        Init();
    }
    catch (...)
    {
        Schluss();
        throw;
    }
}

Renderer::~Renderer()
{
    Schluss();
    // Not left to the draw context: the pictures belong to this renderer.
    GibZieleFrei();
}

// Applies changed options by tearing down and building up again in place, so pointers to the
// renderer stay good. Schluss leaves the screen-sized pictures alone, so they survive this; the
// shadow atlas does not, since its size depends on the shadow level.
void Renderer::NeuInit()
{
    if (gRenderer)
    {
        gRenderer->Schluss();
        gRenderer->Init();
    }
}

// Fails in two ways: a missing file throws, while a source that does not compile is logged and
// answered with false, all three pointers then being null. Init relies on the second to carry on
// without shadows or lights.
bool Renderer::LadeShader(const std::string& name, Quarn_VertexEingabe* eingabe, Quarn_VertexShader*& vertexShader,
                          Quarn_PixelShader*& pixelShader, Quarn_Programm*& programm,
                          const Quarn_ShaderDefines& defines)
{
    TSpeicher vs, ps;
    // Both files are read before any object is made, so a throw leaves the caller's pointers as
    // they were.
    if (!vs.LadeDatei(gDatenVerzeichnis + name + ".vs", BinaerModus))
        QUARN_WIRF(FormatiereMeldung("Datei \"%s.vs\" nicht gefunden", name.c_str()), "Logik::Renderer::LadeShader");
    if (!ps.LadeDatei(gDatenVerzeichnis + name + ".ps", BinaerModus))
        QUARN_WIRF(FormatiereMeldung("Datei \"%s.ps\" nicht gefunden", name.c_str()), "Logik::Renderer::LadeShader");
    // Both texts end in the zero bytes the buffer keeps behind a loaded file.
    Quarn_ZeichenKontext* k = GetZeichenKontext();
    bool gut = true;
    vertexShader = k->ErzeugeVertexShader();
    // A failure here does not return yet: the pixel shader is compiled too, so one start logs the
    // errors of both.
    if (!vertexShader->UebersetzeQuelltext(reinterpret_cast<const char*>(vs.GetDaten()), defines))
    {
        gKonsole.Print("!Logik::Renderer::LadeShader(): \"%s.vs\" nicht übersetzbar.", name.c_str());
        gut = false;
    }
    pixelShader = k->ErzeugePixelShader();
    if (!pixelShader->UebersetzeQuelltext(reinterpret_cast<const char*>(ps.GetDaten()), defines))
    {
        gKonsole.Print("!Logik::Renderer::LadeShader(): \"%s.ps\" nicht übersetzbar.", name.c_str());
        gut = false;
    }
    if (gut)
    {
        programm = k->ErzeugeProgramm(eingabe, vertexShader, pixelShader);
        return true;
    }
    Vernichte(k, vertexShader);
    Vernichte(k, pixelShader);
    programm = nullptr;
    return false;
}

// The order matters: the shadow level must be final before the light shader is compiled and the
// atlas is sized, since both depend on it. Without a draw context nothing is made. The shadow
// atlas itself is left to ErstelleSchattenatlas.
void Renderer::Init()
{
    Quarn_ZeichenKontext* k = GetZeichenKontext();
    if (!k)
        return;
    // Levels above 3 would name shader variants that do not exist.
    schattenStufe = int32_t(std::min(GetKonfigSchatten(), 3u));
    // The channels follow SchattenVertex field by field: offsets 0, 12, 24, 40, 52 and 68, the
    // last one ending at 84 bytes. A change to the struct has to be repeated here.
    schattenEingabe = k->ErzeugeVertexEingabe();
    schattenEingabe->AddKanal(0, VDT_FLOAT3, 0, false);
    schattenEingabe->AddKanal(0, VDT_FLOAT3, 12, false);
    schattenEingabe->AddKanal(0, VDT_FLOAT4, 24, false);
    schattenEingabe->AddKanal(0, VDT_FLOAT3, 40, false);
    schattenEingabe->AddKanal(0, VDT_FLOAT4, 52, false);
    schattenEingabe->AddKanal(0, VDT_FLOAT4, 68, false);
    schattenEingabe->Beenden();
    if (schattenStufe != 0)
    {
        const char stufe[2] = {char('0' + schattenStufe), 0};
        const Quarn_ShaderDefines schattenDefines{{"SCHATTENSTUFE", stufe}};
        // Both programs are loaded before either result is tested, so that the log names every
        // shader that failed.
        const bool init =
            LadeShader("SchattenInit", schattenEingabe, schattenInitVS, schattenInitPS, schattenInit, schattenDefines);
        const bool weiter = LadeShader("SchattenWeiter", schattenEingabe, schattenWeiterVS, schattenWeiterPS,
                                       schattenWeiter, schattenDefines);
        // Without both shadow passes the lights still shine, as they do with shadows turned off.
        if (!init || !weiter)
        {
            gKonsole.Print("!Logik::Renderer::Init(): Lichter werden ohne Schatten gezeichnet.");
            GibSchattenShaderFrei(k);
            schattenStufe = 0;
        }
    }
    // Made again rather than reused, because the level may just have dropped to 0 and the light
    // shader must be compiled for the level that is really in force.
    const char stufe[2] = {char('0' + schattenStufe), 0};
    const Quarn_ShaderDefines defines{{"SCHATTENSTUFE", stufe}};
    // Level 3 gets the finer factor and the larger map. On a screen 2560 wide its 2048 doubles to
    // 4096, which makes the atlas below 8192 by 4096.
    schattenFaktor = schattenStufe == 3 ? 2 : 4;
    schattenKarte = schattenStufe == 3 ? 2048 : 1024;
    if (gScreen.modus.breite > 1920)
        schattenKarte *= 2;

    lichtEingabe = k->ErzeugeVertexEingabe();
    // Six groups of three floats at 0 to 60, then two pairs at 72 and 80: the 88 bytes of
    // LichtVertex.
    for (unsigned i = 0; i < 6; ++i)
        lichtEingabe->AddKanal(0, VDT_FLOAT3, 12 * i, false);
    lichtEingabe->AddKanal(0, VDT_FLOAT2, 72, false);
    lichtEingabe->AddKanal(0, VDT_FLOAT2, 80, false);
    lichtEingabe->Beenden();
    // Without it the picture has its ambient light alone.
    if (!LadeShader("Licht", lichtEingabe, lichtVS, lichtPS, lichtProgramm, defines))
        gKonsole.Print("!Logik::Renderer::Init(): Lichter werden nicht gezeichnet.");

    // Four corners per quad; the index buffer below is built for the same number of quads.
    lichtVertices =
        k->ErzeugeVertexBuffer(QuadKapazitaet * 4 * sizeof(LichtVertex),
                               Quarn_BasisObjekt::FLAG_DYNAMISCH | Quarn_BasisObjekt::FLAG_FLUECHTIG, nullptr, 0, 0);
    std::vector<uint16_t> indizes(QuadKapazitaet * 6);
    // Indices are 16 bits wide, so QuadKapazitaet may be at most 16384: the last quad then starts
    // at corner 65532 and ends at 65535.
    for (uint16_t q = 0; q < QuadKapazitaet; ++q)
    {
        const uint16_t e = uint16_t(4 * q);
        // Two triangles that share the edge from e+1 to e+2 and run along it in opposite
        // directions, which gives both the same winding. Quad 2 becomes 8, 9, 10 and 9, 11, 10.
        const uint16_t quad[6] =
            {e, uint16_t(e + 1), uint16_t(e + 2), uint16_t(e + 1), uint16_t(e + 3), uint16_t(e + 2)};
        std::memcpy(&indizes[6 * q], quad, sizeof quad);
    }
    lichtIndizes = k->ErzeugeIndexBuffer(indizes.data(), unsigned(indizes.size() * 2), 0);

    Quarn_AlphaZustandBeschreibung b;
    b.SetzeMischung(0, 1);
    additiv = k->ErzeugeAlphaZustand(b);
    // The same description is used again, so the two states differ in their blend operation alone.
    b.SetzeMischung(4, 1);
    maximum = k->ErzeugeAlphaZustand(b);
    linearSampler = Sampler(*k, 1 | 1 << 2);
    punktSampler = Sampler(*k, 0);

    atlasBreite = 2 * schattenKarte;
    atlasHoehe = schattenKarte;
    if (schattenStufe != 0)
        packer.Init(uint32_t(atlasBreite), uint32_t(atlasHoehe), 100);

    // Picks one of the three lighting effects. Only the index is kept: the effect belongs to the
    // manager, and without a manager the index is -1, which draws nothing.
    lichtQualitaet = LichtQualitaet();
    static const char* const dateien[3] = {"Beleuchtung_Minimal.effekt", "Beleuchtung.effekt",
                                           "Beleuchtung_Indirekt.effekt"};
    lichtEffekt =
        gBildEffektVerwaltung ? gBildEffektVerwaltung->GetEffektIndex(gDatenVerzeichnis + dateien[lichtQualitaet]) : -1;
}

// Makes ahead of time what the level's first frames would otherwise make while drawing: screen
// pictures, shadow atlas, the effects' temporary pictures and the atlas textures.
// GibLevelZustandFrei is its counterpart.
void Renderer::BereiteLevel(const std::vector<std::string>& effekte)
{
    Quarn_ZeichenKontext* k = GetZeichenKontext();
    if (!k)
        return;
    int32_t breite, hoehe;
    ZielGroesse(nullptr, breite, hoehe);
    if (breite > 0 && hoehe > 0)
        ErstelleZiele(breite, hoehe);
    ErstelleSchattenatlas();
    // Asking for the index also loads an effect not used before, so its file is read here and not
    // in the middle of play.
    if (BildEffektVerwaltung* v = gBildEffektVerwaltung)
    {
        v->BereiteZiele(lichtEffekt, breite, hoehe);
        for (const std::string& effekt : effekte)
            v->BereiteZiele(v->GetEffektIndex(gDatenVerzeichnis + effekt), breite, hoehe);
    }
    // Uploaded now, not by the draws of the level's first frame, so that they are counted with what every level
    // shares.
    for (Quarn_TexturAtlas* a : LevelAtlanten())
        if (a && a->BrauchtNeueTextur())
            a->ErzeugeTextur();
}

// Releases what one level needed but keeps what Init made, so the renderer stays usable. The next
// Zeichne makes the screen pictures and the environment picture again by itself.
void Renderer::GibLevelZustandFrei()
{
    VergissLevel();
    GibZieleFrei();
    GibSchattenatlasFrei();
    if (BildEffektVerwaltung* v = gBildEffektVerwaltung)
        v->GibZieleFrei();
    for (Quarn_TexturAtlas* a : LevelAtlanten())
        if (a)
            a->GibTexturFrei();
}

// Adds up the render targets, the effects' temporary pictures and the level atlases. The
// environment picture and the light lists are not in the sum. A new kind of picture made per level
// belongs both here and in GibLevelZustandFrei.
uint64_t Renderer::LevelZustandGroesse() const
{
    uint64_t summe = 0;
    // Skips pictures that do not exist at the moment, such as the shadow atlas with shadows off.
    const auto zaehle = [&summe](const Quarn_Textur* t) {
        if (t)
            summe += t->GetGroesse();
    };
    for (const Paar& p : bilder)
        zaehle(p.textur);
    zaehle(halbesLicht.textur);
    for (const Paar& p : schattenAtlas)
        zaehle(p.textur);
    if (const BildEffektVerwaltung* v = gBildEffektVerwaltung)
        summe += v->ZieleGroesse();
    for (const Quarn_TexturAtlas* a : LevelAtlanten())
        if (a)
            zaehle(a->textur);
    return summe;
}

// Drops the environment picture and the light lists. The vectors are swapped with empty ones
// because clear() would keep their memory.
void Renderer::VergissLevel()
{
    Vernichte(GetZeichenKontext(), umgebung);
    umgebungsName.clear();
    // Their capacity follows the most lights a level ever had in view.
    std::vector<LichtEintrag>().swap(lichter);
    std::vector<LichtVertex>().swap(lichtVertexDaten);
    std::vector<SchattenVertex>().swap(schattenVertexDaten);
}

void Renderer::ErstelleSchattenatlas()
{
    // Can be called repeatedly: an atlas that exists is kept. Its size is read from the members
    // Init set, which is why Schluss has to release it before they change.
    if (schattenStufe == 0 || schattenAtlas[0].ziel || !GetZeichenKontext())
        return;
    for (Paar& p : schattenAtlas)
        p = ErzeugeZielTextur(atlasBreite, atlasHoehe, PXFMT_G16R16F);
    // What a new texture holds is undefined.
    schattenBeschrieben.fill({0, 0, atlasBreite, atlasHoehe});
}

void Renderer::GibSchattenatlasFrei()
{
    for (Paar& p : schattenAtlas)
        VernichteZielTextur(p);
}

// Grows to the smallest rectangle around both: {10, 10, 20, 20} with {15, 5, 30, 12} gives {10, 5,
// 30, 20}. Empty ones are handled first, since their corners would otherwise pull the result
// towards a place nothing was drawn in.
void Renderer::Rechteck::Nimm(const Rechteck& r)
{
    if (r.Leer())
        return;
    if (Leer())
    {
        *this = r;
        return;
    }
    x0 = std::min(x0, r.x0), y0 = std::min(y0, r.y0), x1 = std::max(x1, r.x1), y1 = std::max(y1, r.y1);
}

// Makes one atlas picture empty for new shadows and leaves it set as the render target.
void Renderer::LeereSchattenziel(size_t i)
{
    Quarn_ZeichenKontext* k = GetZeichenKontext();
    k->SetRenderZiel(schattenAtlas[i].ziel);
    k->SetRenderBereich(0, 0, unsigned(-1), unsigned(-1));
    const TAlphaFarbe leer(0, 0, 0, 1);
    Rechteck& r = schattenBeschrieben[i];
    // In the sparing mode only the rectangle noted as written is cleared, and nothing if there is
    // none. That holds as long as whatever draws into the atlas notes its rectangle; a new atlas
    // is noted as wholly written, so its first clear covers everything.
    if (!k->Sparsam())
        k->Leeren(1, leer);
    else if (!r.Leer())
        k->LeereRechteck(unsigned(r.x0), unsigned(r.y0), unsigned(r.x1 - r.x0), unsigned(r.y1 - r.y0), leer);
    // From here on the picture counts as empty.
    r = {};
}

// Also called by Init when just one of the two programs could be loaded. Each program goes before
// the shaders it was made from.
void Renderer::GibSchattenShaderFrei(Quarn_ZeichenKontext* k)
{
    Vernichte(k, schattenInit);
    Vernichte(k, schattenInitPS);
    Vernichte(k, schattenInitVS);
    Vernichte(k, schattenWeiter);
    Vernichte(k, schattenWeiterPS);
    Vernichte(k, schattenWeiterVS);
}

// Undoes Init and also drops the environment picture and the shadow atlas. It runs from the
// destructor, from NeuInit and after a failed Init, so it has to cope with a renderer only partly
// built. The screen-sized pictures are left to GibZieleFrei.
void Renderer::Schluss()
{
    Quarn_ZeichenKontext* k = GetZeichenKontext();
    Vernichte(k, umgebung);
    umgebungsName.clear();
    GibSchattenatlasFrei();
    GibSchattenShaderFrei(k);
    Vernichte(k, schattenEingabe);
    Vernichte(k, linearSampler);
    Vernichte(k, punktSampler);
    Vernichte(k, lichtProgramm);
    Vernichte(k, lichtPS);
    Vernichte(k, lichtVS);
    Vernichte(k, lichtEingabe);
    Vernichte(k, lichtVertices);
    Vernichte(k, lichtIndizes);
    Vernichte(k, additiv);
    Vernichte(k, maximum);
    // Init sets the packer up again only when shadows are on.
    packer.Leere();
}

void Renderer::ErstelleZiele(int32_t breite, int32_t hoehe)
{
    // The colour picture stands for all of them, as they are made and released together.
    const Quarn_Textur* farbe = bilder[FARBBILD].textur;
    if (farbe && int32_t(farbe->breite) == breite && int32_t(farbe->hoehe) == hoehe)
        return;
    GibZieleFrei();
    // In the index order of bilder, so a picture added there needs its format at the same place.
    // The half-sized light picture takes the format of LICHTBILD.
    static const Quarn_Pixelformat formate[BILDANZAHL] = {PXFMT_A8R8G8B8, PXFMT_A8R8G8B8, PXFMT_A16B16G16R16F,
                                                          PXFMT_A8R8G8B8, PXFMT_A8R8G8B8, PXFMT_A8R8G8B8};
    for (int i = 0; i < BILDANZAHL; ++i)
        bilder[size_t(i)] = ErzeugeZielTextur(breite, hoehe, formate[i]);
    // Rounded up, so an odd size loses no column or row: 1365 becomes 683, and 1 stays 1.
    halbesLicht = ErzeugeZielTextur((breite + 1) / 2, (hoehe + 1) / 2, formate[LICHTBILD]);
}

void Renderer::GibZieleFrei()
{
    for (Paar& p : bilder)
        VernichteZielTextur(p);
    VernichteZielTextur(halbesLicht);
    // Must not stay set once the half-sized picture is gone.
    lichtHalb = false;
}

// Null stands for the caller's output. For a view of 800 by 600 at (100, 50), one of the
// renderer's own pictures is drawn at (0, 0) and the output at (100, 50), both 800 by 600. It
// reads sicht, so Zeichne must have set that first.
void Renderer::SetzeZiel(Quarn_Renderziel* ziel)
{
    Quarn_ZeichenKontext* k = GetZeichenKontext();
    if (ziel)
    {
        k->SetRenderZiel(ziel);
        k->SetRenderBereich(0, 0, unsigned(sicht.breite), unsigned(sicht.hoehe));
        return;
    }
    k->SetRenderZiel(sicht.ziel);
    k->SetRenderBereich(unsigned(sicht.x), unsigned(sicht.y), unsigned(sicht.breite), unsigned(sicht.hoehe));
}

void Renderer::LadeUmgebung()
{
    Quarn_ZeichenKontext* k = GetZeichenKontext();
    Vernichte(k, umgebung);
    // Noted before loading, whether or not that succeeds. A name that cannot be read ends in the
    // black picture below and is not tried again in every frame.
    umgebungsName = welt->umgebungsbild;
    Quarn_Bild bild;
    // The level file names it: it passes the door of names like every file a level names.
    const std::optional<std::string> datei = DatenNamen::Pruefe(DatenOrdner::Daten, umgebungsName, welt);
    if (datei && bild.LadeBildAusDatei(gDatenVerzeichnis + *datei))
    {
        // The flag says that the mip levels come from the file; with a single level it is left
        // out.
        const unsigned mips = bild.GetMipMapAnzahl();
        const unsigned flags = unsigned(bild.format) | (mips > 1 ? Quarn_BasisObjekt::FLAG_MANUELLE_MIPMAPS : 0u);
        if (bild.IstCubeMap())
            umgebung =
                k->ErzeugeWuerfelTextur(bild.breite, mips, flags, Quarn_WuerfelTexturVorgabedaten::AusBildern(bild));
        else
            umgebung =
                k->ErzeugeTextur(bild.breite, bild.hoehe, mips, flags, Quarn_TexturVorgabedaten::AusBild(bild, 0));
        return;
    }
    // No picture, or one that cannot be read: opaque black.
    Quarn_Bild schwarz(8, 8, PXFMT_A8R8G8B8, 1);
    // Rows are reached through the pitch, as a row may take more than its 32 bytes of pixels. In
    // A8R8G8B8 the top byte is alpha, so the value is black and opaque.
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            reinterpret_cast<uint32_t*>(schwarz.pixel + size_t(y) * schwarz.pitch)[x] = 0xFF000000u;
    umgebung = k->ErzeugeTextur(8, 8, 1, PXFMT_A8R8G8B8, Quarn_TexturVorgabedaten::AusBild(schwarz, 0));
}

// One frame: the world is drawn once each for colour, normals and relief, then come the lights and
// the ambient combine, which reads those pictures, and then the overlay on top. With a picture
// effect, all that goes into EFFEKTQUELLE and the effect writes the output. World, camera, zoom
// and view are put into members for the methods called on the way.
void Renderer::Zeichne(Welt* neueWelt, const TVektor& neueKamera, float neuerZoom, const std::string& effekt,
                       const BildEffektParameter& parameter, const Sichtfenster& neueSicht)
{
    Quarn_ZeichenKontext* k = GetZeichenKontext();
    if (!k || !neueWelt)
        return;
    Sichtfenster s = neueSicht;
    int32_t zielBreite, zielHoehe;
    ZielGroesse(s.ziel, zielBreite, zielHoehe);
    // A size of 0 means the rest of the target: with x 100 on a target 1920 wide, 1820.
    if (s.breite == 0)
        s.breite = zielBreite - s.x;
    if (s.hoehe == 0)
        s.hoehe = zielHoehe - s.y;
    // Nothing of the renderer's state has changed yet when an empty view ends the frame here.
    if (s.breite <= 0 || s.hoehe <= 0)
        return;
    welt = neueWelt;
    kamera = neueKamera;
    zoom = neuerZoom;
    sicht = s;
    weltZeichenFlags = weltMaske;

    // Has to come before the passes, which draw into these pictures. A view of another size than
    // the last makes all of them anew.
    ErstelleZiele(sicht.breite, sicht.hoehe);
    if (!umgebung || umgebungsName != welt->umgebungsbild)
        LadeUmgebung();

    bildEffekt = effekt.empty() || !gBildEffektVerwaltung
                     ? -1
                     : gBildEffektVerwaltung->GetEffektIndex(gDatenVerzeichnis + effekt);
    // An effect that does not load counts as none. The frame then goes straight to the output
    // instead of into a picture that nothing would carry on. When true, the effect manager is
    // known to exist, which the effect step below relies on.
    mitBildEffekt = bildEffekt != -1;

    GrafikVerwaltung* grafik = gGrafikVerwaltung;
    {
        // Each pass sits in its own block, so its ZeichenDurchgang is destroyed before the next
        // target is set.
        k->Abschnitt("Farbe");
        SetzeZiel(bilder[FARBBILD].ziel);
        ZeichenDurchgang d(zoom, ZeichenDurchgang::FARBE, kamera);
        // Alpha starts at 0, unlike in the other passes, so pixels that nothing covers can be told
        // from drawn ones.
        k->Leeren(1, TAlphaFarbe(0, 0, 0, 0));
        if (grafik && grafik->farbAtlas)
            grafik->farbAtlas->liste.zentriert = true;
        welt->Zeichne(d, weltZeichenFlags);
    }
    {
        k->Abschnitt("Normalen");
        SetzeZiel(bilder[NORMALBILD].ziel);
        ZeichenDurchgang d(zoom, ZeichenDurchgang::NORMALE, kamera);
        // Pixels without anything drawn hold a normal that points straight out of the picture.
        k->Leeren(1, TAlphaFarbe(Flach, Flach, 1, 1));
        if (grafik && grafik->normalAtlas)
            grafik->normalAtlas->liste.zentriert = true;
        welt->Zeichne(d, weltZeichenFlags);
    }
    {
        k->Abschnitt("Relief");
        SetzeZiel(bilder[RELIEFBILD].ziel);
        k->Leeren(1, TAlphaFarbe(0, 0, 0, 1));
        ZeichenDurchgang d(zoom, ZeichenDurchgang::RELIEF, kamera);
        d.schattenFaktor = 0.5f;
        welt->Zeichne(d, weltZeichenFlags);
    }
    // Must stay ahead of the combine, which reads the light picture.
    ZeichneLichter();
    KombiniereUmlicht();
    {
        k->Abschnitt("Ueberlage");
        // The same target the combine has just drawn into, and not cleared here, because that
        // would wipe out the lit picture.
        SetzeZiel(mitBildEffekt ? bilder[EFFEKTQUELLE].ziel : nullptr);
        ZeichenDurchgang d(zoom, ZeichenDurchgang::UEBERLAGE, kamera);
        welt->Zeichne(d, weltZeichenFlags);
    }
    if (mitBildEffekt)
    {
        k->Abschnitt("Verzerrung");
        SetzeZiel(bilder[VERZERRUNGSBILD].ziel);
        ZeichenDurchgang d(zoom, ZeichenDurchgang::EFFEKT, kamera);
        // Starts from the middle value in all three colour channels, so that what is drawn can go
        // either way from it.
        k->Leeren(1, TAlphaFarbe(Flach, Flach, Flach, 1));
        welt->Zeichne(d, weltZeichenFlags);
        // The effect takes its pictures by position, so the order of the two counts.
        gBildEffektVerwaltung->WendeAn(bildEffekt, {bilder[EFFEKTQUELLE].textur, bilder[VERZERRUNGSBILD].textur}, sicht,
                                       parameter);
    }
    // The world is borrowed for the frame only; no pointer to it is kept for when the level is
    // gone.
    welt = nullptr;
}

// Puts colour, relief, light, normals and environment together with the lighting effect. Called by
// Zeichne once those pictures are drawn, while welt and sicht are set.
void Renderer::KombiniereUmlicht()
{
    Quarn_ZeichenKontext* k = GetZeichenKontext();
    k->Abschnitt("Umlicht");
    Sichtfenster ausgabe = sicht;
    if (mitBildEffekt)
    {
        // Black where the lighting effect draws nothing; where it draws every pixel, the fill is overwritten.
        if (!k->Sparsam() || !gBildEffektVerwaltung || !gBildEffektVerwaltung->DecktAusgabe(lichtEffekt))
            k->LeereTextur(bilder[EFFEKTQUELLE].textur, TAlphaFarbe(0, 0, 0, 1));
        // The in-between picture is drawn from its own corner; the view's offset counts again when
        // the picture effect writes the output.
        ausgabe = {bilder[EFFEKTQUELLE].ziel, 0, 0, 0, 0};
    }
    const float f = HalloweenLichtFaktor();
    const TFarbe& a = welt->karte.umlicht;
    const Quarn_KonsolenVariable::VierFloats& g = globalhell.vierWert;
    // The square is taken after the console value is added: an ambient of 0.5 with factor 1 and
    // 0.1 added gives 0.6, squared 0.36. The Halloween factor scales the ambient alone. In the
    // fourth value, a console value of 0 gives 1.
    const auto quadrat = [](float v) { return v * v; };
    const BildEffektParameter parameter{{"gUmlicht",
                                         {quadrat(f * a.r + g.x), quadrat(f * a.g + g.y), quadrat(f * a.b + g.z),
                                          quadrat(g.w + 1.0f)}},
                                        {"gZeit", {welt->zeit.jetzt.Sekunden() * welt->zeitFaktor, 0.0f, 0.0f, 1.0f}}};
    // The pictures are matched to the effect's external ones by position, so this order must agree
    // with the lighting effect files.
    if (gBildEffektVerwaltung)
        gBildEffektVerwaltung->WendeAn(lichtEffekt,
                                       {bilder[FARBBILD].textur, bilder[RELIEFBILD].textur, LichtBild().textur,
                                        bilder[NORMALBILD].textur, umgebung},
                                       ausgabe, parameter);
}
}
