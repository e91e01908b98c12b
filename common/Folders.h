#pragma once

#include <QString>
#include <cstdint>

// The process-wide folder settings beside AppFolder. Each ends in "/" once not
// empty; the start-up fills them, tests set them. The folders that always lie
// under the program folder (Kihon, TmpFolder, Trash, Tmp, Option) and the
// master folder fall back to it while unset, so no caller ever works in the
// current directory.

QString KihonFolder();     // templates: QsMST.mdb and Option/NN/QsHyoka.mdb; AppFolder + "Kihon/"
QString RootFolder();      // data root; may be empty
QString DatFolder();       // current data folder; may be empty
QString MstFolder();       // master database; empty setting: AppFolder + "Mst/"
QString MstH01Folder();    // standard-lot master database; may be empty
QString TemplateFolder();  // AppFolder + "TmpFolder/"
QString TrashFolder();     // AppFolder + "Trash/"
QString WorkFolder();      // AppFolder + "Tmp/"
QString OptionFolder();    // per-format working copies; AppFolder + "Option/"

void SetKihonFolder(const QString& folder);
void SetRootFolder(const QString& folder);
void SetDatFolder(const QString& folder);
void SetMstFolder(const QString& folder);
void SetMstH01Folder(const QString& folder);
void SetTemplateFolder(const QString& folder);
void SetTrashFolder(const QString& folder);
void SetWorkFolder(const QString& folder);
void SetOptionFolder(const QString& folder);
// Every setting back to unset, the open item to 0.
void ResetFolderSettings();

// The code of the item opened last from the home screen; 0 for none.
std::int32_t CurrentItemCode();
void SetCurrentItemCode(std::int32_t code);

// True when both name the same folder: compared as canonical paths when they
// exist, else as cleaned absolute paths (a trailing "/" does not count).
bool SameFolder(const QString& a, const QString& b);
