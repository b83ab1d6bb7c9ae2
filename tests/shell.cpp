// A plain Tcl shell, to be linked with the sanitizers.
#include <tcl.h>

int main(int argc, char** argv) { Tcl_Main(argc, argv, Tcl_Init); }
