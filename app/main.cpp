/*
 * Brings the program up in stages: Qt and the interface helpers first, then the forms of each area
 * and the functions handed over for options, pages and sheets, and last the main window and the
 * event loop. Nothing registered here is passed to Main(), so the registrations stand before it.
 */
#include "common/AppFolder.h"
#include "platform/notice/MessageBox.h"
#include "platform/ui/AccessKeys.h"
#include "platform/ui/EventLoopChoice.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/FocusShown.h"
#include "platform/ui/MessageBoxPresenter.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/QtTranslations.h"
#include "print/BreakdownSheets.h"
#include "print/ReportFrame.h"
#include "screens/building/BuildingForms.h"
#include "screens/land/LandForms.h"
#include "screens/general/GeneralForms.h"
#include "screens/general/frmWizGroup.h"
#include "screens/income/BreakdownPrint.h"
#include "screens/income/IncomeForms.h"
#include "screens/value/ValueForms.h"
#include "shell/frmDlgHOption.h"
#include "shell/PageDocumentMaker.h"
#include "shell/SheetPrint.h"
#include "shell/StartUp.h"
#include "shell/SystemEnd.h"
#include "shell/frmMain.h"
#include "transfer/wizards/TransferForms.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Stands before the application object because Qt settles on its event dispatcher while
    // constructing that.
    ui::useQtEventLoop();
    QApplication app(argc, argv);
    ui::installQtTranslations();
    ui::setProgramTitle(QStringLiteral("クエルボ"));
    ui::installMessageBoxes();
    ui::installWindowPlacement();
    ui::installFocusReturn();
    ui::installFocusShown();
    ui::installAccessKeys();
    // Qt can tell the program's directory only once the application object exists.
    SetAppFolder(QCoreApplication::applicationDirPath());
    RegisterBuildingForms();
    RegisterLandForms();
    RegisterGeneralForms();
    RegisterValueForms();
    RegisterIncomeForms();
    RegisterTransferForms();
    SetGroupOptionDefaults(ShowHOption);
    SetPageDocumentMaker(MakeReportPageDocument);
    SetBreakdownSheetPrinter(SheetPrinter(MakeBreakdownSheet));
    // A log-out or shutdown ends the program as 終了 does, its locks let go.
    SystemEnd::watch();
    frmMain* main = Main();
    // Without a main window the process ends with exit code 0 and never enters the event loop.
    if (!main)
        return 0;
    // A request to end that arrived during start-up is passed on here, as soon as there is a
    // window to take it.
    if (SystemEnd::received())
        main->EndBySystem();
    return app.exec();
}
