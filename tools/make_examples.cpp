// Writes the sample tables, one per chart kind that a path word chooses, into a folder (examples/ by
// default), each named after its word: ROSE_80m.dbf, DIURNAL_80m.dbf, MONTHLY_80m.dbf and
// DISTRIBUTION_80m.dbf. Each is a grid of 6 x 5 points, 0.018 degrees apart, with smoothly varying,
// plausible wind statistics at 80 m.
//
//   make_examples [folder]

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "charts/chartkinds.h"
#include "framework/core/format.h"
#include "tables/dbfwriter.h"

using namespace bp;

namespace {

constexpr int kColumnsX = 6;        // points west to east
constexpr int kRowsY = 5;           // points south to north
constexpr double kSpacing = 0.018;  // degrees
constexpr double kLon0 = -3.204;    // south-west corner, degrees
constexpr double kLat0 = 55.812;
constexpr double kHub = 80.0;  // m above ground level

const char* const kCompass[16] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                  "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
const char* const kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

double Round(double v, int decimals) {
    double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

// Fractions rounded to the given decimals so that their printed values add up to exactly 1: the
// rounding remainder goes to the largest share.
std::vector<double> Shares(const std::vector<double>& weights, int decimals) {
    double total = 0;
    for (double w : weights) total += w;
    long long unit = std::llround(std::pow(10.0, decimals));
    std::vector<long long> units;
    long long sum = 0;
    size_t largest = 0;
    for (size_t k = 0; k < weights.size(); k++) {
        units.push_back(std::llround(weights[k] / total * double(unit)));
        sum += units.back();
        if (weights[k] > weights[largest]) largest = k;
    }
    units[largest] += unit - sum;
    std::vector<double> out;
    for (long long u : units) out.push_back(double(u) / double(unit));
    return out;
}

// Mean wind speed of grid point (x, y), m/s: a gentle rise to the north-west with some ripple.
double MeanSpeed(int x, int y) {
    return 6.6 + 0.22 * std::sin(1.3 * x + 0.4) + 0.15 * std::cos(0.9 * y) - 0.05 * x + 0.08 * y;
}

struct Table {
    std::vector<FieldDesc> fields;
    std::function<std::vector<double>(int x, int y)> values;               // the columns after the first four
    std::function<double(const std::vector<double>&, int x, int y)> mean;  // column 3
};

std::vector<FieldDesc> CommonFields() {
    return {NumericField("LON", 10, 4), NumericField("LAT", 10, 4), NumericField("HUB", 6, 1),
            NumericField("MEAN", 7, 3)};
}

Table Rose() {
    Table t;
    t.fields = CommonFields();
    for (const char* prefix : {"FREQ_", "SPD_", "ENER_"})
        for (const char* dir : kCompass)
            t.fields.push_back(NumericField(std::string(prefix) + dir, 8, prefix[0] == 'S' ? 2 : 4));
    t.values = [](int x, int y) {
        double m = MeanSpeed(x, y);
        // Prevailing wind from the south-west, turning slightly across the grid.
        double prevailing = 235.0 + 3.0 * x - 2.0 * y;
        std::vector<double> weight(16), speed(16), energy(16);
        for (int j = 0; j < 16; j++) {
            double a = (j * 22.5 - prevailing) * std::numbers::pi / 180.0;
            weight[j] = 1.0 + 0.7 * std::cos(a) + 0.2 * std::cos(2.0 * a);
        }
        std::vector<double> freq = Shares(weight, 4);
        // Sector speeds: stronger from the prevailing side, scaled so that their mean is m.
        double weighted = 0;
        for (int j = 0; j < 16; j++) {
            speed[j] = 0.75 + 0.2 * weight[j];
            weighted += freq[j] * speed[j];
        }
        for (int j = 0; j < 16; j++) {
            speed[j] = Round(speed[j] * m / weighted, 2);
            energy[j] = freq[j] * speed[j] * speed[j] * speed[j];
        }
        std::vector<double> out = freq;
        out.insert(out.end(), speed.begin(), speed.end());
        std::vector<double> shares = Shares(energy, 4);
        out.insert(out.end(), shares.begin(), shares.end());
        return out;
    };
    t.mean = [](const std::vector<double>& v, int, int) {
        double sum = 0;
        for (int j = 0; j < 16; j++) sum += v[size_t(j)] * v[size_t(16 + j)];
        return Round(sum, 3);
    };
    return t;
}

// Mean of the values, rounded as column 3 is written.
double Average(const std::vector<double>& v, int, int) {
    double sum = 0;
    for (double x : v) sum += x;
    return Round(sum / double(v.size()), 3);
}

// A table of speeds through a cycle (hours of the day, months): speed k of point (x, y) is the
// point's mean speed times factor(k), for k = 1 .. names.size().
Table SpeedCycle(std::vector<std::string> names, double (*factor)(int k)) {
    Table t;
    t.fields = CommonFields();
    for (const std::string& name : names) t.fields.push_back(NumericField(name, 7, 2));
    t.values = [count = int(names.size()), factor](int x, int y) {
        double m = MeanSpeed(x, y);
        std::vector<double> out;
        for (int k = 1; k <= count; k++) out.push_back(Round(m * factor(k), 2));
        return out;
    };
    t.mean = Average;
    return t;
}

Table Diurnal() {
    std::vector<std::string> hours;
    for (int h = 1; h <= 24; h++) hours.push_back(Format("H%02d", h));
    return SpeedCycle(hours, [](int h) {
        // Strongest in the mid-afternoon (GMT), weakest before dawn.
        double a = 2.0 * std::numbers::pi * (h - 15) / 24.0;
        return 1.0 + 0.17 * std::cos(a) + 0.03 * std::cos(2.0 * a);
    });
}

Table Monthly() {
    return SpeedCycle({std::begin(kMonths), std::end(kMonths)}, [](int k) {
        // Windier in winter than in summer.
        double a = 2.0 * std::numbers::pi * (k - 1) / 12.0;
        return 1.0 + 0.2 * std::cos(a) + 0.04 * std::sin(2.0 * a);
    });
}

// Weibull shape and scale of grid point (x, y); the scale gives the point's mean speed.
double ShapeK(int x, int y) { return 2.0 + 0.15 * std::sin(0.8 * x) + 0.1 * std::cos(1.1 * y); }
double ScaleC(int x, int y) { return MeanSpeed(x, y) / std::tgamma(1.0 + 1.0 / ShapeK(x, y)); }

Table Distribution() {
    Table t;
    t.fields = CommonFields();
    t.fields.push_back(NumericField("PDENS", 8, 1));
    t.fields.push_back(NumericField("WEIB_C", 7, 3));
    t.fields.push_back(NumericField("WEIB_K", 7, 3));
    for (int j = 0; j <= 21; j++) t.fields.push_back(NumericField(Format("BIN%02d", j), 8, 5));
    t.values = [](int x, int y) {
        double c = Round(ScaleC(x, y), 3), k = Round(ShapeK(x, y), 3);
        auto above = [&](double s) { return std::exp(-std::pow(s / c, k)); };
        // Bins of 1 m/s from 0 to 21 m/s; the last bin holds everything faster.
        std::vector<double> weight;
        for (int j = 0; j <= 20; j++) weight.push_back(above(j) - above(j + 1));
        weight.push_back(above(21));
        // Mean power density of the Weibull distribution in air of 1.225 kg/m^3, W/m^2.
        std::vector<double> out = {Round(0.5 * 1.225 * c * c * c * std::tgamma(1.0 + 3.0 / k), 1), c, k};
        std::vector<double> bins = Shares(weight, 5);
        out.insert(out.end(), bins.begin(), bins.end());
        return out;
    };
    t.mean = [](const std::vector<double>&, int x, int y) { return Round(MeanSpeed(x, y), 3); };
    return t;
}

bool Write(const std::filesystem::path& file, const Table& t) {
    std::ofstream out(file, std::ios::binary);
    DbfWriter w(out, t.fields, kColumnsX * kRowsY);
    for (int y = 0; y < kRowsY; y++) {
        for (int x = 0; x < kColumnsX; x++) {
            std::vector<double> rest = t.values(x, y);
            std::vector<double> record = {Round(kLon0 + kSpacing * x, 3), Round(kLat0 + kSpacing * y, 3), kHub,
                                          t.mean(rest, x, y)};
            record.insert(record.end(), rest.begin(), rest.end());
            if (!w.Add(record)) {
                std::fprintf(stderr, "%s: a value does not fit its field\n", file.string().c_str());
                return false;
            }
        }
    }
    if (!w.Finish()) {
        std::fprintf(stderr, "%s: cannot write\n", file.string().c_str());
        return false;
    }
    return true;
}

// The sample table of a kind that a path word chooses: the compiler asks for a new kind's table here.
Table SampleTable(ChartKind kind) {
    switch (kind) {
    case ChartKind::Rose: return Rose();
    case ChartKind::Diurnal: return Diurnal();
    case ChartKind::Monthly: return Monthly();
    case ChartKind::Distribution: return Distribution();
    case ChartKind::RoseCsv:  // no path word: its charts are drawn from the wind rose's table
    case ChartKind::None: break;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path folder = argc > 1 ? argv[1] : "examples";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const ChartKindInfo& kind : ChartKinds()) {
        if (!kind.pathWord) continue;
        const Table table = SampleTable(kind.kind);
        if (!table.values) {
            std::fprintf(stderr, "make_examples: no sample table for the %s\n", kind.name);
            return 1;
        }
        if (!Write(folder / (std::string(kind.pathWord) + "_80m.dbf"), table)) return 1;
    }
    return 0;
}
