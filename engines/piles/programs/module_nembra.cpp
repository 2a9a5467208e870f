// module_nembra: reads "pescadin.fic" in the current folder and runs the engine on the deck it names.
#include "engines/piles/EngineFrame.h"

int main() { return piles::pile_engine_program(piles::PileEngine::Nembra); }
