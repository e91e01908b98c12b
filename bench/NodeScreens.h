// The node screens of a report's tree, as the recalculation and screen-switch
// benches walk them: every screen registered as the program registers it, and
// the nodes of each screen in the walk's order. A node whose screen is not
// registered stops the bench, since passing over it would make the figures
// look better than the program is.
#pragma once

#include "BenchReport.h"
#include "MixedReport.h"
#include "common/widgets/FormRegistry.h"
#include "db/MduDBCom.h"
#include "screens/building/BuildingForms.h"
#include "screens/general/GeneralForms.h"
#include "screens/income/IncomeForms.h"
#include "screens/land/LandForms.h"
#include "screens/value/ValueForms.h"
#include "shell/Recalculation.h"
#include "shell/PropertyTreeModel.h"
#include "shell/StartUp.h"
#include "shell/frmMenu.h"

#include <QMap>
#include <QTemporaryDir>
#include <QString>
#include <cstdio>
#include <vector>

// The transfer wizards are left out: they open from the menus, never from a node.
inline void RegisterNodeScreens()
{
    RegisterShellForms();
    RegisterBuildingForms();
    RegisterLandForms();
    RegisterGeneralForms();
    RegisterValueForms();
    RegisterIncomeForms();
}

// Each screen's nodes (their keys) in the walk's order; false, having said
// which, when a node's screen is not registered.
inline bool NodesByScreen(frmMenu& menu, const char* bench, QMap<QString, std::vector<QString>>& byScreen)
{
    for (PropertyNode* n : Recalculation::order(menu.model().reportNode())) {
        const QString name = menu.model().GetNodeFormName(n);
        if (name.isEmpty())
            continue;
        if (!IsFormClassRegistered(name)) {
            std::printf("%s: the screen %s of the node %s is not registered\n", bench, qPrintable(name),
                        qPrintable(n->text));
            return false;
        }
        byScreen[name].push_back(n->key);
    }
    return true;
}

// The mixed report of N properties in a folder of its own, closed again, and
// every node screen registered: what the walk and the clicks start from.
inline bool MakeMixedBenchReport(const QTemporaryDir& dir, const char* bench, int properties, BenchReport& folder,
                                 MixedReport& made)
{
    dao::Database db;
    if (!MakeBenchReport(dir, bench, db, folder))
        return false;
    made = BuildMixedReport(db, properties);
    CloseDB(db);
    RegisterNodeScreens();
    return true;
}
