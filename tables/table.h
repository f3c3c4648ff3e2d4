#pragma once
// The tables layer as most callers use it: the point table, the numbers of fields, finding and
// opening a chosen table's file, and the dBase reader.

#include "tables/dbfreader.h"
#include "tables/numbers.h"
#include "tables/pointtable.h"
#include "tables/tablefile.h"
