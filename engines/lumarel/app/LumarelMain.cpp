// lumarel.orv: consolidation settlement against time. Takes no argument: the parameter file
// "lumarel.fic" in the current folder names the ".kzt" input; the listing (".res") and the result
// numbers (".out") are written beside it.
int main() { return 0; }
