#pragma once
// The varied parameters of a series of calculations: their stable codes (the text id of their catalogue
// entry) and the one name and unit under which the series table, its two charts, its CSV tables and its
// results file give each.

#include <string>

inline constexpr int kSeriesParamE = 1627;     // mesh size of stone columns or rigid inclusions
inline constexpr int kSeriesParamL = 1628;     // pile length
inline constexpr int kSeriesParamB = 1629;     // width
inline constexpr int kSeriesParamD = 1630;     // embedment or base depth
inline constexpr int kSeriesParamDelta = 1631; // load inclination (degrees)
inline constexpr int kSeriesParamSigma = 1632; // distributed load on rigid inclusions
inline constexpr int kSeriesParamQ = 1633;     // load
inline constexpr int kSeriesParamAlpha = 1634; // rheological coefficient of the sounding
inline constexpr int kSeriesParamBase = 1670;  // base depth of a footing below the natural ground

// The symbol of the parameter `code` in the current texts, with which a value of it is written
// ("B = 0.8 m", "Sohle = 1.2 m"); empty for a code outside the catalogue.
std::string SeriesParameterSymbol(int code);

// The symbol that heads the first column of a footing series' results file ("B", "D", "Base"): the key
// the scripts reading the file look for, the same whatever the language of the pages; empty for a code
// outside the catalogue.
std::string SeriesResultsFileSymbol(int code);

// The name of the parameter `code` in the current texts ("B (largeur)", "L (longueur du pieu)"; the B of
// stone columns is their diameter, "B (diamètre)"); empty for a code outside the catalogue.
std::string SeriesParameterName(int code, bool stoneColumns);

// Its unit ("m", "kN", "°", "kPa"); none for α and for a code outside the catalogue.
std::string SeriesParameterUnit(int code);
