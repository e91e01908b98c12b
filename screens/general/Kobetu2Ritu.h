#pragma once

class clsOption;

// The condominium unit's individual factor: floor level × position × grade,
// rounded by the option item "個別格差" (its method and digit position).
double CalcKobetu2Ritu(double kaiso, double iti, double hinto, const clsOption& option);
