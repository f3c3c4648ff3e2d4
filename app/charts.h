#pragma once
// The chart code: choosing a chart, the chart page, the renderers, chart file names and writers.

#include "app/chartname.h"
#include "app/chartpage.h"
#include "app/rose.h"
#include "framework/qt/chartfile.h"
#include "app/barchart.h"
#include "app/diurnal.h"
#include "app/distribution.h"
#include "app/csvtable.h"
#include "app/rosecsv.h"
