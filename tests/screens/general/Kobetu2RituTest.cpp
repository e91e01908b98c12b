// The condominium individual factor: the product of the three factors rounded
// by the option item "個別格差".
#include "screens/general/Kobetu2Ritu.h"

#include "document/clsOption.h"

#include <gtest/gtest.h>

TEST(Kobetu2Ritu, ProductRoundedByTheOptionItem)
{
    const clsOption factory;
    struct Case {
        double kaiso, iti, hinto, want;
    };
    const Case cases[] = {
        {1.02, 0.98, 1.00, 1.00},  // 0.9996
        {1.0, 1.0, 1.0, 1.0},
        {1.05, 1.05, 1.0, 1.10},   // 1.1025 half up at two decimals
        {1.03, 0.0, 1.0, 0.0},     // an emptied field counts as 0
        {0.95, 0.97, 1.02, 0.94},  // 0.93993
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(CalcKobetu2Ritu(c.kaiso, c.iti, c.hinto, factory), c.want) << c.kaiso << c.iti << c.hinto;

    clsOption truncating;
    truncating.Keta("個別格差", 1);
    truncating.Round("個別格差", 0.0, 1);
    EXPECT_DOUBLE_EQ(CalcKobetu2Ritu(1.02, 1.08, 1.0, truncating), 1.1);  // 1.1016 truncated to one decimal
}
