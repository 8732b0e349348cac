// Quarn_GlGeraetTexturen.cpp -- textures, render targets, fixed-function states and samplers of the OpenGL device.
#include <algorithm>
#include <cstring>

#include "Konsole/Quarn_Konsole.h"
#include "Quarn_GlFormat.h"
#include "Quarn_GlGeraet.h"
#include "Quarn_GlHilfe.h"

using namespace GlHilfe;

namespace
{
// Maps a device blend factor to its GL constant. A value outside the listed cases drops out of the
// switch and becomes GL_ONE.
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
    static constexpr GLenum tabelle[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                         GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    // The values count from 1, so 1 gives GL_NEVER, 4 gives GL_LEQUAL and 8 gives GL_ALWAYS.
    // Anything outside 1 to 8, such as 0 or 9, falls back to GL_LEQUAL instead of reading past the
    // table.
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
} // namespace

// Textures.

GeraetErgebnis Quarn_GlGeraet::ErzeugeTextur(const GeraetTexturBeschreibung& b, GeraetHandle& handle)
{
    // Cleared before the first check, so a rejected size leaves the caller with 0, which SetTextur
    // takes as "no texture".
    handle = 0;
    if (b.breite == 0 || b.hoehe == 0)
        return GeraetErgebnis::Fehler;
    LeereFehler();
    const Quarn_GlFormat& f = Quarn_GlFormat::Von(b.format);
    const GLenum ziel = b.wuerfel ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    unsigned stufen = b.stufen;
    // Zero levels asks for the full chain: one level per halving of the longer side down to 1. For
    // 256x64 the loop runs over 256, 128, ... 1 and gives 9.
    if (stufen == 0)
        for (uint32_t m = std::max(b.breite, b.hoehe); m; m >>= 1)
            ++stufen;
    GLuint name = 0;
    glGenTextures(1, &name);
    // The active unit stays on the helper unit afterwards, so code that binds for a slot has to
    // select its own unit first, as SetTextur does.
    glActiveTexture(GL_TEXTURE0 + kHilfsEinheit);
    glBindTexture(ziel, name);
    glTexParameteri(ziel, GL_TEXTURE_BASE_LEVEL, 0);
    // GL's default maximum level is far above what is allocated here. Without this limit a texture
    // with a shortened chain would be incomplete and could not be sampled with a mip filter.
    glTexParameteri(ziel, GL_TEXTURE_MAX_LEVEL, GLint(stufen - 1));
    if (f.nurAlpha)
    {
        // Alpha-only formats keep their value in the red channel. The swizzle makes shaders read
        // it as (0, 0, 0, value).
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
                // Here f.bytes is the size of one 4x4 block, and partial blocks count as whole
                // ones. A 10x6 level with 8-byte blocks needs 3 * 2 * 8 = 48 bytes, and a 1x1
                // level still needs one block.
                const GLsizei bytes = GLsizei(((w + 3) / 4) * ((h + 3) / 4) * f.bytes);
                // Compressed levels start out as zero bytes. The uncompressed branch passes no
                // data, so its texels are undefined until something writes them.
                std::vector<uint8_t> null(size_t(bytes), 0);
                glCompressedTexImage2D(flaeche, GLint(i), f.intern, GLsizei(w), GLsizei(h), 0, bytes, null.data());
            }
            else
                glTexImage2D(flaeche, GLint(i), GLint(f.intern), GLsizei(w), GLsizei(h), 0, f.format, f.typ, nullptr);
        }
    }
    Objekt o(Art::Textur);
    o.textur = b;
    // Keeps the resolved count, not the requested one. SchreibeTextur checks its level against it,
    // so a stored 0 would refuse every write, and SetTextur uses it to recognise single-level
    // textures.
    o.textur.stufen = stufen;
    o.ziel = ziel;
    return Erstellt(name, std::move(o), handle, glDeleteTextures);
}

// Writes from the top left corner of one level, straight from the caller's memory. The two
// trailing flags have no effect here, and seite matters only for cube maps.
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
    // Limits the area to the real size of the level, because GL rejects an upload that reaches
    // beyond it.
    w = std::min(w, Stufe(o->textur.breite, stufe));
    h = std::min(h, Stufe(o->textur.hoehe, stufe));
    if (f.komprimiert)
    {
        // Compressed uploads take tightly packed block rows.
        const uint32_t zeile = (w + 3) / 4 * f.bytes, zeilen = (h + 3) / 4;
        // The source rows may be padded. With w = 10 and 16-byte blocks a packed row is 48 bytes,
        // so from a pitch of 64 the first 48 bytes of each row are copied. If the pitch is shorter
        // than a packed row, only the pitch is read and the rest stays zero.
        std::vector<uint8_t> dicht(size_t(zeile) * zeilen);
        for (uint32_t z = 0; z < zeilen; ++z)
            std::memcpy(dicht.data() + size_t(z) * zeile, static_cast<const uint8_t*>(pixel) + size_t(z) * zeilenBytes,
                        std::min(zeile, zeilenBytes));
        // GL accepts a width or height that is not a multiple of 4 only where the area reaches the
        // edge of the level.
        glCompressedTexSubImage2D(flaeche, GLint(stufe), 0, 0, GLsizei(w), GLsizei(h), f.intern, GLsizei(dicht.size()),
                                  dicht.data());
    }
    else
    {
        // GL counts the row length in pixels, so the byte pitch is divided by the pixel size: 1024
        // bytes at 4 bytes per pixel gives 256. A pitch of 0 makes GL take w as the row length.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(zeilenBytes / f.bytes));
        glTexSubImage2D(flaeche, GLint(stufe), 0, 0, GLsizei(w), GLsizei(h), f.format, f.typ, pixel);
        // The row length is context state and would otherwise distort later uploads with a
        // different pitch.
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

// Fills level 0 by attaching it to a helper framebuffer and clearing that, so no pixel data has to
// be built or uploaded.
GeraetErgebnis Quarn_GlGeraet::FuelleTextur(GeraetHandle textur, uint32_t argb)
{
    Objekt* o = Finde(textur);
    if (!o || o->art != Art::Textur)
        return GeraetErgebnis::Fehler;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fuellFbo);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, o->textur.wuerfel ? Seite(0) : GL_TEXTURE_2D,
                           o->name, 0);
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    // glClear obeys the colour mask, so the mask is opened for the fill and put back from
    // farbmaske afterwards.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f, float(argb & 0xFF) / 255.0f,
                 float(argb >> 24) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // A texture that stays attached to an unbound framebuffer keeps its storage even after it is
    // deleted, so it is detached at once.
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glColorMask(farbmaske & 1, (farbmaske >> 1) & 1, (farbmaske >> 2) & 1, (farbmaske >> 3) & 1);
    // The helper framebuffer is still bound for drawing. The flag makes the next BindeZiel bind
    // the real target again.
    zielGeaendert = true;
    return Ergebnis();
}

void Quarn_GlGeraet::Freigeben(GeraetHandle handle)
{
    // An unknown or already released handle is ignored.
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
        // Deleting a texture makes GL unbind it from the units of the current context, and
        // gebundenesZiel has to follow. The slot remembers only the kind of target, so GL is asked
        // which name is bound there.
        for (unsigned i = 0; i < kSamplerSlots; ++i)
            if (gebundenesZiel[i] && o.ziel == gebundenesZiel[i])
            {
                GLint gebunden = 0;
                glActiveTexture(GL_TEXTURE0 + i);
                glGetIntegerv(o.ziel == GL_TEXTURE_2D ? GL_TEXTURE_BINDING_2D : GL_TEXTURE_BINDING_CUBE_MAP, &gebunden);
                if (GLuint(gebunden) == o.name)
                    gebundenesZiel[i] = 0;
            }
        // GL does not detach a deleted texture from a framebuffer that is not bound. The flag
        // makes BindeZiel rebuild the attachments, and the handle is no longer found then.
        for (const GeraetFlaeche& f : flaechen)
            zielGeaendert |= f.textur == handle;
        glDeleteTextures(1, &o.name);
        break;
    case Art::VertexShader:
    case Art::PixelShader:
        // Linked programs are cached by their pair of shader handles, so one shader can be part of
        // several. Each program using it goes too, and erase returns the next valid iterator.
        for (auto p = programme.begin(); p != programme.end();)
            if (p->first.first == handle || p->first.second == handle)
            {
                // GL may hand out a deleted name again, so it must not stay recorded as the active
                // program.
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
    // Has to come last, because o refers into this map entry.
    objekte.erase(it);
}

// Render targets.

void Quarn_GlGeraet::ZielGroesse(GeraetFlaeche f, uint32_t& b, uint32_t& h)
{
    // The back buffer's size is the default and also stands for a handle that Finde does not know.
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
    // Handle 0 and the back buffer pass without a lookup. An unknown texture is refused before the
    // slot is changed.
    if (flaeche.textur && flaeche.textur != kRueckseite && !Finde(flaeche.textur))
        return GeraetErgebnis::Fehler;
    flaechen[slot] = flaeche;
    // The framebuffer is only set up in BindeZiel, so changing several slots in a row costs one
    // setup.
    zielGeaendert = true;
    if (slot == 0)
    {
        // Changing colour surface 0 sets the viewport to the whole new target.
        uint32_t b = 0, h = 0;
        ZielGroesse(flaeche, b, h);
        // This overwrites any earlier viewport, so a caller that wants a smaller one must call
        // SetViewport after setting slot 0.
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
    // Slot 0 decides alone: with the back buffer or nothing in it, the back buffer's own
    // framebuffer is used, and slots 1 to 3 and tiefe are not looked at.
    if (flaechen[0].textur == kRueckseite || flaechen[0].textur == 0)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, rueckseiteFbo);
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, zielFbo);
    // All texture targets share zielFbo, so empty slots are detached explicitly; otherwise
    // attachments of the previous combination would remain. With textures in slots 0 and 2 the
    // list becomes attachment 0, none, attachment 2, none.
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
    // The only depth storage attached here is the one of the back buffer. Any other choice
    // detaches depth, and GL then lets every fragment pass the depth test.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              tiefe.textur == kRueckseite ? tiefenPuffer : 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The flag was cleared above, so an incomplete target is reported once per change and not at
    // every use.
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
    // Target changes are deferred, so without this the clear could hit the previous target or the
    // helper framebuffer of FuelleTextur.
    BindeZiel();
    GLbitfield maske = 0;
    // Bit 0 clears colour and bit 1 clears depth, so 3 clears both. The colour is packed as ARGB:
    // 0x80FF0000 is full red with an alpha of 128/255.
    if (flags & 1)
    {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f,
                     float(argb & 0xFF) / 255.0f, float(argb >> 24) / 255.0f);
        maske |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & 2)
    {
        // glClear also obeys the depth mask, so depth would stay untouched while depth writing is
        // switched off.
        glDepthMask(GL_TRUE);
        glClearDepth(1.0);
        maske |= GL_DEPTH_BUFFER_BIT;
    }
    if (maske)
        glClear(maske);
    // Both masks return to the values last set through SetZustand, whichever parts were cleared.
    glColorMask(farbmaske & 1, (farbmaske >> 1) & 1, (farbmaske >> 2) & 1, (farbmaske >> 3) & 1);
    glDepthMask(tiefeSchreiben);
    return Ergebnis();
}

GeraetErgebnis Quarn_GlGeraet::LeereRechteck(uint32_t x, uint32_t y, uint32_t b, uint32_t h, uint32_t argb)
{
    // Row 0 of every target is the top of the picture, as for the viewport.
    glEnable(GL_SCISSOR_TEST);
    glScissor(GLint(x), GLint(y), GLsizei(b), GLsizei(h));
    // Only colour is cleared, limited by the scissor; depth stays as it is.
    const GeraetErgebnis e = Leeren(1, argb);
    // The test must not stay on, since it would also cut off later draws and full clears.
    glDisable(GL_SCISSOR_TEST);
    return e;
}

// States.

void Quarn_GlGeraet::SetzeMischung()
{
    // Without separate alpha, the alpha channel reuses the colour operation and factors. Entries 4
    // to 6 are still stored, so they take effect as soon as entry 3 is switched on.
    const bool separat = mischung[3] != 0;
    glBlendEquationSeparate(MischOp(mischung[0]), MischOp(separat ? mischung[4] : mischung[0]));
    glBlendFuncSeparate(MischFaktor(mischung[1]), MischFaktor(mischung[2]),
                        MischFaktor(separat ? mischung[5] : mischung[1]),
                        MischFaktor(separat ? mischung[6] : mischung[2]));
}

GeraetErgebnis Quarn_GlGeraet::SetZustand(GeraetZustand z, uint32_t wert)
{
    switch (z)
    {
    case GeraetZustand::TiefeAn: wert ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST); break;
    case GeraetZustand::TiefeSchreiben:
        // Remembered so that Leeren can restore it after forcing depth writes on.
        tiefeSchreiben = wert != 0;
        glDepthMask(tiefeSchreiben);
        break;
    case GeraetZustand::TiefeFunktion: glDepthFunc(Vergleich(wert)); break;
    case GeraetZustand::MischenAn: wert ? glEnable(GL_BLEND) : glDisable(GL_BLEND); break;
    // GL takes the equations and factors as groups, so each blend state stores its one entry and
    // sends the whole set again.
    case GeraetZustand::MischOp:
        mischung[0] = wert;
        SetzeMischung();
        break;
    case GeraetZustand::QuellFaktor:
        mischung[1] = wert;
        SetzeMischung();
        break;
    case GeraetZustand::ZielFaktor:
        mischung[2] = wert;
        SetzeMischung();
        break;
    case GeraetZustand::AlphaSeparat:
        mischung[3] = wert;
        SetzeMischung();
        break;
    case GeraetZustand::AlphaOp:
        mischung[4] = wert;
        SetzeMischung();
        break;
    case GeraetZustand::AlphaQuellFaktor:
        mischung[5] = wert;
        SetzeMischung();
        break;
    case GeraetZustand::AlphaZielFaktor:
        mischung[6] = wert;
        SetzeMischung();
        break;
    case GeraetZustand::Farbmaske:
        // Bits 0 to 3 stand for red, green, blue and alpha, so 7 writes colour and leaves alpha
        // alone. The copy is what Leeren and FuelleTextur restore.
        farbmaske = wert & 15;
        glColorMask(wert & 1, (wert >> 1) & 1, (wert >> 2) & 1, (wert >> 3) & 1);
        break;
    case GeraetZustand::Rueckseiten: glDisable(GL_CULL_FACE); break;
    case GeraetZustand::Anzahl: return GeraetErgebnis::Fehler;
    }
    return GeraetErgebnis::Ok;
}

GLenum Quarn_GlGeraet::MinFilter(unsigned slot) const
{
    const SamplerWerte& w = samplerWerte[slot];
    // Everything except Punkt counts as linear, including the anisotropic filter.
    const bool minLinear = GeraetFilter(w.min) != GeraetFilter::Punkt;
    // A texture of one level is filtered the same with a mip filter or without, but a rasteriser saves working out
    // the level of detail without one. Anisotropic filtering keeps it.
    if (nurEineStufe[slot] && GeraetFilter(w.min) != GeraetFilter::Anisotrop)
        return minLinear ? GL_LINEAR : GL_NEAREST;
    // Punkt picks the nearest level, and any other mip filter except Keiner blends two levels. A
    // linear filter with mip Punkt gives GL_LINEAR_MIPMAP_NEAREST, or plain GL_LINEAR when the
    // slot is marked as single-level.
    if (GeraetFilter(w.mip) == GeraetFilter::Punkt)
        return minLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    if (GeraetFilter(w.mip) != GeraetFilter::Keiner)
        return minLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    return minLinear ? GL_LINEAR : GL_NEAREST;
}

// Writes all values of a slot into its sampler object. A bound sampler object overrides the
// texture's own parameters, so these settings belong to the slot and outlast a change of texture.
void Quarn_GlGeraet::SetzeSampler(unsigned slot)
{
    const SamplerWerte& w = samplerWerte[slot];
    const GLuint s = samplerObjekte[slot];
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GLint(Adresse(w.u)));
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GLint(Adresse(w.v)));
    // There is no third address value, so R follows V.
    glSamplerParameteri(s, GL_TEXTURE_WRAP_R, GLint(Adresse(w.v)));
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GLint(MinFilter(slot)));
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GeraetFilter(w.mag) == GeraetFilter::Punkt ? GL_NEAREST : GL_LINEAR);
    const float rand[4] = {float((w.rand >> 16) & 0xFF) / 255.0f, float((w.rand >> 8) & 0xFF) / 255.0f,
                           float(w.rand & 0xFF) / 255.0f, float(w.rand >> 24) / 255.0f};
    glSamplerParameterfv(s, GL_TEXTURE_BORDER_COLOR, rand);
    // The value is the most detailed level allowed: 2 keeps levels 0 and 1 from being sampled.
    glSamplerParameterf(s, GL_TEXTURE_MIN_LOD, float(w.maxMip));
    // A limit of 0 skips the parameter altogether.
    if (grenzen.maxAnisotropie)
    {
        // Applies only when the minification filter is anisotropic; otherwise the value is 1. With
        // a limit of 8, a request for 16 becomes 8 and a request for 0 becomes 1.
        const uint32_t a =
            GeraetFilter(w.min) == GeraetFilter::Anisotrop ? std::clamp(w.aniso, 1u, grenzen.maxAnisotropie) : 1u;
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
    // A unit has separate bindings for 2D and cube textures. Going from a cube map to a 2D
    // texture, or to none, would leave the old one bound, so it is released first.
    if (gebundenesZiel[slot] && (!o || gebundenesZiel[slot] != o->ziel))
        glBindTexture(gebundenesZiel[slot], 0);
    gebundenesZiel[slot] = o ? o->ziel : 0;
    if (o)
        glBindTexture(o->ziel, o->name);
    // An empty slot counts 0 levels and so is never taken for a single-level texture. This must be
    // set before PruefeMipFilter reads it.
    gebundeneStufen[slot] = o ? o->textur.stufen : 0;
    PruefeMipFilter(slot);
    return GeraetErgebnis::Ok;
}

void Quarn_GlGeraet::SetSparsam(bool an)
{
    sparsam = an;
    // The switch affects textures that are already bound, so each slot is checked again.
    for (unsigned i = 0; i < kSamplerSlots; ++i)
        PruefeMipFilter(i);
}

void Quarn_GlGeraet::PruefeMipFilter(unsigned slot)
{
    const bool eineStufe = sparsam && gebundeneStufen[slot] == 1;
    // Nothing is sent to GL unless the answer changed, which keeps frequent texture changes cheap.
    if (eineStufe == nurEineStufe[slot])
        return;
    // Must be stored before MinFilter runs, because MinFilter reads it. The minification filter is
    // the only sampler parameter that depends on it, so the others need no update.
    nurEineStufe[slot] = eineStufe;
    glSamplerParameteri(samplerObjekte[slot], GL_TEXTURE_MIN_FILTER, GLint(MinFilter(slot)));
}
