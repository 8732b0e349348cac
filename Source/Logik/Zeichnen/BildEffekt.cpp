// BildEffekt.cpp -- reading a ".effekt" file, building its stages' programs and drawing them.
#include "Zeichnen/BildEffekt.h"

#include <tinyxml.h>

#include "Bild/Quarn_Pixelformat.h"
#include "Grafik/Quarn_Renderziel.h"
#include "Grafik/Quarn_Sampler.h"
#include "Grafik/Quarn_TexturBasis.h"
#include "Grafik/Quarn_VertexBuffer.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Profil/ProfilOptionen.h"
#include "Shading/Quarn_PixelShader.h"
#include "Shading/Quarn_Programm.h"
#include "Shading/Quarn_VertexShader.h"
#include "Speicher/XmlHelfer.h"

namespace Logik
{
namespace
{
// Turns an effect description into shader programs and runs them one after another as full-screen
// quads. Reading fills the lists of sources, parameters and stages, and stages refer to sources by
// index; building then adds a program to each stage. Drawing binds the pictures of a stage, picks
// its target and area, sets its constants and draws. A stage can read what an earlier one drew
// into a temporary texture, so the order of stages matters. Lookups that find nothing are
// recognised by the two marker values here.
constexpr uint32_t KeineKonstante = 0xFFFFFF;
constexpr unsigned KeinSampler = 0xFFFF;

// The index of the first source of that name; -1 when none has it.
int32_t FindeQuelle(const std::vector<BildEffekt::Quelle>& quellen, const std::string& name)
{
    for (size_t i = 0; i < quellen.size(); ++i)
        if (quellen[i].name == name)
            return int32_t(i);
    return -1;
}

// Visits direct children only, so a "quelle" inside a "stufe" is not taken for a top-level source.
template <class F> void FuerKinder(const TiXmlElement* e, const char* name, F&& f)
{
    for (const TiXmlElement* k = e->FirstChildElement(name); k; k = k->NextSiblingElement(name))
        f(k);
}

// Callers count on this not returning: after an unknown name they go on to use the index, which
// would be -1.
void Wirf(const std::string& text) { QUARN_WIRF(text, "Logik::BildEffekt::Laden"); }
}

// Passes the quad through, shifted left and up by gAusgabeOffset, which ZeichneStufen fills in for
// each stage. Depth and w are not shifted.
const char* const BildEffekt::StandardVertexShader =
    "$rein float3 reinPosition;\n$rein float2 reinTexKoords;\n$raus float4 psPosition;\n$raus float2 psTexKoords;\n"
    "uniform float2 gAusgabeOffset;\n$main()\n{\n  psPosition = float4( reinPosition, 1.0f) + float4( -1.0f, 1.0f, "
    "0.0f, 0.0f) * gAusgabeOffset.xyxy; \n  psTexKoords = TEXKOORD_RT( reinTexKoords); \n}\n";

void BildEffekt::Laden(const std::filesystem::path& neuerPfad)
{
    // Must come before reading, which clears the stage list and with it the only pointers to the
    // old programs. If reading throws, the old effect is already gone and no new programs exist.
    GibFrei();
    pfad = neuerPfad;
    TiXmlDocument dokument;
    // Shader code keeps its line breaks: a comment would otherwise swallow the rest of the stage.
    if (!XmlHelfer::LadeDokumentOhneVerdichtung(dokument, pfad) || !dokument.RootElement())
        Wirf(FormatiereMeldung("Datei \"%s\" nicht ladbar.", pfad.string().c_str()));
    LiesBeschreibung(dokument.RootElement());
    ErzeugeProgramme();
}

void BildEffekt::LiesBeschreibung(const TiXmlElement* wurzel)
{
    // This drops pointers without destroying what they point to; Laden has released the programs
    // by then.
    quellen.clear();
    parameter.clear();
    stufen.clear();
    // All external pictures come before all temporary textures, whatever their order in the file.
    // Two "quelle" and one "textur" get the indices 0, 1 and 2 even if the texture is written
    // first. The caller's pictures are matched to the external sources in this order.
    FuerKinder(wurzel, "quelle", [&](const TiXmlElement* e) {
        Quelle q;
        q.name = XmlHelfer::LiesAttribut<std::string>(e, "name");
        q.konstante = XmlHelfer::LiesAttribut<std::string>(e, "konstante");
        if (e->Attribute("koords"))
            q.koords = XmlHelfer::LiesAttribut<int>(e, "koords");
        quellen.push_back(q);
    });
    FuerKinder(wurzel, "textur", [&](const TiXmlElement* e) {
        Quelle q;
        q.temporaer = 1;
        const std::string format = XmlHelfer::LiesAttribut<std::string>(e, "format");
        if (format == "argb8")
            q.format = PXFMT_A8R8G8B8;
        else if (format == "argb16")
            q.format = PXFMT_A16B16G16R16;
        else
            Wirf("Unbekanntes Texturformat \"" + format + "\".");
        q.name = XmlHelfer::LiesAttribut<std::string>(e, "name");
        q.konstante = XmlHelfer::LiesAttribut<std::string>(e, "konstante");
        q.yTeiler = XmlHelfer::LiesAttribut<int>(e, "yteiler");
        q.xTeiler = XmlHelfer::LiesAttribut<int>(e, "xteiler");
        // The output size is divided by them.
        if (q.yTeiler < 1 || q.xTeiler < 1)
            Wirf("Teiler der Textur \"" + q.name + "\" kleiner als 1.");
        quellen.push_back(q);
    });
    FuerKinder(wurzel, "param",
               [&](const TiXmlElement* e) { parameter.push_back(XmlHelfer::LiesAttribut<std::string>(e, "name")); });
    // Stages are read last because their ids are looked up in the finished source list. If two
    // sources share a name, the first one is used.
    FuerKinder(wurzel, "stufe", [&](const TiXmlElement* e) {
        Stufe s;
        FuerKinder(e, "quelle", [&](const TiXmlElement* q) {
            const std::string id = XmlHelfer::LiesAttribut<std::string>(q, "id");
            const int32_t index = FindeQuelle(quellen, id);
            if (index < 0)
                Wirf("Unbekannte Quelle \"" + id + "\".");
            s.eingaben.push_back(index);
        });
        // Without a "ziel" the index stays -1 and the stage draws into the caller's output.
        if (const TiXmlElement* ziel = e->FirstChildElement("ziel"))
        {
            const std::string id = XmlHelfer::LiesAttribut<std::string>(ziel, "id");
            s.ausgabe = FindeQuelle(quellen, id);
            if (s.ausgabe < 0)
                Wirf("Unbekanntes Renderziel \"" + id + "\".");
            // Only temporary textures have a target to draw into.
            if (!quellen[size_t(s.ausgabe)].temporaer)
                Wirf("Renderziel \"" + id + "\" ist keine Textur.");
        }
        if (const TiXmlElement* blend = e->FirstChildElement("blend"); blend && blend->Attribute("modus"))
            s.blend = XmlHelfer::LiesAttribut<int>(blend, "modus");
        const TiXmlElement* vertex = e->FirstChildElement("vertex");
        // A missing or empty "vertex" element selects the standard shader. The "pixel" element has
        // no such substitute and must be present, though it may be empty.
        s.vertexCode = vertex && vertex->GetText() ? vertex->GetText() : StandardVertexShader;
        const TiXmlElement* pixel = e->FirstChildElement("pixel");
        if (!pixel)
            Wirf("Kein PixelShader-Code gegeben");
        s.pixelCode = pixel->GetText() ? pixel->GetText() : "";
        stufen.push_back(std::move(s));
    });
}

void BildEffekt::ErzeugeProgramme()
{
    // Without a context the description stays usable but the stages keep null programs, which
    // ZeichneStufen and DecktAusgabe test for.
    Quarn_ZeichenKontext* k = GetZeichenKontext();
    if (!k)
        return;
    // The define is fixed when the shaders are compiled, so a changed option reaches an effect
    // only when its programs are built again.
    const char* stufe = GetKonfigBildeffekt() ? "1" : "0";
    const Quarn_ShaderDefines defines{{"EFFEKTSTUFE", stufe}};
    for (size_t i = 0; i < stufen.size(); ++i)
    {
        Stufe& s = stufen[i];
        s.vertexShader = k->ErzeugeVertexShader();
        s.pixelShader = k->ErzeugePixelShader();
        // Both shaders are compiled before either result is checked. If both fail, the message
        // names the vertex shader only.
        const bool vsOk = s.vertexShader->UebersetzeQuelltext(s.vertexCode.c_str(), defines);
        const bool psOk = s.pixelShader->UebersetzeQuelltext(s.pixelCode.c_str(), defines);
        if (!vsOk || !psOk)
            gKonsole.Print("!Logik::BildEffekt::Laden(): Stufe %d von \"%s\": %s nicht übersetzbar.", int(i),
                           pfad.string().c_str(), vsOk ? "PixelShader" : "VertexShader");
        // Created even after a failed compile; drawing decides by the shaders' geraetShader
        // whether the stage can run.
        s.programm = k->ErzeugeProgramm(mittel.eingabe, s.vertexShader, s.pixelShader);
    }
}

void BildEffekt::GibFrei()
{
    if (Quarn_ZeichenKontext* k = GetZeichenKontext())
        for (Stufe& s : stufen)
        {
            // The program goes before the shaders it was built from. The lists are emptied even
            // without a context, so a second call, such as the one from the destructor, finds no
            // stages.
            k->VernichteObjekt(s.programm);
            k->VernichteObjekt(s.pixelShader);
            k->VernichteObjekt(s.vertexShader);
        }
    stufen.clear();
    quellen.clear();
    parameter.clear();
}

bool BildEffekt::DecktAusgabe() const
{
    for (const Stufe& s : stufen)
        if (s.ausgabe < 0 && s.blend != 1 && s.blend != 2 && s.programm && s.vertexShader->geraetShader &&
            s.pixelShader->geraetShader)
            return true;
    return false;
}

void BildEffekt::ZeichneStufen(const std::vector<Quarn_TexturBasis*>& texturen,
                               const std::vector<Quarn_Renderziel*>& ziele, const Sichtfenster& ausgabe,
                               const BildEffektParameter& werte)
{
    Quarn_ZeichenKontext* k = GetZeichenKontext();
    if (!k)
        return;
    // A width or height of zero stands for the whole target, which is requested below with an area
    // of unsigned(-1).
    const bool mitBereich = ausgabe.breite != 0 && ausgabe.hoehe != 0;
    const bool messen = k->zeitMessung != Quarn_ZeichenKontext::Zeitmessung::AUS;
    for (size_t i = 0; i < stufen.size(); ++i)
    {
        const Stufe& s = stufen[i];
        // The mark is set before the skip below, so a stage that cannot draw still gets its own
        // entry. The stage number, counted from 1, is added only when there are several.
        if (messen)
            k->Abschnitt(pfad.filename().string() + (stufen.size() > 1 ? " " + std::to_string(i + 1) : ""));
        if (!s.programm || !s.vertexShader->geraetShader || !s.pixelShader->geraetShader)
            continue;
        Quarn_Programm* p = s.programm;
        k->SetProgramm(p);
        // 20 bytes per corner: three floats of position and two of texture coordinates.
        k->SetVertexBuffer(0, mittel.quad, 20);
        k->SetIndexBuffer(mittel.indizes);
        // This i is a source index and hides the stage index of the outer loop.
        for (int32_t i : s.eingaben)
        {
            const Quelle& q = quellen[size_t(i)];
            // A list shorter than the sources is allowed here; the missing pictures are bound as
            // null.
            Quarn_TexturBasis* t = size_t(i) < texturen.size() ? texturen[size_t(i)] : nullptr;
            const unsigned sampler = p->FindeSampler(q.name.c_str());
            if (sampler != KeinSampler)
                k->SetTextur(sampler, q.koords == 1 ? mittel.wiederholen : mittel.klemmen, t);
            const uint32_t konstante = p->FindeKonstante(q.konstante.c_str());
            int32_t w, h;
            TexturGroesse(t, w, h);
            // Gives the shader the size of one texel: a picture of 512 x 256 yields about 0.00195
            // and 0.0039. The size check keeps the division away from zero.
            if (konstante != KeineKonstante && w > 0 && h > 0)
                k->SetProgrammKonstante(konstante, 1.0f / float(w), 1.0f / float(h), 0.0f, 1.0f);
        }
        if (s.ausgabe < 0)
        {
            k->SetRenderZiel(ausgabe.ziel);
            if (mitBereich)
                k->SetRenderBereich(unsigned(ausgabe.x), unsigned(ausgabe.y), unsigned(ausgabe.breite),
                                    unsigned(ausgabe.hoehe));
            else
                k->SetRenderBereich(0, 0, unsigned(-1), unsigned(-1));
        }
        else
        {
            const Quelle& q = quellen[size_t(s.ausgabe)];
            // Read without a range or null check, so the caller must pass one entry per source,
            // with a target for each temporary texture that a stage draws into.
            k->SetRenderZiel(ziele[size_t(s.ausgabe)]);
            // The same division and the same minimum of 1 as in BildEffektVerwaltung::HoleZiele,
            // so area and texture agree: 1920 with xteiler 4 gives 480. Changing one place
            // requires changing the other.
            if (mitBereich)
                k->SetRenderBereich(0, 0, unsigned(std::max(1, ausgabe.breite / q.xTeiler)),
                                    unsigned(std::max(1, ausgabe.hoehe / q.yTeiler)));
            else
                k->SetRenderBereich(0, 0, unsigned(-1), unsigned(-1));
        }
        // Comes after the target and area are set, because it uses the context's viewport size.
        const uint32_t versatz = p->FindeKonstante("gAusgabeOffset");
        if (versatz != KeineKonstante && k->viewport.breite > 0 && k->viewport.hoehe > 0)
        {
            // One pixel in clip units moves the quad by half a pixel, where the back end needs that.
            const float f = 2.0f * HalbpixelVersatz();
            k->SetProgrammKonstante(versatz, f / float(k->viewport.breite), f / float(k->viewport.hoehe), 0.0f, 1.0f);
        }
        // Only names declared with "param" are passed on. A value the effect does not declare is
        // ignored, and a declared name without a value leaves its constant untouched.
        for (const std::string& name : parameter)
        {
            const auto it = werte.find(name);
            const uint32_t handle = it != werte.end() ? p->FindeKonstante(name.c_str()) : KeineKonstante;
            if (handle != KeineKonstante)
                k->SetProgrammKonstante(handle, it->second[0], it->second[1], it->second[2], it->second[3]);
        }
        k->SetTiefeZustand();
        k->SetAlphaZustand(s.blend == 1 ? mittel.vormultipliziert : s.blend == 2 ? mittel.additiv : mittel.ersetzen);
        // Two triangles, which use the six indices of the shared quad.
        k->ZeichneIndexElemente(2);
    }
}
}
