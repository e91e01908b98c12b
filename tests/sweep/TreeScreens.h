// Every window a report's tree opens, and the master editor, registered as
// the program registers them at start-up.
#pragma once

#include "masters/MasterForms.h"
#include "screens/building/BuildingForms.h"
#include "screens/general/GeneralForms.h"
#include "screens/income/IncomeForms.h"
#include "screens/land/LandForms.h"
#include "screens/value/ValueForms.h"
#include "shell/StartUp.h"

inline void RegisterTreeScreens()
{
    RegisterShellForms();
    RegisterMasterForms();
    RegisterGeneralForms();
    RegisterLandForms();
    RegisterBuildingForms();
    RegisterValueForms();
    RegisterIncomeForms();
}
