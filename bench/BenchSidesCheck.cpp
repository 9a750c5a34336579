// Compiles the benchmark's side table, and with it its check against the model catalogue.
#include "BenchSides.h"
