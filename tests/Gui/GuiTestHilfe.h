// GuiTestHilfe.h -- a surface on a quiet global clock, a recording renderer and a probe element.
#pragma once

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "GuiBasis.h"
#include "GuiOberflaeche.h"
#include "GuiRenderer.h"
#include "GuiTasteEreignis.h"
#include "Kern/Quarn_Zeit.h"

// Records every renderer call as "Operation:name" with the element's absolute box.
class AufzeichnungsRenderer : public Gui::Renderer
{
public:
    struct Aufruf
    {
        std::string text;
        TVektor position;
        TVektor groesse;
    };

    void BeginneFrame() override;
    void BeginneSeite(Gui::Basis& element, const TVektor& position, const TVektor& groesse) override;
    void BeendeSeite(Gui::Basis& element) override;
    void BeendeFrame() override;
    void ZeichneButton(Gui::Button& element) override;
    void ZeichneText(Gui::Text& element) override;
    void ZeichneSchieber(Gui::Schieber& element) override;
    void ZeichneScrollBereich(Gui::ScrollBereich& element) override;
    void ZeichneElement(Gui::Basis& element) override;

    // The texts only, in call order.
    std::vector<std::string> Texte() const;

    std::vector<Aufruf> aufrufe;

private:
    void Notiere(const std::string& operation, Gui::Basis& element);
};

// An element that takes the focus and logs what reaches it; it consumes what it is told to.
class Sonde : public Gui::Basis
{
public:
    Sonde(std::string name, std::vector<std::string>* protokoll, bool nimmtFokus = true)
        : name(std::move(name)), protokoll(protokoll), nimmt(nimmtFokus)
    {
    }
    void Zeichne(Gui::Renderer& renderer) override { renderer.ZeichneElement(*this); }
    bool NimmtFokus() override { return nimmt; }
    void Taste(Gui::TasteEreignis& e) override
    {
        if (protokoll)
            protokoll->push_back(name + ":taste" + std::to_string(e.taste) + (e.doppelklick ? "d" : ""));
        if (verbraucht)
            e.SetBehandelt();
    }
    void OnFokus(Gui::FokusEreignis& e) override;

    std::string name;
    std::vector<std::string>* protokoll;
    bool nimmt;
    bool verbraucht = false;
};

// A named container that logs key events passing up through it.
class ProtokollSeite : public Gui::VaterBasis
{
public:
    ProtokollSeite(std::string name, std::vector<std::string>* protokoll, bool modal = false)
        : name(std::move(name)), protokoll(protokoll), modal(modal)
    {
    }
    void Taste(Gui::TasteEreignis& e) override
    {
        protokoll->push_back(name + ":taste" + std::to_string(e.taste));
        if (verbraucht)
            e.SetBehandelt();
    }
    bool IstModal() const override { return modal; }

    std::string name;
    std::vector<std::string>* protokoll;
    bool modal;
    bool verbraucht = false;
};

// Every case starts on a clock without timers and gets a 800 x 600 surface without theme file.
class GuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gGlobaleZeit.VerwirfTimer();
        ober = std::make_unique<Gui::Oberflaeche>(L"");
        ober->SetGroesse(TVektor(800, 600, 0), false);
        Tick();
    }
    void TearDown() override
    {
        ober.reset();
        EXPECT_EQ(gGlobaleZeit.AnzahlTimer(), 0u) << "a timer outlived the surface";
        gGlobaleZeit.VerwirfTimer();
    }
    // Advances the global clock; due layout passes and timed callbacks run.
    static void Tick(float sekunden = 0.01f) { gGlobaleZeit.Weiter(TZeit::AusSekunden(sekunden)); }
    // A press followed by a release.
    void Klick(int taste)
    {
        ober->VerarbeiteTaste(taste, 1);
        ober->VerarbeiteTaste(taste, 4);
    }
    // Fixed position and size inside the parent.
    template <class T> static T* Setze(T* element, float x, float y, float b, float h)
    {
        element->SetPosition(TVektor(x, y, 0), false);
        element->SetGroesse(TVektor(b, h, 0), false);
        return element;
    }

    std::unique_ptr<Gui::Oberflaeche> ober;
};
