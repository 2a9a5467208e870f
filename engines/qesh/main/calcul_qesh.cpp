// calcul-qesh.qsh DECK: solves the beam-column problems of a card deck and writes the listing
// (.ls1) and the station table (.ls3) beside it, and the data and results figures.
#include "engines/qesh/EngineRun.h"

int main(int argc, char** argv) { return qesh::CalculQeshMain(argc, argv); }
