// Quarn_GlGeraet.cpp -- the device operations in OpenGL: objects by handle, lazy framebuffer, vertex-input and
// program binding at draw time, constant registers as two shared uniform blocks.
#include "Quarn_GlGeraet.h"

#include <algorithm>
#include <cstring>

#include "Quarn_GlFormat.h"
#include "Quarn_Konsole.h"

namespace
{
constexpr GLuint kHilfsEinheit = 31; // texture unit for uploads, outside the engine's sampler slots

void LeereFehler()
{
    while (glGetError() != GL_NO_ERROR)
    {
    }
}

GeraetErgebnis Ergebnis()
{
    GLenum e = glGetError();
    GeraetErgebnis r = GeraetErgebnis::Ok;
    while (e != GL_NO_ERROR)
    {
        if (e == GL_OUT_OF_MEMORY)
            r = GeraetErgebnis::VideoRamVoll;
        else if (r == GeraetErgebnis::Ok)
            r = GeraetErgebnis::Fehler;
        e = glGetError();
    }
    return r;
}

GLenum MischFaktor(uint32_t f)
{
    switch (GeraetMischFaktor(f))
    {
    case GeraetMischFaktor::Null: return GL_ZERO;
    case GeraetMischFaktor::Eins: return GL_ONE;
    case GeraetMischFaktor::QuellFarbe: return GL_SRC_COLOR;
    case GeraetMischFaktor::InvQuellFarbe: return GL_ONE_MINUS_SRC_COLOR;
    case GeraetMischFaktor::QuellAlpha: return GL_SRC_ALPHA;
    case GeraetMischFaktor::InvQuellAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case GeraetMischFaktor::ZielAlpha: return GL_DST_ALPHA;
    case GeraetMischFaktor::InvZielAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case GeraetMischFaktor::ZielFarbe: return GL_DST_COLOR;
    case GeraetMischFaktor::InvZielFarbe: return GL_ONE_MINUS_DST_COLOR;
    }
    return GL_ONE;
}

GLenum MischOp(uint32_t o)
{
    switch (GeraetMischOp(o))
    {
    case GeraetMischOp::Addiere: return GL_FUNC_ADD;
    case GeraetMischOp::Subtrahiere: return GL_FUNC_SUBTRACT;
    case GeraetMischOp::UmgekehrtSubtrahiere: return GL_FUNC_REVERSE_SUBTRACT;
    case GeraetMischOp::Minimum: return GL_MIN;
    case GeraetMischOp::Maximum: return GL_MAX;
    }
    return GL_FUNC_ADD;
}

GLenum Vergleich(uint32_t v)
{
    static constexpr GLenum tabelle[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL,
                                         GL_ALWAYS};
    return v >= 1 && v <= 8 ? tabelle[v - 1] : GL_LEQUAL;
}

GLenum Adresse(uint32_t a)
{
    switch (GeraetAdresse(a))
    {
    case GeraetAdresse::Klemmen: return GL_CLAMP_TO_EDGE;
    case GeraetAdresse::Rand: return GL_CLAMP_TO_BORDER;
    default: return GL_REPEAT;
    }
}

GLenum Seite(unsigned seite) { return GL_TEXTURE_CUBE_MAP_POSITIVE_X + std::min(seite, 5u); }

uint32_t Stufe(uint32_t mass, unsigned stufe) { return std::max<uint32_t>(1, mass >> stufe); }

bool Drucke(GLuint objekt, bool programm, const char* was)
{
    GLint ok = 0, laenge = 0;
    if (programm)
    {
        glGetProgramiv(objekt, GL_LINK_STATUS, &ok);
        glGetProgramiv(objekt, GL_INFO_LOG_LENGTH, &laenge);
    }
    else
    {
        glGetShaderiv(objekt, GL_COMPILE_STATUS, &ok);
        glGetShaderiv(objekt, GL_INFO_LOG_LENGTH, &laenge);
    }
    if (ok)
        return true;
    std::string text(size_t(std::max(laenge, 1)), '\0');
    if (programm)
        glGetProgramInfoLog(objekt, laenge, nullptr, text.data());
    else
        glGetShaderInfoLog(objekt, laenge, nullptr, text.data());
    gKonsole.Print("!Quarn_GlGeraet: %s gescheitert: %s", was, text.c_str());
    return false;
}
} // namespace

Quarn_GlGeraet::Quarn_GlGeraet(Fenster f, std::shared_ptr<void> h) : halter(std::move(h)), fenster(std::move(f)) {}

std::unique_ptr<Quarn_GlGeraet> Quarn_GlGeraet::Erzeuge(const GeraetModus& modus, Fenster fenster,
                                                        std::shared_ptr<void> halter)
{
    std::unique_ptr<Quarn_GlGeraet> g(new Quarn_GlGeraet(std::move(fenster), std::move(halter)));
    if (!g->Init(modus))
        return nullptr;
    return g;
}

bool Quarn_GlGeraet::Init(const GeraetModus& m)
{
    if (epoxy_gl_version() < 45 && !epoxy_has_gl_extension("GL_ARB_clip_control"))
    {
        gKonsole.Print("!Quarn_GlGeraet: OpenGL %d.%d ohne ARB_clip_control reicht nicht.", epoxy_gl_version() / 10,
                       epoxy_gl_version() % 10);
        return false;
    }
    LeereFehler();
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    GLint wert = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &wert);
    grenzen.maxTexturBreite = grenzen.maxTexturHoehe = uint32_t(wert);
    GLint puffer = 0, anhaenge = 0;
    glGetIntegerv(GL_MAX_DRAW_BUFFERS, &puffer);
    glGetIntegerv(GL_MAX_COLOR_ATTACHMENTS, &anhaenge);
    grenzen.renderzielAnzahl = uint32_t(std::clamp(std::min(puffer, anhaenge), 1, 4));
    if (epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
    {
        GLfloat a = 0;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &a);
        grenzen.maxAnisotropie = uint32_t(a);
    }

    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenFramebuffers(1, &rueckseiteFbo);
    glGenFramebuffers(1, &zielFbo);
    glGenFramebuffers(1, &fuellFbo);
    ErzeugeRueckseite(m);

    GLint ausrichtung = 256;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &ausrichtung);
    uboAusrichtung = std::max<GLintptr>(ausrichtung, 16);
    glGenBuffers(2, konstantenPuffer);
    for (int i = 0; i < 2; ++i)
    {
        glBindBuffer(GL_UNIFORM_BUFFER, konstantenPuffer[i]);
        glBufferData(GL_UNIFORM_BUFFER, kRingGroesse, nullptr, GL_STREAM_DRAW);
        konstantenGeaendert[i] = true;
    }
    glGenSamplers(GLsizei(kSamplerSlots), samplerObjekte);
    for (unsigned i = 0; i < kSamplerSlots; ++i)
    {
        SetzeSampler(i);
        glBindSampler(i, samplerObjekte[i]);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (fenster.setzeVsync)
        fenster.setzeVsync(m.vsync);
    flaechen[0] = {kRueckseite, 0};
    tiefe = {kRueckseite, 0};
    zielGeaendert = true;
    BindeZiel();
    glViewport(0, 0, GLsizei(m.breite), GLsizei(m.hoehe));
    return Ergebnis() == GeraetErgebnis::Ok;
}

void Quarn_GlGeraet::ErzeugeRueckseite(const GeraetModus& m)
{
    modus = m;
    if (farbPuffer)
        glDeleteRenderbuffers(1, &farbPuffer);
    if (tiefenPuffer)
        glDeleteRenderbuffers(1, &tiefenPuffer);
    glGenRenderbuffers(1, &farbPuffer);
    glGenRenderbuffers(1, &tiefenPuffer);
    const GLsizei b = GLsizei(std::max(m.breite, 1u)), h = GLsizei(std::max(m.hoehe, 1u));
    glBindRenderbuffer(GL_RENDERBUFFER, farbPuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, m.bit16 ? GL_RGB565 : GL_RGBA8, b, h);
    glBindRenderbuffer(GL_RENDERBUFFER, tiefenPuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, b, h);
    glBindFramebuffer(GL_FRAMEBUFFER, rueckseiteFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, farbPuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, tiefenPuffer);
    zielGeaendert = true;
}

Quarn_GlGeraet::~Quarn_GlGeraet()
{
    for (auto& [h, o] : objekte)
    {
        (void)h;
        switch (o.art)
        {
        case Art::VertexBuffer:
        case Art::IndexBuffer: glDeleteBuffers(1, &o.name); break;
        case Art::VertexShader:
        case Art::PixelShader: glDeleteShader(o.name); break;
        case Art::Textur: glDeleteTextures(1, &o.name); break;
        case Art::Deklaration: break;
        }
    }
    for (auto& [paar, p] : programme)
    {
        (void)paar;
        glDeleteProgram(p);
    }
    glDeleteSamplers(GLsizei(kSamplerSlots), samplerObjekte);
    glDeleteBuffers(2, konstantenPuffer);
    glDeleteRenderbuffers(1, &farbPuffer);
    glDeleteRenderbuffers(1, &tiefenPuffer);
    GLuint fbos[3] = {rueckseiteFbo, zielFbo, fuellFbo};
    glDeleteFramebuffers(3, fbos);
    glDeleteVertexArrays(1, &vao);
    glFinish();
}

GeraetHandle Quarn_GlGeraet::Neu(Objekt objekt)
{
    const GeraetHandle h = naechstes++;
    objekte.emplace(h, std::move(objekt));
    return h;
}

Quarn_GlGeraet::Objekt* Quarn_GlGeraet::Finde(GeraetHandle h)
{
    auto it = objekte.find(h);
    return it == objekte.end() ? nullptr : &it->second;
}

GeraetErgebnis Quarn_GlGeraet::Erstellt(GLuint name, Objekt objekt, GeraetHandle& handle,
                                        void (*loesche)(GLsizei, const GLuint*))
{
    const GeraetErgebnis e = Ergebnis();
    if (e != GeraetErgebnis::Ok)
    {
        loesche(1, &name);
        handle = 0;
        return e;
    }
    objekt.name = name;
    handle = Neu(std::move(objekt));
    return GeraetErgebnis::Ok;
}

// Frame.

GeraetErgebnis Quarn_GlGeraet::Praesentiere()
{
    if (fenster.tausche)
    {
        int b = int(modus.breite), h = int(modus.hoehe);
        if (fenster.groesse)
            fenster.groesse(b, h);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, rueckseiteFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Row 0 of the back buffer is the top of the picture; the window's row 0 is its bottom.
        glBlitFramebuffer(0, 0, GLint(modus.breite), GLint(modus.hoehe), 0, h, b, 0, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        fenster.tausche();
        glColorMask(farbmaske & 1, (farbmaske >> 1) & 1, (farbmaske >> 2) & 1, (farbmaske >> 3) & 1);
        zielGeaendert = true;
    }
    else
        glFlush();
    return Ergebnis() == GeraetErgebnis::Ok ? GeraetErgebnis::Ok : GeraetErgebnis::Fehler;
}

GeraetErgebnis Quarn_GlGeraet::Zuruecksetzen(const GeraetModus& m)
{
    ErzeugeRueckseite(m);
    if (fenster.setzeVsync)
        fenster.setzeVsync(m.vsync);
    // The state a reset leaves: nothing bound, as the context's caches expect.
    for (unsigned i = 0; i < kSamplerSlots; ++i)
        SetTextur(i, 0);
    for (GeraetFlaeche& f : flaechen)
        f = {};
    tiefe = {};
    zielGeaendert = true;
    deklaration = vertexShader = pixelShader = 0;
    for (Stream& s : streams)
        s = Stream();
    eingabenGeaendert = true;
    return Ergebnis() == GeraetErgebnis::Ok ? GeraetErgebnis::Ok : GeraetErgebnis::Fehler;
}

// Buffers and declarations.

GeraetErgebnis Quarn_GlGeraet::ErzeugeVertexBuffer(uint32_t groesse, bool dynamisch, GeraetHandle& handle)
{
    LeereFehler();
    GLuint name = 0;
    glGenBuffers(1, &name);
    glBindBuffer(GL_ARRAY_BUFFER, name);
    glBufferData(GL_ARRAY_BUFFER, groesse, nullptr, dynamisch ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    eingabenGeaendert = true;
    Objekt o(Art::VertexBuffer);
    o.groesse = groesse;
    o.dynamisch = dynamisch;
    return Erstellt(name, std::move(o), handle, glDeleteBuffers);
}

GeraetErgebnis Quarn_GlGeraet::ErzeugeIndexBuffer(uint32_t groesse, bool index32, GeraetHandle& handle)
{
    LeereFehler();
    GLuint name = 0;
    glGenBuffers(1, &name);
    // Bound as an array buffer: the element binding belongs to the vertex array and stays as SetIndizes left it.
    glBindBuffer(GL_ARRAY_BUFFER, name);
    glBufferData(GL_ARRAY_BUFFER, groesse, nullptr, GL_STATIC_DRAW);
    eingabenGeaendert = true;
    Objekt o(Art::IndexBuffer);
    o.groesse = groesse;
    o.index32 = index32;
    return Erstellt(name, std::move(o), handle, glDeleteBuffers);
}

GeraetErgebnis Quarn_GlGeraet::SchreibeBuffer(GeraetHandle buffer, const void* daten, uint32_t bytes, bool verwerfen)
{
    Objekt* o = Finde(buffer);
    if (!o || bytes > o->groesse)
        return GeraetErgebnis::Fehler;
    glBindBuffer(GL_ARRAY_BUFFER, o->name);
    eingabenGeaendert = true;
    if (verwerfen) // orphaning: the draws of earlier frames keep their storage
        glBufferData(GL_ARRAY_BUFFER, o->groesse, nullptr, o->dynamisch ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    if (bytes)
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, daten);
    return Ergebnis();
}

GeraetErgebnis Quarn_GlGeraet::ErzeugeVertexDeklaration(const GeraetVertexElement* elemente, unsigned anzahl,
                                                        GeraetHandle& handle)
{
    Objekt o(Art::Deklaration);
    o.elemente.assign(elemente, elemente + anzahl);
    handle = Neu(std::move(o));
    return GeraetErgebnis::Ok;
}

GeraetErgebnis Quarn_GlGeraet::ErzeugeShader(GLenum art, Art objektArt, const std::string& code,
                                             const std::vector<GeraetSamplerBindung>& sampler, GeraetHandle& handle)
{
    handle = 0;
    GLuint s = glCreateShader(art);
    const char* text = code.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    if (!Drucke(s, false, art == GL_VERTEX_SHADER ? "VertexShader-Übersetzung" : "PixelShader-Übersetzung"))
    {
        glDeleteShader(s);
        return GeraetErgebnis::Fehler;
    }
    Objekt o(objektArt);
    o.name = s;
    o.sampler = sampler;
    handle = Neu(std::move(o));
    return GeraetErgebnis::Ok;
}

GeraetErgebnis Quarn_GlGeraet::ErzeugeVertexShader(const std::string& code,
                                                   const std::vector<GeraetSamplerBindung>& sampler,
                                                   GeraetHandle& handle)
{
    return ErzeugeShader(GL_VERTEX_SHADER, Art::VertexShader, code, sampler, handle);
}

GeraetErgebnis Quarn_GlGeraet::ErzeugePixelShader(const std::string& code,
                                                  const std::vector<GeraetSamplerBindung>& sampler,
                                                  GeraetHandle& handle)
{
    return ErzeugeShader(GL_FRAGMENT_SHADER, Art::PixelShader, code, sampler, handle);
}

// Textures.

GeraetErgebnis Quarn_GlGeraet::ErzeugeTextur(const GeraetTexturBeschreibung& b, GeraetHandle& handle)
{
    handle = 0;
    if (b.breite == 0 || b.hoehe == 0)
        return GeraetErgebnis::Fehler;
    LeereFehler();
    const Quarn_GlFormat& f = Quarn_GlFormat::Von(b.format);
    const GLenum ziel = b.wuerfel ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    unsigned stufen = b.stufen;
    if (stufen == 0)
        for (uint32_t m = std::max(b.breite, b.hoehe); m; m >>= 1)
            ++stufen;
    GLuint name = 0;
    glGenTextures(1, &name);
    glActiveTexture(GL_TEXTURE0 + kHilfsEinheit);
    glBindTexture(ziel, name);
    glTexParameteri(ziel, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(ziel, GL_TEXTURE_MAX_LEVEL, GLint(stufen - 1));
    if (f.nurAlpha)
    {
        const GLint swizzle[4] = {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
        glTexParameteriv(ziel, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    for (unsigned seite = 0; seite < (b.wuerfel ? 6u : 1u); ++seite)
    {
        const GLenum flaeche = b.wuerfel ? Seite(seite) : GL_TEXTURE_2D;
        for (unsigned i = 0; i < stufen; ++i)
        {
            const uint32_t w = Stufe(b.breite, i), h = Stufe(b.hoehe, i);
            if (f.komprimiert)
            {
                const GLsizei bytes = GLsizei(((w + 3) / 4) * ((h + 3) / 4) * f.bytes);
                std::vector<uint8_t> null(size_t(bytes), 0);
                glCompressedTexImage2D(flaeche, GLint(i), f.intern, GLsizei(w), GLsizei(h), 0, bytes, null.data());
            }
            else
                glTexImage2D(flaeche, GLint(i), GLint(f.intern), GLsizei(w), GLsizei(h), 0, f.format, f.typ, nullptr);
        }
    }
    Objekt o(Art::Textur);
    o.textur = b;
    o.textur.stufen = stufen;
    o.ziel = ziel;
    return Erstellt(name, std::move(o), handle, glDeleteTextures);
}

GeraetErgebnis Quarn_GlGeraet::SchreibeTextur(GeraetHandle textur, unsigned seite, unsigned stufe, uint32_t w,
                                              uint32_t h, const void* pixel, uint32_t zeilenBytes, bool, bool)
{
    Objekt* o = Finde(textur);
    if (!o || o->art != Art::Textur || stufe >= o->textur.stufen || !pixel)
        return GeraetErgebnis::Fehler;
    LeereFehler();
    const Quarn_GlFormat& f = Quarn_GlFormat::Von(o->textur.format);
    const GLenum flaeche = o->textur.wuerfel ? Seite(seite) : GL_TEXTURE_2D;
    glActiveTexture(GL_TEXTURE0 + kHilfsEinheit);
    glBindTexture(o->ziel, o->name);
    w = std::min(w, Stufe(o->textur.breite, stufe));
    h = std::min(h, Stufe(o->textur.hoehe, stufe));
    if (f.komprimiert)
    {
        // Compressed uploads take tightly packed block rows.
        const uint32_t zeile = (w + 3) / 4 * f.bytes, zeilen = (h + 3) / 4;
        std::vector<uint8_t> dicht(size_t(zeile) * zeilen);
        for (uint32_t z = 0; z < zeilen; ++z)
            std::memcpy(dicht.data() + size_t(z) * zeile, static_cast<const uint8_t*>(pixel) + size_t(z) * zeilenBytes,
                        std::min(zeile, zeilenBytes));
        glCompressedTexSubImage2D(flaeche, GLint(stufe), 0, 0, GLsizei(w), GLsizei(h), f.intern,
                                  GLsizei(dicht.size()), dicht.data());
    }
    else
    {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(zeilenBytes / f.bytes));
        glTexSubImage2D(flaeche, GLint(stufe), 0, 0, GLsizei(w), GLsizei(h), f.format, f.typ, pixel);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    return Ergebnis();
}

GeraetErgebnis Quarn_GlGeraet::ErzeugeMipStufen(GeraetHandle textur)
{
    Objekt* o = Finde(textur);
    if (!o || o->art != Art::Textur)
        return GeraetErgebnis::Fehler;
    glActiveTexture(GL_TEXTURE0 + kHilfsEinheit);
    glBindTexture(o->ziel, o->name);
    glGenerateMipmap(o->ziel);
    return Ergebnis();
}

GeraetErgebnis Quarn_GlGeraet::FuelleTextur(GeraetHandle textur, uint32_t argb)
{
    Objekt* o = Finde(textur);
    if (!o || o->art != Art::Textur)
        return GeraetErgebnis::Fehler;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fuellFbo);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                           o->textur.wuerfel ? Seite(0) : GL_TEXTURE_2D, o->name, 0);
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f, float(argb & 0xFF) / 255.0f,
                 float(argb >> 24) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glColorMask(farbmaske & 1, (farbmaske >> 1) & 1, (farbmaske >> 2) & 1, (farbmaske >> 3) & 1);
    zielGeaendert = true;
    return Ergebnis();
}

void Quarn_GlGeraet::Freigeben(GeraetHandle handle)
{
    auto it = objekte.find(handle);
    if (it == objekte.end())
        return;
    Objekt& o = it->second;
    switch (o.art)
    {
    case Art::VertexBuffer:
    case Art::IndexBuffer:
        glDeleteBuffers(1, &o.name);
        eingabenGeaendert = true;
        break;
    case Art::Textur:
        for (unsigned i = 0; i < kSamplerSlots; ++i)
            if (gebundenesZiel[i] && o.ziel == gebundenesZiel[i])
            {
                GLint gebunden = 0;
                glActiveTexture(GL_TEXTURE0 + i);
                glGetIntegerv(o.ziel == GL_TEXTURE_2D ? GL_TEXTURE_BINDING_2D : GL_TEXTURE_BINDING_CUBE_MAP, &gebunden);
                if (GLuint(gebunden) == o.name)
                    gebundenesZiel[i] = 0;
            }
        for (const GeraetFlaeche& f : flaechen)
            zielGeaendert |= f.textur == handle;
        glDeleteTextures(1, &o.name);
        break;
    case Art::VertexShader:
    case Art::PixelShader:
        for (auto p = programme.begin(); p != programme.end();)
            if (p->first.first == handle || p->first.second == handle)
            {
                if (p->second == aktivesProgramm)
                    aktivesProgramm = 0;
                glDeleteProgram(p->second);
                p = programme.erase(p);
            }
            else
                ++p;
        glDeleteShader(o.name);
        break;
    case Art::Deklaration: eingabenGeaendert = true; break;
    }
    objekte.erase(it);
}

// Render targets.

void Quarn_GlGeraet::ZielGroesse(GeraetFlaeche f, uint32_t& b, uint32_t& h)
{
    b = modus.breite;
    h = modus.hoehe;
    if (f.textur != kRueckseite)
        if (Objekt* o = Finde(f.textur))
        {
            b = o->textur.breite;
            h = o->textur.hoehe;
        }
}

GeraetErgebnis Quarn_GlGeraet::SetRenderZiel(unsigned slot, GeraetFlaeche flaeche)
{
    if (slot >= 4)
        return GeraetErgebnis::Fehler;
    if (flaeche.textur && flaeche.textur != kRueckseite && !Finde(flaeche.textur))
        return GeraetErgebnis::Fehler;
    flaechen[slot] = flaeche;
    zielGeaendert = true;
    if (slot == 0)
    {
        // Changing colour surface 0 sets the viewport to the whole new target.
        uint32_t b = 0, h = 0;
        ZielGroesse(flaeche, b, h);
        glViewport(0, 0, GLsizei(b), GLsizei(h));
    }
    return GeraetErgebnis::Ok;
}

GeraetErgebnis Quarn_GlGeraet::SetTiefenFlaeche(GeraetFlaeche flaeche)
{
    tiefe = flaeche;
    zielGeaendert = true;
    return GeraetErgebnis::Ok;
}

void Quarn_GlGeraet::BindeZiel()
{
    if (!zielGeaendert)
        return;
    zielGeaendert = false;
    if (flaechen[0].textur == kRueckseite || flaechen[0].textur == 0)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, rueckseiteFbo);
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, zielFbo);
    GLenum puffer[4] = {GL_NONE, GL_NONE, GL_NONE, GL_NONE};
    for (unsigned i = 0; i < 4; ++i)
    {
        Objekt* o = flaechen[i].textur != kRueckseite ? Finde(flaechen[i].textur) : nullptr;
        if (o && o->art == Art::Textur)
        {
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i,
                                   o->textur.wuerfel ? Seite(flaechen[i].seite) : GL_TEXTURE_2D, o->name, 0);
            puffer[i] = GL_COLOR_ATTACHMENT0 + i;
        }
        else
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, 0, 0);
    }
    glDrawBuffers(4, puffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              tiefe.textur == kRueckseite ? tiefenPuffer : 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        gKonsole.Print("!Quarn_GlGeraet: Renderziel unvollständig (0x%x).", unsigned(status));
}

GeraetErgebnis Quarn_GlGeraet::SetViewport(uint32_t x, uint32_t y, uint32_t b, uint32_t h)
{
    glViewport(GLint(x), GLint(y), GLsizei(b), GLsizei(h));
    return GeraetErgebnis::Ok;
}

GeraetErgebnis Quarn_GlGeraet::Leeren(unsigned flags, uint32_t argb)
{
    BindeZiel();
    GLbitfield maske = 0;
    if (flags & 1)
    {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f,
                     float(argb & 0xFF) / 255.0f, float(argb >> 24) / 255.0f);
        maske |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & 2)
    {
        glDepthMask(GL_TRUE);
        glClearDepth(1.0);
        maske |= GL_DEPTH_BUFFER_BIT;
    }
    if (maske)
        glClear(maske);
    glColorMask(farbmaske & 1, (farbmaske >> 1) & 1, (farbmaske >> 2) & 1, (farbmaske >> 3) & 1);
    glDepthMask(tiefeSchreiben);
    return Ergebnis();
}

// States.

void Quarn_GlGeraet::SetzeMischung()
{
    const bool separat = mischung[3] != 0;
    glBlendEquationSeparate(MischOp(mischung[0]), MischOp(separat ? mischung[4] : mischung[0]));
    glBlendFuncSeparate(MischFaktor(mischung[1]), MischFaktor(mischung[2]),
                        MischFaktor(separat ? mischung[5] : mischung[1]), MischFaktor(separat ? mischung[6] : mischung[2]));
}

GeraetErgebnis Quarn_GlGeraet::SetZustand(GeraetZustand z, uint32_t wert)
{
    switch (z)
    {
    case GeraetZustand::TiefeAn: wert ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST); break;
    case GeraetZustand::TiefeSchreiben:
        tiefeSchreiben = wert != 0;
        glDepthMask(tiefeSchreiben);
        break;
    case GeraetZustand::TiefeFunktion: glDepthFunc(Vergleich(wert)); break;
    case GeraetZustand::MischenAn: wert ? glEnable(GL_BLEND) : glDisable(GL_BLEND); break;
    case GeraetZustand::MischOp: mischung[0] = wert; SetzeMischung(); break;
    case GeraetZustand::QuellFaktor: mischung[1] = wert; SetzeMischung(); break;
    case GeraetZustand::ZielFaktor: mischung[2] = wert; SetzeMischung(); break;
    case GeraetZustand::AlphaSeparat: mischung[3] = wert; SetzeMischung(); break;
    case GeraetZustand::AlphaOp: mischung[4] = wert; SetzeMischung(); break;
    case GeraetZustand::AlphaQuellFaktor: mischung[5] = wert; SetzeMischung(); break;
    case GeraetZustand::AlphaZielFaktor: mischung[6] = wert; SetzeMischung(); break;
    case GeraetZustand::Farbmaske:
        farbmaske = wert & 15;
        glColorMask(wert & 1, (wert >> 1) & 1, (wert >> 2) & 1, (wert >> 3) & 1);
        break;
    case GeraetZustand::Rueckseiten: glDisable(GL_CULL_FACE); break;
    case GeraetZustand::Anzahl: return GeraetErgebnis::Fehler;
    }
    return GeraetErgebnis::Ok;
}

void Quarn_GlGeraet::SetzeSampler(unsigned slot)
{
    const SamplerWerte& w = samplerWerte[slot];
    const GLuint s = samplerObjekte[slot];
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GLint(Adresse(w.u)));
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GLint(Adresse(w.v)));
    glSamplerParameteri(s, GL_TEXTURE_WRAP_R, GLint(Adresse(w.v)));
    const bool minLinear = GeraetFilter(w.min) != GeraetFilter::Punkt;
    GLenum min = minLinear ? GL_LINEAR : GL_NEAREST;
    if (GeraetFilter(w.mip) == GeraetFilter::Punkt)
        min = minLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    else if (GeraetFilter(w.mip) != GeraetFilter::Keiner)
        min = minLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GLint(min));
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GeraetFilter(w.mag) == GeraetFilter::Punkt ? GL_NEAREST : GL_LINEAR);
    const float rand[4] = {float((w.rand >> 16) & 0xFF) / 255.0f, float((w.rand >> 8) & 0xFF) / 255.0f,
                           float(w.rand & 0xFF) / 255.0f, float(w.rand >> 24) / 255.0f};
    glSamplerParameterfv(s, GL_TEXTURE_BORDER_COLOR, rand);
    glSamplerParameterf(s, GL_TEXTURE_MIN_LOD, float(w.maxMip));
    if (grenzen.maxAnisotropie)
    {
        const uint32_t a = GeraetFilter(w.min) == GeraetFilter::Anisotrop ? std::clamp(w.aniso, 1u, grenzen.maxAnisotropie)
                                                                         : 1u;
        glSamplerParameterf(s, GL_TEXTURE_MAX_ANISOTROPY_EXT, float(a));
    }
}

GeraetErgebnis Quarn_GlGeraet::SetSamplerZustand(unsigned slot, GeraetSamplerZustand z, uint32_t wert)
{
    if (slot >= kSamplerSlots)
        return GeraetErgebnis::Fehler;
    SamplerWerte& w = samplerWerte[slot];
    switch (z)
    {
    case GeraetSamplerZustand::AdresseU: w.u = wert; break;
    case GeraetSamplerZustand::AdresseV: w.v = wert; break;
    case GeraetSamplerZustand::MinFilter: w.min = wert; break;
    case GeraetSamplerZustand::MagFilter: w.mag = wert; break;
    case GeraetSamplerZustand::MipFilter: w.mip = wert; break;
    case GeraetSamplerZustand::Randfarbe: w.rand = wert; break;
    case GeraetSamplerZustand::MaxAnisotropie: w.aniso = wert; break;
    case GeraetSamplerZustand::MaxMipStufe: w.maxMip = wert; break;
    }
    SetzeSampler(slot);
    return GeraetErgebnis::Ok;
}

GeraetErgebnis Quarn_GlGeraet::SetTextur(unsigned slot, GeraetHandle textur)
{
    if (slot >= kSamplerSlots)
        return GeraetErgebnis::Fehler;
    Objekt* o = textur ? Finde(textur) : nullptr;
    if (textur && (!o || o->art != Art::Textur))
        return GeraetErgebnis::Fehler;
    glActiveTexture(GL_TEXTURE0 + slot);
    if (gebundenesZiel[slot] && (!o || gebundenesZiel[slot] != o->ziel))
        glBindTexture(gebundenesZiel[slot], 0);
    gebundenesZiel[slot] = o ? o->ziel : 0;
    if (o)
        glBindTexture(o->ziel, o->name);
    return GeraetErgebnis::Ok;
}

// Programs and draws.

GeraetErgebnis Quarn_GlGeraet::SetVertexDeklaration(GeraetHandle d)
{
    deklaration = d;
    eingabenGeaendert = true;
    return GeraetErgebnis::Ok;
}

GeraetErgebnis Quarn_GlGeraet::SetVertexShader(GeraetHandle s)
{
    vertexShader = s;
    return GeraetErgebnis::Ok;
}

GeraetErgebnis Quarn_GlGeraet::SetPixelShader(GeraetHandle s)
{
    pixelShader = s;
    return GeraetErgebnis::Ok;
}

GeraetErgebnis Quarn_GlGeraet::SetStreamQuelle(unsigned stream, GeraetHandle buffer, uint32_t stride)
{
    if (stream >= 4)
        return GeraetErgebnis::Fehler;
    streams[stream].buffer = buffer;
    streams[stream].stride = stride;
    eingabenGeaendert = true;
    return GeraetErgebnis::Ok;
}

GeraetErgebnis Quarn_GlGeraet::SetStreamFrequenz(unsigned stream, uint32_t frequenz)
{
    if (stream >= 4)
        return GeraetErgebnis::Fehler;
    streams[stream].frequenz = frequenz;
    eingabenGeaendert = true;
    return GeraetErgebnis::Ok;
}

GeraetErgebnis Quarn_GlGeraet::SetIndizes(GeraetHandle buffer)
{
    Objekt* o = Finde(buffer);
    if (!o || o->art != Art::IndexBuffer)
        return GeraetErgebnis::Fehler;
    indizes = buffer;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, o->name);
    return GeraetErgebnis::Ok;
}

GeraetErgebnis Quarn_GlGeraet::SetVertexKonstanten(unsigned erstes, const float* werte, unsigned anzahl)
{
    if (erstes + anzahl > 256)
        return GeraetErgebnis::Fehler;
    std::memcpy(konstanten[0][erstes], werte, size_t(anzahl) * 16);
    konstantenGeaendert[0] = true;
    return GeraetErgebnis::Ok;
}

GeraetErgebnis Quarn_GlGeraet::SetPixelKonstanten(unsigned erstes, const float* werte, unsigned anzahl)
{
    if (erstes + anzahl > 224)
        return GeraetErgebnis::Fehler;
    std::memcpy(konstanten[1][erstes], werte, size_t(anzahl) * 16);
    konstantenGeaendert[1] = true;
    return GeraetErgebnis::Ok;
}

bool Quarn_GlGeraet::BindeProgramm()
{
    Objekt* vs = Finde(vertexShader);
    Objekt* ps = Finde(pixelShader);
    if (!vs || !ps)
        return false;
    auto schluessel = std::make_pair(vertexShader, pixelShader);
    auto it = programme.find(schluessel);
    if (it == programme.end())
    {
        GLuint p = glCreateProgram();
        glAttachShader(p, vs->name);
        glAttachShader(p, ps->name);
        glLinkProgram(p);
        if (!Drucke(p, true, "Programm-Verknüpfung"))
        {
            glDeleteProgram(p);
            return false;
        }
        // The constant registers are shared by every program, as device state.
        const GLuint vsc = glGetUniformBlockIndex(p, "VSC"), psc = glGetUniformBlockIndex(p, "PSC");
        if (vsc != GL_INVALID_INDEX)
            glUniformBlockBinding(p, vsc, 0);
        if (psc != GL_INVALID_INDEX)
            glUniformBlockBinding(p, psc, 1);
        glUseProgram(p);
        for (const Objekt* s : {vs, ps})
            for (const GeraetSamplerBindung& b : s->sampler)
            {
                const GLint ort = glGetUniformLocation(p, b.name.c_str());
                if (ort >= 0)
                    glUniform1i(ort, GLint(b.slot));
            }
        it = programme.emplace(schluessel, p).first;
        aktivesProgramm = p;
    }
    if (aktivesProgramm != it->second)
    {
        glUseProgram(it->second);
        aktivesProgramm = it->second;
    }
    return true;
}

void Quarn_GlGeraet::BindeEingaben()
{
    if (!eingabenGeaendert)
        return;
    eingabenGeaendert = false;
    static GLint maxAttribute = 0;
    if (!maxAttribute)
        glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &maxAttribute);
    Objekt* d = Finde(deklaration);
    unsigned benutzt = 0;
    if (d)
        for (const GeraetVertexElement& e : d->elemente)
        {
            const GLuint ort = benutzt++;
            if (GLint(ort) >= maxAttribute)
                break;
            const Stream& s = streams[e.stream & 3];
            Objekt* b = Finde(s.buffer);
            if (!b)
            {
                glDisableVertexAttribArray(ort);
                continue;
            }
            glBindBuffer(GL_ARRAY_BUFFER, b->name);
            GLint n = 4;
            GLenum typ = GL_FLOAT;
            GLboolean normiert = GL_FALSE;
            switch (e.typ)
            {
            case GeraetElementTyp::Float1: n = 1; break;
            case GeraetElementTyp::Float2: n = 2; break;
            case GeraetElementTyp::Float3: n = 3; break;
            case GeraetElementTyp::Float4: n = 4; break;
            case GeraetElementTyp::UByte4: typ = GL_UNSIGNED_BYTE; break;
            case GeraetElementTyp::UByte4N: typ = GL_UNSIGNED_BYTE; normiert = GL_TRUE; break;
            case GeraetElementTyp::Short2N: n = 2; typ = GL_SHORT; normiert = GL_TRUE; break;
            case GeraetElementTyp::Short4N: typ = GL_SHORT; normiert = GL_TRUE; break;
            case GeraetElementTyp::Short2: n = 2; typ = GL_SHORT; break;
            case GeraetElementTyp::Short4: typ = GL_SHORT; break;
            }
            glVertexAttribPointer(ort, n, typ, normiert, GLsizei(s.stride),
                                  reinterpret_cast<const void*>(uintptr_t(e.offset)));
            glVertexAttribDivisor(ort, (s.frequenz & kInstanzDaten) ? 1 : 0);
            glEnableVertexAttribArray(ort);
        }
    for (GLint i = GLint(benutzt); i < std::min(maxAttribute, 16); ++i)
        glDisableVertexAttribArray(GLuint(i));
}

GeraetErgebnis Quarn_GlGeraet::ZeichneIndiziert(uint32_t, uint32_t dreiecke)
{
    Objekt* ib = Finde(indizes);
    if (!ib)
        return GeraetErgebnis::Fehler;
    BindeZiel();
    if (!BindeProgramm())
        return GeraetErgebnis::Fehler;
    BindeEingaben();
    for (int i = 0; i < 2; ++i)
        if (konstantenGeaendert[i])
        {
            const GLsizeiptr groesse = i ? 224 * 16 : 256 * 16;
            glBindBuffer(GL_UNIFORM_BUFFER, konstantenPuffer[i]);
            GLintptr& offset = konstantenOffset[i];
            GLbitfield zugriff = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
            if (offset + groesse > kRingGroesse)
            {
                glBufferData(GL_UNIFORM_BUFFER, kRingGroesse, nullptr, GL_STREAM_DRAW);
                offset = 0;
            }
            // Unsynchronised: draws still queued read slices written before, never this one.
            if (void* ziel = glMapBufferRange(GL_UNIFORM_BUFFER, offset, groesse, zugriff))
            {
                std::memcpy(ziel, konstanten[i], size_t(groesse));
                glUnmapBuffer(GL_UNIFORM_BUFFER);
            }
            glBindBufferRange(GL_UNIFORM_BUFFER, GLuint(i), konstantenPuffer[i], offset, groesse);
            offset += (groesse + uboAusrichtung - 1) / uboAusrichtung * uboAusrichtung;
            konstantenGeaendert[i] = false;
        }
    uint32_t instanzen = 0;
    for (const Stream& s : streams)
        if (s.frequenz & kIndexDaten)
            instanzen = std::max(instanzen, s.frequenz & ~kIndexDaten);
    const GLenum typ = ib->index32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    if (instanzen)
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(dreiecke * 3), typ, nullptr, GLsizei(instanzen));
    else
        glDrawElements(GL_TRIANGLES, GLsizei(dreiecke * 3), typ, nullptr);
    return GeraetErgebnis::Ok;
}

GeraetErgebnis Quarn_GlGeraet::LiesRueckseite(void* ziel, uint32_t zeilenBytes, uint32_t breite, uint32_t hoehe)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, rueckseiteFbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    LeereFehler();
    if (modus.bit16)
    {
        glPixelStorei(GL_PACK_ROW_LENGTH, GLint(zeilenBytes / 2));
        glReadPixels(0, 0, GLsizei(breite), GLsizei(hoehe), GL_RGB, GL_UNSIGNED_SHORT_5_6_5, ziel);
    }
    else
    {
        glPixelStorei(GL_PACK_ROW_LENGTH, GLint(zeilenBytes / 4));
        glReadPixels(0, 0, GLsizei(breite), GLsizei(hoehe), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, ziel);
        // The back buffer has no meaningful alpha (X8R8G8B8): opaque.
        for (uint32_t y = 0; y < hoehe; ++y)
            for (uint32_t x = 0; x < breite; ++x)
                static_cast<uint8_t*>(ziel)[size_t(y) * zeilenBytes + x * 4 + 3] = 0xFF;
    }
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    zielGeaendert = true;
    return Ergebnis();
}
