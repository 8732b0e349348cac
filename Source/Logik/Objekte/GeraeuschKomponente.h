// GeraeuschKomponente.h -- a looping sound on its carrier, louder as the camera (or a tile type) comes near, panned
// to the side it lies on.
#pragma once

#include <string>

#include "Klang/Quarn_AudioSound.h"
#include "Objekte/BasisKomponente.h"

namespace Logik
{
// Plays through the sound table in the ambience group. Silent until an update finds it active and in range;
// stopped when it falls silent or inactive, when its file changes, when the carrier is deactivated, changes
// world or lets it go, and when it is deleted. A copy has every setting but no channel: two components never
// drive one sound. Its file is the level's (the carrier's world's) name: it passes the door of names once for each
// name it is given, and a name refused stays silent until the next.
class GeraeuschKomponente : public BasisKomponente
{
public:
    static constexpr uint32_t Version = 259;
    // Below this the sound is taken as coming from straight ahead.
    static constexpr float MinAbstand = 1e-4f;

    GeraeuschKomponente() = default;
    GeraeuschKomponente(const GeraeuschKomponente& quelle);
    GeraeuschKomponente& operator=(const GeraeuschKomponente&) = delete;
    ~GeraeuschKomponente() override;

    void Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Deaktiviere() override;
    // 'GERK' around 'BKMP': always version 259 with every field; older versions leave the fields they lack.
    void Lade(TSpeicher& speicher, bool mitZustand) override;
    void Speichere(TSpeicher& speicher, bool mitZustand) override;
    void SetWelt(Welt* welt) override;
    void TrenneVomTraeger() override;
    void GetEigenschaften(EigenschaftsListe& liste) const override;
    void SetEigenschaft(const ObjektBasisEigenschaft& eigenschaft) override;

    // The next update starts the new file.
    void SetSoundDatei(const std::string& datei);
    void SetAktiv(bool an) { aktiv = an; }
    bool IstAktiv() const { return aktiv; }
    void SetLautstaerke(float wert) { relLautstaerke = wert; }
    float GetLautstaerke() const { return relLautstaerke; }
    void SetMaxEntfernung(float wert) { maxEntfernung = wert; }
    void SetFrequenz(float hz) { frequenz = hz; }

    // Distance (tiles) and direction from the listener to the sound for the carrier's position; the volume
    // they give, 0 to the relative volume.
    void Messe(const TVektor& kamera, float& abstand, TVektor& richtung) const;
    float Lautstaerke(float abstand) const;
    // -1 left .. +1 right.
    static float Seite(const TVektor& richtung);

    std::string soundDatei;
    Quarn_AudioSound kanal;
    float maxEntfernung = 10.0f;
    float frequenz = 44100.0f;
    int32_t tileTyp = -1;
    float halbeBreite = 0.0f;
    float halbeHoehe = 0.0f;
    bool aktiv = true;
    float relLautstaerke = 1.0f;

private:
    void Stoppe();
    // The table's slot of the sound file, asked of the door when the name is new to the component: a slot, or
    // SoundUntermalung::Verweigert / Wartet.
    int Slot();

    // The name last given to the door, and what it answered (with the table's name of the slot, which a table
    // emptied or a slot given to another file no longer has).
    std::string gefragt;
    int slot = -1;
    std::string slotDatei;
    bool verweigert = false;
};
}
