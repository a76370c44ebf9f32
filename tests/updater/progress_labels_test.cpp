#include "updater/progress_labels.h"

#include <gtest/gtest.h>

namespace tovi {
namespace {

TEST(ProgressLabels, Size) {
    EXPECT_EQ(sizeLabel(524288), "512K");
    EXPECT_EQ(sizeLabel(51200), "50K");
    EXPECT_EQ(sizeLabel(1000), "0.9K") << "0.98 cut to three characters";
    EXPECT_EQ(sizeLabel(1536), "1.5K");
    EXPECT_EQ(sizeLabel(0), "0K");
    EXPECT_EQ(sizeLabel(104857600), "102400K") << "whole kilobytes are never cut";
}

TEST(ProgressLabels, Percent) {
    EXPECT_EQ(progressPercent(262144, 524288), 50);
    EXPECT_EQ(percentLabel(progressPercent(262144, 524288)), "50%");
    EXPECT_EQ(progressPercent(1000, 0), 0) << "size not known yet";
    EXPECT_EQ(percentLabel(progressPercent(1000, 0)), "0%");
    EXPECT_EQ(progressPercent(999, 1000), 99) << "truncated";
    EXPECT_EQ(progressPercent(1000, 1000), 100);
    EXPECT_EQ(progressPercent(5000, 1000), 100) << "never above 100";
    EXPECT_EQ(percentLabel(100), "100%");
    EXPECT_EQ(progressPercent(std::int64_t(3) << 32, std::int64_t(6) << 32), 50);
}

TEST(ProgressLabels, Speed) {
    EXPECT_EQ(speedLabel(1536000), "1500K/S");
    EXPECT_EQ(speedLabel(1000), "0.976K/S");
    EXPECT_EQ(speedLabel(0), "0K/S");
    EXPECT_EQ(speedLabel(12800), "12.5K/S");
    EXPECT_EQ(speedLabel(1024.0 * 123456.75), "123456K/S") << "whole kilobytes are never cut";
}

TEST(DecimalText, ShortestFormWithoutExponent) {
    EXPECT_EQ(decimalText(12.5), "12.5");
    EXPECT_EQ(decimalText(12.0), "12");
    EXPECT_EQ(decimalText(0.9765625), "0.9765625");
    EXPECT_EQ(decimalText(1e20), "100000000000000000000");
    EXPECT_EQ(decimalText(0.0001), "0.0001");
}

}  // namespace
}  // namespace tovi
