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
