#pragma once

// Layered soil for negative skin friction along a deep foundation: at most 20 layers, each with its
// unit weight and K tan(delta), stored as cumulative bottom depths from the top of the first layer.
class CSolsFn {
public:
    static constexpr int kMaxLayers = 20;

    CSolsFn();
    CSolsFn(const CSolsFn&) = default;
    CSolsFn& operator=(const CSolsFn&) = default;
    virtual ~CSolsFn() = default;

    // -1 (nothing changed) when 20 layers exist, else 0.
    int AddLayer(double thickness, double gamma, double kTanDelta);
    void Clear();
    // Changes layer i; deeper layers keep their thicknesses. -1 for a bad index.
    int SetLayer(int i, double thickness, double gamma, double kTanDelta);
    int GetLayer(int i, double& thickness, double& gamma, double& kTanDelta) const;
    // The layer with top <= z < bottom; -1 (outputs unchanged) outside the layers.
    int FindLayerAtDepth(double z, int& index, double& gamma, double& kTanDelta) const;
    // Removes layer i; deeper layers move up with their own thicknesses. -1 for a bad index.
    int DeleteLayer(int i);

    double dProfBas[kMaxLayers];    // bottom depth of each layer (m) from the top of the first layer
    double dKTanDelta[kMaxLayers];
    double dGamma[kMaxLayers];      // kN/m3
    int nNbCouches = 0;

    // The layer count limited to 0..20: a count read from a file is never trusted.
    int Count() const { return nNbCouches < 0 ? 0 : nNbCouches > kMaxLayers ? kMaxLayers : nNbCouches; }
    void Repair() { nNbCouches = Count(); }

private:
    double Top(int i) const { return i == 0 ? 0.0 : dProfBas[i - 1]; }
};
