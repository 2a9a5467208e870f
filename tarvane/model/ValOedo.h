#pragma once

#include <string>
#include <vector>

// One oedometric sounding: soil layers stacked from the top with their compressibility and
// consolidation parameters, a water table and the drainage of the substratum.
class CValOedo {
public:
    // Appends a layer; returns its index.
    int AddLayer(const std::string& name, double thickness, bool draining, double gamma, double cs, double cc,
                 double e0, double cv, double cr, double ca, bool kAuto, double k, bool normallyConsolidated,
                 double preconsolidationStress, double stressDepth, int stressOption);
    // Inserts before layer position (counted from 1); -1 for position <= 0; past the end it appends.
    int InsertLayer(int position, const std::string& name, double thickness, bool draining, double gamma,
                    double cs, double cc, double e0, double cv, double cr, double ca, bool kAuto, double k,
                    bool normallyConsolidated, double preconsolidationStress, double stressDepth,
                    int stressOption);
    // Removes layer position (counted from 1); out of range changes nothing.
    void DeleteLayer(int position);
    void Clear();
    double GetTotalThickness() const;
    double GetThicknessOfCompressibleLayers() const;

    // The layer count limited to what the columns hold: a count read from a file is never trusted.
    int Count() const;
    // Brings the count and the columns back in step (the shortest column wins).
    void Repair();

    std::string sNom;
    std::vector<std::string> vsNomCouche;
    std::vector<double> vEpaisseur;           // thickness h (m)
    std::vector<double> vCs;                  // swelling index
    std::vector<double> vCc;                  // compression index
    std::vector<double> vE0;                  // initial void ratio
    std::vector<double> vCv;                  // vertical consolidation coefficient (m2/s)
    std::vector<double> vCa;                  // creep coefficient
    std::vector<bool> vbNormalementConsolide;
    std::vector<double> vContraintePreconso;  // kPa
    std::vector<double> vProfContrainte;      // depth of that stress below the top of the layer (m)
    std::vector<int> vnOptionContrainte;
    std::vector<double> vGamma;               // kN/m3
    std::vector<double> vCr;                  // radial consolidation coefficient (m2/s)
    std::vector<bool> vbDrainante;            // draining layer: its settlement is not computed
    std::vector<double> vK;                   // permeability (m/s)
    std::vector<bool> vbKAuto;
    bool bNappe = false;
    double dProfNappe = 0.0;                  // m below the natural ground
    bool bSubstratumDrainant = false;
    int nNbCouches = 0;
};
