#pragma once
// The egg chain of the IP page's tests: an egg-shaped part of A 200 from a simple curve of R 300
// at IP1 to one of R 500 at IP3. The corner at IP2 turns A^2/2 (1/300^2 - 1/500^2) rad, what the
// part turns between its radius points. Coordinates typed to 0.1 mm.

#include <QString>
#include <cmath>
#include <vector>

#include "roadcore/Constants.h"

inline std::vector<std::vector<QString>> EggChainRows() {
    const double turn = 200.0 * 200.0 / 2 * (1 / (300.0 * 300) - 1 / (500.0 * 500));
    const struct {
        const char* Name;
        double Length, Turn;
        std::vector<const char*> Params; // R, A1, A2, R2
    } legs[] = {{"BP", 0, 0, {}},
                {"IP1", 500, roadcore::Pi / 6, {"300"}},
                {"IP2", 600, turn, {"300", "200", "", "500"}},
                {"IP3", 600, roadcore::Pi / 9, {"500"}},
                {"EP", 500, 0, {}}};
    std::vector<std::vector<QString>> rows;
    double n = 0, e = 0, az = 0;
    for (const auto& l : legs) {
        n += l.Length * std::cos(az);
        e += l.Length * std::sin(az);
        az += l.Turn;
        std::vector<QString> row{QString::fromUtf8(l.Name), QString::number(n, 'f', 4),
                                 QString::number(e, 'f', 4)};
        for (const char* p : l.Params)
            row.push_back(QString::fromUtf8(p));
        rows.push_back(row);
    }
    return rows;
}
