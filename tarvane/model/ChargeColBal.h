#pragma once

// The load applied to the ground treated by stone columns.
class CChargeColBal
{
public:
    double dCharge = 0.0;

    CChargeColBal() = default;
    virtual ~CChargeColBal() = default;
    CChargeColBal(const CChargeColBal&) = default;
    CChargeColBal& operator=(const CChargeColBal&) = default;

    void Init() { dCharge = 0.0; }
};
