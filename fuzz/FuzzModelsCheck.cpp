// Compiles the fuzz targets' model table, and with it its check against the model catalogue.
#include "FuzzModels.h"
