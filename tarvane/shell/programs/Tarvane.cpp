// Tarvane, the main program: see tarvane/shell/TarvaneApp.h for its command line.
#include "tarvane/shell/TarvaneApp.h"

int main(int argc, char** argv)
{
    return CTarvaneApp::Run(argc, argv);
}
