#pragma once

// Soil hypotheses of the stone-column calculation ("Hypothèses concernant les sols"): thirteen values
// under "Sol traité" and "Sol sous-jacent", each kept to 4 decimals by its dialog. The project file
// writes values 7, 1, 8, 3, 5, 6, 2, 4 on a first line and 10, 12, 13, 9, 11 on a second.
class CSolColonneBalastee
{
public:
    double dValeurSol1 = 0.0;
    double dValeurSol2 = 0.0;
    double dValeurSol3 = 0.0;
    double dValeurSol4 = 0.0;
    double dValeurSol5 = 0.0;
    double dValeurSol6 = 0.0;
    double dValeurSol7 = 0.0;
    double dValeurSol8 = 0.0;
    double dValeurSol9 = 0.0;
    double dValeurSol10 = 0.0;
    double dValeurSol11 = 0.0;
    double dValeurSol12 = 0.0;
    double dValeurSol13 = 0.0;

    CSolColonneBalastee() = default;
    virtual ~CSolColonneBalastee() = default;
    CSolColonneBalastee(const CSolColonneBalastee&) = default;
    CSolColonneBalastee& operator=(const CSolColonneBalastee&) = default;

    void Init() { *this = CSolColonneBalastee(); }
};
