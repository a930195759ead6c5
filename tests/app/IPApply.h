#pragma once
// The IP page's apply as a user gives it, whatever the IP type: the table typed, the start
// station, the apply button.

#include <gtest/gtest.h>

#include "Fm1.h"
#include "GridRows.h"
#include "roadcore/TRoad.h"

// BP and EP alone, 500 m apart, from station 100: the apply lays the one straight, to station 600.
inline void ExpectBpAndEpLayTheStraight(TF1& window) {
    gridrows::Fill(*window.HIPGrid, {{"BP", "0", "0"}, {"EP", "300", "400"}});
    window.edIPSSta->setText(QStringLiteral("100"));
    window.AdvGlowButton5Click(nullptr);
    ASSERT_EQ(Road->nH, 1);
    EXPECT_NEAR(Road->EndSta, 600.0, 1e-9);
}

// Two clothoid IPs (R 300 with A 150, R 400 with A 180) from BP (N 0, E 0) to EP (N 1300,
// E 519.6152423).
inline const gridrows::Rows TwoClothoidIPs = {{"BP", "0", "0"},
                                              {"IP1", "500", "0", "300", "150", "150"},
                                              {"IP2", "800", "519.6152423", "400", "180", "180"},
                                              {"EP", "1300", "519.6152423"}};

// The two clothoid IPs typed and applied from station 0: a plan of seven elements to about
// station 1523.124.
inline void LayTwoClothoidIPs(TF1& window) {
    gridrows::Fill(*window.HIPGrid, TwoClothoidIPs);
    window.edIPSSta->setText(QStringLiteral("0"));
    window.AdvGlowButton5Click(nullptr);
}

// The worked chain of the IP page (BP (0, 0), IP1 (500, 0) with R 300, EP) applied from station
// 0, and a profile of three VIPs over its whole length: a road that every save can write.
inline void LayWorkedChainWithProfile(TF1& window) {
    gridrows::Fill(*window.HIPGrid,
                   {{"BP", "0", "0", ""}, {"IP1", "500", "0", "300"}, {"EP", "750", "433.0127019", ""}});
    window.edIPSSta->setText(QStringLiteral("0"));
    window.AdvGlowButton5Click(nullptr);
    ASSERT_EQ(window.IPCalcState(), 1);
    gridrows::Fill(*window.VGrid,
                   {{"A", "0", "100", ""}, {"B", "200", "104", "80"}, {"C", "967.749", "100", ""}});
    window.AdvGlowButton8Click(nullptr);
    ASSERT_GT(Road->nV, 0);
}
