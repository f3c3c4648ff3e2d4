#pragma once
// The utility library: free functions the program and its tools stand on. One header per family.

#include "utility/fields.h"
