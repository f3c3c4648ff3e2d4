// A chart header reaching sideways into the tables: the layer check must refuse it.
#include "tables/table.h"
