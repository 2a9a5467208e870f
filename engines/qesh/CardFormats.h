#pragma once
// The edit descriptors of calcul-qesh's cards. Brisquet reads and writes the same decks through
// them, so that a field means in its tables what the engine reads from it (implied decimals, the
// 1P scale of a real written without an exponent, blanks) and is refused where the engine refuses it.
namespace qesh {

inline constexpr const char* kProblemCardFormat = "(I5,A72)";
inline constexpr const char* kTable1Format = "(5X,15I5)";
inline constexpr const char* kTable2Format = "(5X,I5,10X,1P5E10.3)";
inline constexpr const char* kTable3Format = "(5X,I5,5X,I5,1P2E10.3)";
inline constexpr const char* kTable4Format = "(5X,3I5,1P6E10.3)";
inline constexpr const char* kCurveCardFormat = "(5X,3I5,1P2E10.3,2I5)";
// Ten a card; a longer list goes on at the same columns of the next card.
inline constexpr const char* kMultipliersFormat = "(30X,10F5.0)";

}  // namespace qesh
