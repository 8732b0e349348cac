// AudioTreiberHilfe.cpp -- keeps the static audio output of the test programs on OpenAL's null driver, also
// when a program runs outside CTest (test discovery at build time), and plugs the platform layers a test
// program links into the engine before any static constructor runs. A program that does not link a layer
// keeps the engine's null twin for it.
#include <cstdlib>

#if __has_include("Kern/Quarn_SystemDienste.h") && __has_include("PlattformSystemDienste.h")
#include "PlattformSystemDienste.h"
#define TESTS_SYSTEM 1
#endif
#if __has_include("Kern/Quarn_Probelauf.h") && __has_include("PlattformProbelauf.h")
#include "PlattformProbelauf.h"
#define TESTS_PROBELAUF 1
#endif
#if __has_include("Absturz/Quarn_AbsturzDienste.h") && __has_include("PlattformAbsturzDienste.h")
#include "PlattformAbsturzDienste.h"
#define TESTS_ABSTURZ 1
#endif
#if __has_include("Shading/Quarn_ShaderUebersetzer.h") && __has_include("GlslangUebersetzer.h")
#include "GlslangUebersetzer.h"
#define TESTS_SHADER 1
#endif
#if __has_include("Klang/Quarn_Audio.h") && __has_include("AudioSystemGeraet.h")
#include "AudioSystemGeraet.h"
#include "Klang/Quarn_Audio.h"
#define TESTS_AUDIO 1
#endif

namespace
{
struct Plattform
{
    Plattform()
    {
        setenv("ALSOFT_DRIVERS", "null", 0);
#ifdef TESTS_SYSTEM
        SetSystemDienste(&gPlattformSystemDienste);
#endif
#ifdef TESTS_PROBELAUF
        SetProbelauf(&gPlattformProbelauf);
#endif
#ifdef TESTS_ABSTURZ
        SetAbsturzDienste(&gPlattformAbsturzDienste);
#endif
#ifdef TESTS_SHADER
        SetShaderUebersetzer(&gGlslangUebersetzer);
#endif
#ifdef TESTS_AUDIO
        Quarn_Audio::SetGeraeteQuelle(&ErzeugeAudioSystemGeraet);
#endif
    }
};
__attribute__((init_priority(101))) Plattform plattform;
}
