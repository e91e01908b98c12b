// Every window a report's tree opens, and the master editor, registered as
// the program registers them at start-up; and the fixture that does so.
#pragma once

#include "document/MstFixture.h"
#include "document/Touten.h"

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

// A master and a data folder "Dat" with every tree screen registered, the
// user's settings kept in a folder of the test's own.
class TreeScreensTest : public MstTest {
protected:
    void SetUp() override
    {
        MstTest::SetUp();
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.file("config").toLocal8Bit());
        openMaster();
        RegisterTreeScreens();
        SetTotenConvOn(false);
        data = folder("Dat");
    }
    void TearDown() override
    {
        SetTotenConvOn(true);
        qputenv("XDG_CONFIG_HOME", savedConfig_);
        MstTest::TearDown();
    }

    QString data;

private:
    QByteArray savedConfig_;
};
