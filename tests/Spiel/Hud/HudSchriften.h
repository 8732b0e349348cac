// HudSchriften.h -- the shipped bitmap font as the shared fonts of the logic layer, for as long as the object lives.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Logik.h"
#include "Schrift/Quarn_Font3D.h"

// Loads one font and puts it into four shared font slots of the logic layer, remembering what
// stood there and putting it back on destruction. Objects must therefore end in reverse order of
// their creation.
struct GeteilteTestSchriften
{
    GeteilteTestSchriften() : schrift(std::make_shared<Quarn_Font3D>())
    {
        // ASSERT_TRUE returns and cannot stand in a constructor, so a failed load is recorded and
        // the slots are filled all the same.
        EXPECT_TRUE(schrift->Laden(std::string(TELLWICK_QUELLE) + "/Daten/font16.fnt"));
        for (int i = 0; i < 4; ++i)
        {
            vorher[i] = *Fonts()[i];
            *Fonts()[i] = schrift;
        }
    }
    ~GeteilteTestSchriften()
    {
        for (int i = 0; i < 4; ++i)
            *Fonts()[i] = vorher[i];
    }
    GeteilteTestSchriften(const GeteilteTestSchriften&) = delete;
    GeteilteTestSchriften& operator=(const GeteilteTestSchriften&) = delete;

    static std::shared_ptr<Quarn_Font3D>* const* Fonts()
    {
        // Holds the slots' addresses, so writing through them changes the globals themselves.
        static std::shared_ptr<Quarn_Font3D>* const fonts[4] = {&Logik::gSchriftKlein, &Logik::gSchriftMittel,
                                                                &Logik::gSchriftGross, &Logik::gPartikelSchrift};
        return fonts;
    }

    std::shared_ptr<Quarn_Font3D> schrift;
    std::shared_ptr<Quarn_Font3D> vorher[4];
};
