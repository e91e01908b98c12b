/*
 * Multiplies the three factors unrounded and rounds only the product, whose value also selects the
 * digit position and method.
 */
#include "screens/general/Kobetu2Ritu.h"

#include "common/Rounding.h"
#include "document/clsOption.h"

double CalcKobetu2Ritu(double kaiso, double iti, double hinto, const clsOption& option)
{
    double product = kaiso * iti * hinto;
    const clsOption::Ref item("個別格差");
    std::int16_t position = option.RoundKeta(item, product);
    return HasuShori(product, option.Round(item, product), position);
}
