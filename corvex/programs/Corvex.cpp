// Corvex: pile design with the module_corvex, module_nembra and module_ostrel engines.
//
//   Corvex [-Corvex|-Nembra|-Ostrel] [PROBLEM.car]
#include "corvex/CorvexApp.h"

int main(int argc, char** argv) { return corvex::RunCorvexProgram(argc, argv); }
