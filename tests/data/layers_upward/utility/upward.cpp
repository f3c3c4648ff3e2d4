// A utility file that reaches up into the program: the layer check must refuse it.
#include "app/grapher.h"
#include "utility/geometry.h"
