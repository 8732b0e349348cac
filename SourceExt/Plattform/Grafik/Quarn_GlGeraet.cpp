// Quarn_GlGeraet.cpp -- the device operations in OpenGL: objects by handle, lazy framebuffer, vertex-input and
// program binding at draw time, constant registers as two shared uniform blocks.
#include "Quarn_GlGeraet.h"

#include <algorithm>
#include <cstring>

#include "Konsole/Quarn_Konsole.h"
#include "Quarn_GlFormat.h"
#include "Quarn_GlHilfe.h"

using namespace GlHilfe;

namespace
{
// Carries out the device's operations in OpenGL. Resources live in objekte under counted handles,
// and the setters for shaders, declaration, streams and constants only record a choice.
// ZeichneIndiziert then brings the context up to date in a fixed order: target, program, vertex
// inputs, constants, draw. The picture collects in an off-screen back buffer, which Praesentiere
// copies to the window if there is one. Code that binds a framebuffer for its own use raises
// zielGeaendert afterwards. The context has to be current for every call, the destructor included.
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
    // The length is 0 when there is no log; the text then holds a single zero character and the
    // message ends after the colon.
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

// The constructor only stores its two arguments, and all GL work is in Init. If Init fails, g
// leaves scope and the destructor clears up the half-built device.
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
    // epoxy gives the version as ten times major plus minor: 45 for 4.5, 33 for 3.3. Clip control
    // is core from 4.5 on, so a 3.3 context passes only with the extension.
    if (epoxy_gl_version() < 45 && !epoxy_has_gl_extension("GL_ARB_clip_control"))
    {
        gKonsole.Print("!Quarn_GlGeraet: OpenGL %d.%d ohne ARB_clip_control reicht nicht.", epoxy_gl_version() / 10,
                       epoxy_gl_version() % 10);
        return false;
    }
    LeereFehler();
    // Row 0 becomes the top of the picture, and depth runs from 0 to 1 instead of -1 to 1.
    // Praesentiere and LiesRueckseite rely on this row order.
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    GLint wert = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &wert);
    grenzen.maxTexturBreite = grenzen.maxTexturHoehe = uint32_t(wert);
    GLint puffer = 0, anhaenge = 0;
    glGetIntegerv(GL_MAX_DRAW_BUFFERS, &puffer);
    glGetIntegerv(GL_MAX_COLOR_ATTACHMENTS, &anhaenge);
    // A driver with 8 draw buffers and 8 attachments still yields 4; the lower bound keeps one
    // target in any case.
    grenzen.renderzielAnzahl = uint32_t(std::clamp(std::min(puffer, anhaenge), 1, 4));
    // The query is valid only from 4.6 on or with one of these extensions; otherwise
    // maxAnisotropie keeps its initial value.
    if (epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
    {
        GLfloat a = 0;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &a);
        grenzen.maxAnisotropie = uint32_t(a);
    }

    // A core profile cannot draw without a vertex array. This one is bound here once, and the
    // attribute set-up and index binding kept in it carry over from draw to draw.
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenFramebuffers(1, &rueckseiteFbo);
    glGenFramebuffers(1, &zielFbo);
    glGenFramebuffers(1, &fuellFbo);
    ErzeugeRueckseite(m);

    GLint ausrichtung = 256;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &ausrichtung);
    // Offsets given to glBindBufferRange have to be multiples of this; the lower bound of 16 bytes
    // is one register.
    uboAusrichtung = std::max<GLintptr>(ausrichtung, 16);
    glGenBuffers(2, konstantenPuffer);
    for (int i = 0; i < 2; ++i)
    {
        glBindBuffer(GL_UNIFORM_BUFFER, konstantenPuffer[i]);
        glBufferData(GL_UNIFORM_BUFFER, kRingGroesse, nullptr, GL_STREAM_DRAW);
        // Makes the first draw upload and bind both blocks, even if no constant has been set.
        konstantenGeaendert[i] = true;
    }
    glGenSamplers(GLsizei(kSamplerSlots), samplerObjekte);
    for (unsigned i = 0; i < kSamplerSlots; ++i)
    {
        SetzeSampler(i);
        // A sampler object overrides the filter and wrap settings stored in a texture, so these
        // belong to the slot, whichever texture it holds.
        glBindSampler(i, samplerObjekte[i]);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    // Rows follow each other without padding. With the default of 4, a GL_R8 row of 3 bytes would
    // be taken as 4.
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

// Runs in Init and again at each reset, so older renderbuffers go first. The new pair is attached
// to the same rueckseiteFbo, which Init makes once. That framebuffer is left bound, hence the flag
// at the end.
void Quarn_GlGeraet::ErzeugeRueckseite(const GeraetModus& m)
{
    modus = m;
    if (farbPuffer)
        glDeleteRenderbuffers(1, &farbPuffer);
    if (tiefenPuffer)
        glDeleteRenderbuffers(1, &tiefenPuffer);
    glGenRenderbuffers(1, &farbPuffer);
    glGenRenderbuffers(1, &tiefenPuffer);
    // A mode of 0 x 0 gets a 1 x 1 buffer, because a framebuffer with an empty attachment is
    // incomplete.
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

// The GL calls here need the context. halter is a member and is let go only after this body, so a
// context that it keeps alive is still there.
Quarn_GlGeraet::~Quarn_GlGeraet()
{
    for (auto& [h, o] : objekte)
    {
        (void)h;
        switch (o.art)
        {
        case Art::VertexBuffer:
        case Art::IndexBuffer: glDeleteBuffers(1, &o.name); break;
        // A shader still attached to a program is only marked for deletion here; it goes with the
        // program below.
        case Art::VertexShader:
        case Art::PixelShader: glDeleteShader(o.name); break;
        case Art::Textur: glDeleteTextures(1, &o.name); break;
        // Holds an element list and no GL object.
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
    // Queries not yet read join the free ones, so a single call deletes them all.
    for (const Messung& m : messungen)
        freieAbfragen.push_back(m.abfrage);
    if (!freieAbfragen.empty())
        glDeleteQueries(GLsizei(freieAbfragen.size()), freieAbfragen.data());
    glFinish();
}

// Handles come from a counter, not from GL names, which GL may reuse. Until the counter wraps, a
// key in programme cannot come to mean a different pair of shaders.
GeraetHandle Quarn_GlGeraet::Neu(Objekt objekt)
{
    const GeraetHandle h = naechstes++;
    objekte.emplace(h, std::move(objekt));
    return h;
}

// Null for an unknown handle, which the callers test before use. The pointer leads into objekte
// and ends with its entry.
Quarn_GlGeraet::Objekt* Quarn_GlGeraet::Finde(GeraetHandle h)
{
    auto it = objekte.find(h);
    return it == objekte.end() ? nullptr : &it->second;
}

// Last step of creating a GL object. On an error the name is deleted through loesche and handle
// becomes 0, so the caller has nothing to release. Otherwise the object takes over the name and
// gets a new handle.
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
        // The window may differ in size from the back buffer, in which case the copy scales;
        // without groesse the mode's size is used.
        int b = int(modus.breite), h = int(modus.hoehe);
        if (fenster.groesse)
            fenster.groesse(b, h);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, rueckseiteFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Row 0 of the back buffer is the top of the picture; the window's row 0 is its bottom. At the same size
        // every window pixel takes one back-buffer pixel whole: filtering would only find the same value.
        const bool gleich = b == int(modus.breite) && h == int(modus.hoehe);
        // The target rectangle runs from h down to 0, which turns the picture over: at a height of
        // 600, source row 0 lands in window row 599.
        glBlitFramebuffer(0, 0, GLint(modus.breite), GLint(modus.hoehe), 0, h, b, 0, GL_COLOR_BUFFER_BIT,
                          gleich && sparsam ? GL_NEAREST : GL_LINEAR);
        fenster.tausche();
        // Bits 0 to 3 of farbmaske stand for red, green, blue and alpha: 7 writes the colours and
        // leaves alpha alone.
        glColorMask(farbmaske & 1, (farbmaske >> 1) & 1, (farbmaske >> 2) & 1, (farbmaske >> 3) & 1);
        // The window is still bound for drawing, so the next draw has to bind its own target
        // again.
        zielGeaendert = true;
    }
    else
        glFlush();
    return Ergebnis() == GeraetErgebnis::Ok ? GeraetErgebnis::Ok : GeraetErgebnis::Fehler;
}

// Changes the mode within the same context. Objects and linked programs are kept, so their handles
// stay valid. Shaders, declaration, streams and targets have to be set again; until both shaders
// are, BindeProgramm refuses to draw.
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
    // Only sets storage aside; SchreibeBuffer fills it and repeats the same usage hint when it
    // renews the storage.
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
    // Writing starts at byte 0, so the byte count alone decides: a buffer of 100 bytes takes 100
    // and refuses 101.
    if (!o || bytes > o->groesse)
        return GeraetErgebnis::Fehler;
    glBindBuffer(GL_ARRAY_BUFFER, o->name);
    eingabenGeaendert = true;
    if (verwerfen) // orphaning: the draws of earlier frames keep their storage
        glBufferData(GL_ARRAY_BUFFER, o->groesse, nullptr, o->dynamisch ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    // With verwerfen and no bytes, the buffer just gets new storage whose content is undefined.
    if (bytes)
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, daten);
    return Ergebnis();
}

GeraetErgebnis Quarn_GlGeraet::ErzeugeVertexDeklaration(const GeraetVertexElement* elemente, unsigned anzahl,
                                                        GeraetHandle& handle)
{
    Objekt o(Art::Deklaration);
    // Copied, so the caller's array is not needed after the call. The order counts, because
    // BindeEingaben derives the attribute locations from it.
    o.elemente.assign(elemente, elemente + anzahl);
    handle = Neu(std::move(o));
    return GeraetErgebnis::Ok;
}

GeraetErgebnis Quarn_GlGeraet::ErzeugeShader(GLenum art, Art objektArt, const std::string& code,
                                             const std::vector<GeraetSamplerBindung>& sampler, GeraetHandle& handle)
{
    // A failed compile thus leaves 0 behind instead of an old handle.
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
    // Kept for BindeProgramm, since a uniform has a location only once the program is linked.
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

// Programs and draws.

GeraetErgebnis Quarn_GlGeraet::SetVertexDeklaration(GeraetHandle d)
{
    deklaration = d;
    eingabenGeaendert = true;
    return GeraetErgebnis::Ok;
}

// Only remembers the choice. An unknown handle is accepted here and shows up when the next draw
// fails in BindeProgramm.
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

GeraetErgebnis Quarn_GlGeraet::SetStreamQuelle(unsigned stream, GeraetHandle buffer, uint32_t stride, uint32_t offset)
{
    if (stream >= 4)
        return GeraetErgebnis::Fehler;
    // Takes effect at the next draw. If the handle is unknown by then, the attributes that read
    // this stream are switched off.
    streams[stream].buffer = buffer;
    streams[stream].stride = stride;
    streams[stream].offset = offset;
    eingabenGeaendert = true;
    return GeraetErgebnis::Ok;
}

GeraetErgebnis Quarn_GlGeraet::SetStreamFrequenz(unsigned stream, uint32_t frequenz)
{
    if (stream >= 4)
        return GeraetErgebnis::Fehler;
    // One value carries flags and a count: kInstanzDaten advances the stream once per instance,
    // and kIndexDaten combined with 50 asks for 50 instances.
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
    // Bound at once rather than at the draw: the vertex array keeps the element binding, so no
    // flag has to be raised.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, o->name);
    return GeraetErgebnis::Ok;
}

GeraetErgebnis Quarn_GlGeraet::SetVertexKonstanten(unsigned erstes, const float* werte, unsigned anzahl)
{
    // Counted in registers of four floats, 16 bytes each: from 250 on, 6 registers fit and 7 are
    // refused.
    if (erstes + anzahl > 256)
        return GeraetErgebnis::Fehler;
    std::memcpy(konstanten[0][erstes], werte, size_t(anzahl) * 16);
    // Only the copy in memory has changed. However many calls come between two draws, the next
    // draw uploads the block once.
    konstantenGeaendert[0] = true;
    return GeraetErgebnis::Ok;
}

GeraetErgebnis Quarn_GlGeraet::SetPixelKonstanten(unsigned erstes, const float* werte, unsigned anzahl)
{
    // The pixel block has 224 registers; the upload in ZeichneIndiziert uses the same size, so the
    // two have to change together.
    if (erstes + anzahl > 224)
        return GeraetErgebnis::Fehler;
    std::memcpy(konstanten[1][erstes], werte, size_t(anzahl) * 16);
    konstantenGeaendert[1] = true;
    return GeraetErgebnis::Ok;
}

// Links a shader pair when it is first drawn with and keeps the program under both handles. A
// failed link is logged but not kept, so the next draw with that pair links again.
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
        // Binding points 0 and 1 are the index i under which ZeichneIndiziert binds each constant
        // buffer. A program that does not use a block has no index for it.
        if (vsc != GL_INVALID_INDEX)
            glUniformBlockBinding(p, vsc, 0);
        if (psc != GL_INVALID_INDEX)
            glUniformBlockBinding(p, psc, 1);
        // glUniform1i writes to the program in use, so p has to be current first. The values stay
        // with the program, which is why the sampler slots are set only after linking.
        glUseProgram(p);
        for (const Objekt* s : {vs, ps})
            for (const GeraetSamplerBindung& b : s->sampler)
            {
                const GLint ort = glGetUniformLocation(p, b.name.c_str());
                // The location is -1 for a sampler that the linked program does not use.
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
    // Lowered before the work; the setters and buffer calls raise it again for a later draw.
    eingabenGeaendert = false;
    static GLint maxAttribute = 0;
    if (!maxAttribute)
        glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &maxAttribute);
    Objekt* d = Finde(deklaration);
    unsigned benutzt = 0;
    gelesenStreams = 0;
    if (d)
        for (const GeraetVertexElement& e : d->elemente)
        {
            // An element's place in the declaration is its location, so the vertex shader has to
            // number its inputs in the same order.
            const GLuint ort = benutzt++;
            if (GLint(ort) >= maxAttribute)
                break;
            // The mask keeps the number within the four streams. The bits record which ones this
            // declaration reads: streams 0 and 1 give 3.
            gelesenStreams |= 1u << (e.stream & 3);
            const Stream& s = streams[e.stream & 3];
            Objekt* b = Finde(s.buffer);
            if (!b)
            {
                // With the array off, the shader reads the attribute's constant value instead of
                // buffer memory.
                glDisableVertexAttribArray(ort);
                continue;
            }
            // glVertexAttribPointer records the buffer bound at this moment, so the binding has to
            // come before it.
            glBindBuffer(GL_ARRAY_BUFFER, b->name);
            // Four floats unless a case changes it. Normalised types are scaled: a byte of 255
            // arrives as 1.0 for UByte4N and as 255.0 for UByte4.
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
            case GeraetElementTyp::UByte4N:
                typ = GL_UNSIGNED_BYTE;
                normiert = GL_TRUE;
                break;
            case GeraetElementTyp::Short2N:
                n = 2;
                typ = GL_SHORT;
                normiert = GL_TRUE;
                break;
            case GeraetElementTyp::Short4N:
                typ = GL_SHORT;
                normiert = GL_TRUE;
                break;
            case GeraetElementTyp::Short2:
                n = 2;
                typ = GL_SHORT;
                break;
            case GeraetElementTyp::Short4: typ = GL_SHORT; break;
            }
            glVertexAttribPointer(ort, n, typ, normiert, GLsizei(s.stride),
                                  reinterpret_cast<const void*>(uintptr_t(s.offset) + e.offset));
            glVertexAttribDivisor(ort, (s.frequenz & kInstanzDaten) ? 1 : 0);
            glEnableVertexAttribArray(ort);
        }
    // Switches off what a longer declaration left on: after 5 elements, one with 3 clears
    // locations 3 and 4.
    for (GLint i = GLint(benutzt); i < std::min(maxAttribute, 16); ++i)
        glDisableVertexAttribArray(GLuint(i));
}

GeraetErgebnis Quarn_GlGeraet::ZeichneIndiziert(uint32_t, uint32_t dreiecke)
{
    Objekt* ib = Finde(indizes);
    if (!ib)
        return GeraetErgebnis::Fehler;
    // The order matters further down: BindeEingaben fills gelesenStreams, from which the instance
    // count is worked out.
    BindeZiel();
    if (!BindeProgramm())
        return GeraetErgebnis::Fehler;
    BindeEingaben();
    for (int i = 0; i < 2; ++i)
        if (konstantenGeaendert[i])
        {
            // The whole block goes up even if one register changed: 4096 bytes for vertices, 3584
            // for pixels.
            const GLsizeiptr groesse = i ? 224 * 16 : 256 * 16;
            glBindBuffer(GL_UNIFORM_BUFFER, konstantenPuffer[i]);
            GLintptr& offset = konstantenOffset[i];
            GLbitfield zugriff = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
            if (offset + groesse > kRingGroesse)
            {
                // No room for another slice: the ring gets new storage, while queued draws keep
                // the old one. Starting again at 0 therefore overwrites nothing they still read.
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
            // Rounds up to the next allowed offset. At an alignment of 256 the pixel block gives
            // (3584 + 255) / 256 * 256 = 3584, so the slices lie end to end.
            offset += (groesse + uboAusrichtung - 1) / uboAusrichtung * uboAusrichtung;
            konstantenGeaendert[i] = false;
        }
    // A stream the program does not read may still repeat for an earlier instanced draw.
    uint32_t instanzen = 0;
    // Without its flag the value is the count. If several streams carry one, the largest wins; if
    // none does, 0 leads to the plain draw.
    for (unsigned i = 0; i < 4; ++i)
        if ((gelesenStreams & (1u << i)) && (streams[i].frequenz & kIndexDaten))
            instanzen = std::max(instanzen, streams[i].frequenz & ~kIndexDaten);
    const GLenum typ = ib->index32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    if (instanzen)
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(dreiecke * 3), typ, nullptr, GLsizei(instanzen));
    else
        glDrawElements(GL_TRIANGLES, GLsizei(dreiecke * 3), typ, nullptr);
    return GeraetErgebnis::Ok;
}

GeraetErgebnis Quarn_GlGeraet::LiesRueckseite(void* ziel, uint32_t zeilenBytes, uint32_t breite, uint32_t hoehe)
{
    // Row 0 is already the top of the picture, so the rows are copied without turning them over.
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
        // GL counts the row length in pixels: 2560 bytes at 4 bytes each are 640. This lets ziel
        // have rows wider than breite.
        glPixelStorei(GL_PACK_ROW_LENGTH, GLint(zeilenBytes / 4));
        glReadPixels(0, 0, GLsizei(breite), GLsizei(hoehe), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, ziel);
        // The back buffer has no meaningful alpha (X8R8G8B8): opaque.
        for (uint32_t y = 0; y < hoehe; ++y)
            for (uint32_t x = 0; x < breite; ++x)
                static_cast<uint8_t*>(ziel)[size_t(y) * zeilenBytes + x * 4 + 3] = 0xFF;
    }
    // The row length is context state and would otherwise distort later reads.
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    zielGeaendert = true;
    return Ergebnis();
}

// Measuring.

void Quarn_GlGeraet::MarkiereZeitabschnitt(uint32_t nummer)
{
    // Elapsed-time queries cannot overlap, so the open one ends before another begins. Number 0
    // only ends it: calls with 1, 2 and 0 leave two finished stretches.
    if (messungOffen)
        glEndQuery(GL_TIME_ELAPSED);
    messungOffen = nummer != 0;
    if (!messungOffen)
        return;
    GLuint abfrage = 0;
    if (freieAbfragen.empty())
        glGenQueries(1, &abfrage);
    else
    {
        abfrage = freieAbfragen.back();
        freieAbfragen.pop_back();
    }
    glBeginQuery(GL_TIME_ELAPSED, abfrage);
    messungen.push_back({nummer, abfrage});
}

void Quarn_GlGeraet::LiesZeitabschnitte(std::vector<GeraetZeitabschnitt>& abschnitte)
{
    abschnitte.clear();
    // The open stretch stays open and is read next time.
    const size_t fertig = messungen.size() - (messungOffen ? 1 : 0);
    // Entries are in the order they were begun, so an open one is last: of three with one open,
    // the first two are read.
    for (size_t i = 0; i < fertig; ++i)
    {
        GLuint64 zeit = 0;
        // Waits until the GPU has finished the stretch; the result is in nanoseconds.
        glGetQueryObjectui64v(messungen[i].abfrage, GL_QUERY_RESULT, &zeit);
        abschnitte.push_back({messungen[i].nummer, uint64_t(zeit)});
        // Its result has been taken, so MarkiereZeitabschnitt may use the query again.
        freieAbfragen.push_back(messungen[i].abfrage);
    }
    messungen.erase(messungen.begin(), messungen.begin() + std::ptrdiff_t(fertig));
}
