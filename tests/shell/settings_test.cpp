#include "shell/settings.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsTest, TheDaylightRuleFollowsTheFlags) {
    const struct {
        int16_t correction, european, australian;
        DstRule rule;
    } cases[] = {
        {1, 0, 0, DstRule::USA},        {0, 1, 1, DstRule::Disabled}, {1, 1, 0, DstRule::European},
        {1, 0, 1, DstRule::Australian}, {1, 1, 1, DstRule::European},
    };
    for (const auto& c : cases) {
        MenuSettings settings;
        settings.dstCorrection = c.correction;
        settings.dstEuropean = c.european;
        settings.dstAustralian = c.australian;
        EXPECT_EQ(dstRule(settings), c.rule);
    }
}

}  // namespace
