// Vemo Calendar: the desktop host process. No options, no variables of its own.
#include "host/gtk/host_app.hpp"

int main() { return vemo::host::run(); }
