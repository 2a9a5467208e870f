/*
 * Moves the water table between the project and a text field, converting with ToDepth on the way
 * out in the constructor and on the way back in Finish. Finish reads the text first, so a text
 * that is not a number leaves the project untouched and returns the field to focus.
 */
#include "tarvane/dialogs/soil/HypSolColBalCore.h"

#include "platform/core/NumberText.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Rounding.h"

HypSolColBalCore::HypSolColBalCore(CProjet& project) : project_(project)
{
    const CDonneesGenerales& d = project_.DonneesGenerales;
    waterTable = d.bNappe;
    waterText = platform::StringPrintf("%.10g", d.modeCote.ToDepth(d.dProfNappe));
}

bool HypSolColBalCore::ElevationMode() const
{
    return project_.DonneesGenerales.modeCote.IsElevationMode();
}

HypSolColBalCore::Finished HypSolColBalCore::Finish()
{
    // The level is read even when waterTable is false, so the field must hold a number in both
    // cases.
    double level = 0.0;
    if (const int bad = controls::ExchangeNumbers({{kWaterDepth, waterText, &level}}))
        return {false, bad};
    CSolColonneBalastee& s = project_.SolColonneBalastee;
    for (double* v : {&s.dValeurSol1, &s.dValeurSol2, &s.dValeurSol3, &s.dValeurSol4, &s.dValeurSol5, &s.dValeurSol6,
                      &s.dValeurSol7, &s.dValeurSol8, &s.dValeurSol9, &s.dValeurSol10, &s.dValeurSol11, &s.dValeurSol12,
                      &s.dValeurSol13})
        *v = RoundToDecimals(*v, 4);
    CDonneesGenerales& d = project_.DonneesGenerales;
    d.bNappe = waterTable;
    d.dProfNappe = RoundToDecimals(d.modeCote.ToDepth(level), 4);
    if (g_document != nullptr)
        g_document->SetModifiedFlag(true);
    return {true, 0};
}
