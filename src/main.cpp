/*
 * Passes the process arguments to run and returns its exit status.
 */
#include "src/run.h"

int main(int argc, char** argv) { return paxolune::run(argc, argv); }
