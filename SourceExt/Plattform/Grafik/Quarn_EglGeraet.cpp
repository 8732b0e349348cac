// Quarn_EglGeraet.cpp -- a surfaceless EGL display and a GL 3.3 core context made current for the device.
#include "Quarn_EglGeraet.h"

#include <epoxy/egl.h>

#include "Konsole/Quarn_Konsole.h"
#include "Quarn_GlGeraet.h"

namespace
{
// Makes an OpenGL 3.3 core context without a window and hands it to Quarn_GlGeraet, which gets an
// empty Fenster and so only flushes when it presents. EglKontext owns display and context and
// travels along as the device's holder, so the context lasts until the device has deleted its GL
// objects. An early return drops the last share, and the destructor undoes whatever had been
// reached.
struct EglKontext
{
    EGLDisplay anzeige = EGL_NO_DISPLAY;
    EGLContext kontext = EGL_NO_CONTEXT;
    ~EglKontext()
    {
        if (anzeige == EGL_NO_DISPLAY)
            return;
        // A context that is still current would not really be destroyed, so it is released first.
        eglMakeCurrent(anzeige, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (kontext != EGL_NO_CONTEXT)
            eglDestroyContext(anzeige, kontext);
        eglTerminate(anzeige);
    }
};
} // namespace

std::unique_ptr<Quarn_GrafikGeraet> Quarn_EglGeraet::Erzeuge(const GeraetModus& modus)
{
    auto k = std::make_shared<EglKontext>();
    // eglGetPlatformDisplayEXT: the core entry point needs a display before epoxy can resolve it.
    k->anzeige = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (k->anzeige == EGL_NO_DISPLAY || !eglInitialize(k->anzeige, &major, &minor))
    {
        gKonsole.Print("!Quarn_EglGeraet: Keine EGL-Anzeige.");
        // Keeps the destructor from terminating a display that was never initialised.
        k->anzeige = EGL_NO_DISPLAY;
        return nullptr;
    }
    // Without a surface type EGL would look for configurations that support windows.
    const EGLint konfigWunsch[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig konfig = nullptr;
    EGLint anzahl = 0;
    // The choice can succeed with no match, so anzahl is tested too.
    if (!eglBindAPI(EGL_OPENGL_API) || !eglChooseConfig(k->anzeige, konfigWunsch, &konfig, 1, &anzahl) || anzahl < 1)
    {
        gKonsole.Print("!Quarn_EglGeraet: Keine passende EGL-Konfiguration.");
        return nullptr;
    }
    const EGLint kontextWunsch[] =
        {EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
         EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    k->kontext = eglCreateContext(k->anzeige, konfig, EGL_NO_CONTEXT, kontextWunsch);
    if (k->kontext == EGL_NO_CONTEXT || !eglMakeCurrent(k->anzeige, EGL_NO_SURFACE, EGL_NO_SURFACE, k->kontext))
    {
        gKonsole.Print("!Quarn_EglGeraet: GL-3.3-Kontext nicht erzeugbar.");
        return nullptr;
    }
    return Quarn_GlGeraet::Erzeuge(modus, {}, k);
}
