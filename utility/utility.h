#pragma once
// The utility library: free functions the program and its tools stand on. One header per family.

#include "utility/blend.h"
#include "utility/fields.h"
#include "utility/geodesy.h"
#include "utility/geometry.h"
#include "utility/gradient.h"
#include "utility/imageops.h"
#include "utility/numerics.h"
#include "utility/random.h"
#include "utility/sector.h"
#include "utility/textscan.h"
