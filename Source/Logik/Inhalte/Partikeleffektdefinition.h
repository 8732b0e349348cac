// Partikeleffektdefinition.h -- the parameters of one particle effect, as "Partikel.xml" gives them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Kern/TAlphaFarbe.h"
#include "Kern/TVektor.h"

// Times in seconds, positions in tiles, angles in radians, colours 0 to 1. A "Zufall" field is the half-width
// of a uniform spread around the field before it. Copies are deep (a running effect changes its own copy).
struct Partikeleffektdefinition
{
    std::string name;
    float mEffektLaenge = 1.0f; // 0 or less: emits until stopped
    uint32_t mNeuePartikelProSek = 0;
    bool mIstVerzerrung = false;
    int32_t mFolgeEffekt = -1;
    bool mFolgeProPartikel = false;
    bool mIstSchmotter = false;
    bool mIstBeweglich = false;
    float mLebenszeit = 0.0f;
    float mLebenszeitZufall = 0.0f;
    std::string mPartikelText;
    std::vector<int32_t> mAnimFrames;
    float mAnimFrameLaenge = 1.0f;
    bool mWiederholt = false;
    TVektor mStartPosZufall;
    bool mIstStreifen = false;
    float mStreifenLaenge = 0.0f;
    TVektor mStartgroesse, mEndgroesse, mStartgroesseZufall, mEndgroesseZufall;
    TAlphaFarbe mStartfarbe, mEndfarbe, mStartfarbeZufall, mEndfarbeZufall;
    TVektor mGeschwindigkeit, mGeschwindigkeitZufall;
    TVektor mBeschleunigung, mBeschleunigungZufall;
    float mBremsfaktor = 1.0f;
    int32_t mBodenTile = -1;
    int32_t mBodenTyp = -1;
    float mGeschwVonStartOffset = 0.0f;
    float mBeschlVonStartOffset = 0.0f;
    float mEinblendzeit = 0.0f;
    float mAusblendzeit = 0.0f;
};
