// Writes the tables that scripts/bench measures with into a folder:
//   ROSE_200.dbf, DIURNAL_200.dbf, MONTHLY_200.dbf, DISTRIBUTION_200.dbf  200 points each (a grid of
//       20 x 10 points, 0.018 degrees apart) with plausible, point-by-point varying wind statistics,
//       for "All" and for the peers that draw the same charts;
//   LOAD_1M_52.dbf  1,000,000 records of 52 numeric fields of 10 characters (a grid of 1000 x 1000
//       points), for loading and navigation.
//
//   bench_make_tables folder

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/format.h"
#include "tables/dbfwriter.h"

using namespace bp;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kSpacing = 0.018;  // degrees between neighbouring grid points
constexpr double kHub = 80.0;       // m above ground level

const char* const kCompass[16] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                  "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
const char* const kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// A small deterministic generator, so that every run measures the same tables.
struct Noise {
    unsigned state = 12345;
    double operator()() {  // 0 .. 1
        state = state * 1103515245u + 12345u;
        return double(state >> 8 & 0xFFFFFF) / double(0x1000000);
    }
};

std::vector<FieldDesc> CommonFields() {
    return {NumericField("LON", 10, 4), NumericField("LAT", 10, 4), NumericField("HUB", 6, 1),
            NumericField("MEAN", 7, 3)};
}

// The table of one chart kind: its fields after the first four and, per grid point, the values of
// all its fields (the first four included).
struct ChartTable {
    const char* file;
    std::vector<FieldDesc> fields;
    std::function<std::vector<double>(int x, int y, Noise&)> values;
};

double MeanSpeed(int x, int y, Noise& noise) {
    return 6.0 + 0.4 * std::sin(0.7 * x) + 0.3 * std::cos(0.9 * y) + 0.6 * noise();
}

std::vector<double> Normalised(std::vector<double> v) {
    double total = 0;
    for (double x : v) total += x;
    for (double& x : v) x /= total;
    return v;
}

ChartTable Rose() {
    ChartTable t{"ROSE_200.dbf", CommonFields(), nullptr};
    for (const char* prefix : {"FREQ_", "SPD_", "ENER_"})
        for (const char* dir : kCompass)
            t.fields.push_back(NumericField(std::string(prefix) + dir, 8, prefix[0] == 'S' ? 2 : 4));
    t.values = [](int x, int y, Noise& noise) {
        const double m = MeanSpeed(x, y, noise);
        const double prevailing = 235.0 + 7.0 * x - 5.0 * y;  // degrees, turning across the grid
        const double spread = 0.5 + 0.4 * noise();
        std::vector<double> weight(16), speed(16), energy(16);
        for (int j = 0; j < 16; j++) {
            const double a = (j * 22.5 - prevailing) * kPi / 180.0;
            weight[size_t(j)] = 1.0 + spread * std::cos(a) + 0.2 * std::cos(2.0 * a) + 0.2 * noise();
        }
        const std::vector<double> freq = Normalised(weight);
        for (int j = 0; j < 16; j++) {
            speed[size_t(j)] = m * (0.8 + 0.3 * freq[size_t(j)] * 16.0 / 2.0);
            energy[size_t(j)] = freq[size_t(j)] * std::pow(speed[size_t(j)], 3);
        }
        std::vector<double> out = {0, 0, kHub, m};
        out.insert(out.end(), freq.begin(), freq.end());
        out.insert(out.end(), speed.begin(), speed.end());
        const std::vector<double> shares = Normalised(energy);
        out.insert(out.end(), shares.begin(), shares.end());
        return out;
    };
    return t;
}

// Speeds through a cycle of `count` steps (hours, months) peaking at step `peak`.
ChartTable SpeedCycle(const char* file, std::vector<std::string> names, int peak) {
    ChartTable t{file, CommonFields(), nullptr};
    for (const std::string& name : names) t.fields.push_back(NumericField(name, 7, 2));
    const int count = int(names.size());
    t.values = [count, peak](int x, int y, Noise& noise) {
        const double m = MeanSpeed(x, y, noise);
        std::vector<double> out = {0, 0, kHub, m};
        for (int k = 1; k <= count; k++) {
            const double a = 2.0 * kPi * (k - peak) / count;
            out.push_back(m * (1.0 + 0.18 * std::cos(a) + 0.03 * std::cos(2.0 * a)) + 0.4 * (noise() - 0.5));
        }
        return out;
    };
    return t;
}

ChartTable Diurnal() {
    std::vector<std::string> hours;
    for (int h = 1; h <= 24; h++) hours.push_back(Format("H%02d", h));
    return SpeedCycle("DIURNAL_200.dbf", hours, 15);
}

ChartTable Monthly() { return SpeedCycle("MONTHLY_200.dbf", {std::begin(kMonths), std::end(kMonths)}, 1); }

ChartTable Distribution() {
    ChartTable t{"DISTRIBUTION_200.dbf", CommonFields(), nullptr};
    t.fields.push_back(NumericField("PDENS", 8, 1));
    t.fields.push_back(NumericField("WEIB_C", 7, 3));
    t.fields.push_back(NumericField("WEIB_K", 7, 3));
    for (int j = 0; j <= 21; j++) t.fields.push_back(NumericField(Format("BIN%02d", j), 8, 5));
    t.values = [](int x, int y, Noise& noise) {
        const double m = MeanSpeed(x, y, noise);
        const double k = 1.7 + 0.6 * noise();
        const double c = m / std::tgamma(1.0 + 1.0 / k);
        auto above = [&](double s) { return std::exp(-std::pow(s / c, k)); };
        // Bins of 1 m/s from 0 to 21 m/s; the last one holds everything faster.
        std::vector<double> out = {0, 0, kHub, m, 0.5 * 1.225 * c * c * c * std::tgamma(1.0 + 3.0 / k), c, k};
        for (int j = 0; j <= 20; j++) out.push_back(above(j) - above(j + 1));
        out.push_back(above(21));
        return out;
    };
    return t;
}

bool Fail(const std::string& file, const char* why) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), why);
    return false;
}

bool WriteChartTable(const std::filesystem::path& folder, const ChartTable& t) {
    constexpr int kX = 20, kY = 10;
    const std::string file = (folder / t.file).string();
    std::ofstream out(file, std::ios::binary);
    if (!out) return Fail(file, "cannot be created");
    DbfWriter w(out, t.fields, kX * kY);
    Noise noise;
    for (int y = 0; y < kY; y++)
        for (int x = 0; x < kX; x++) {
            std::vector<double> v = t.values(x, y, noise);
            v[0] = -3.204 + kSpacing * x;
            v[1] = 55.812 + kSpacing * y;
            if (!w.Add(v)) return Fail(file, "a value does not fit its field");
        }
    return w.Finish() || Fail(file, "cannot be written");
}

// 52 fields of 10 characters with 4 decimals: 521 bytes per record, 497 MiB in all.
bool WriteLoadTable(const std::filesystem::path& folder) {
    constexpr int kRecords = 1000000, kFields = 52;
    const std::string file = (folder / "LOAD_1M_52.dbf").string();
    std::vector<FieldDesc> fields;
    for (int k = 0; k < kFields; k++) fields.push_back(NumericField(Format("C%02d", k), 10, 4));
    std::vector<char> buffer(size_t(1) << 20);
    std::ofstream out;
    out.rdbuf()->pubsetbuf(buffer.data(), std::streamsize(buffer.size()));
    out.open(file, std::ios::binary);
    if (!out) return Fail(file, "cannot be created");
    DbfWriter w(out, fields, kRecords);
    std::vector<double> v(kFields);
    for (int i = 0; i < kRecords; i++) {
        v[0] = -10.0 + kSpacing * (i % 1000);
        v[1] = 40.0 + kSpacing * (i / 1000);
        v[2] = kHub;
        for (int k = 3; k < kFields; k++) v[size_t(k)] = double((i * 37 + k * 1013) % 100000) / 10000.0;
        if (!w.Add(v)) return Fail(file, "a value does not fit its field");
    }
    return w.Finish() || Fail(file, "cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s folder\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    bool ok = true;
    for (const ChartTable& t : {Rose(), Diurnal(), Monthly(), Distribution()}) ok = WriteChartTable(folder, t) && ok;
    ok = WriteLoadTable(folder) && ok;
    return ok ? 0 : 1;
}
