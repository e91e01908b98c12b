#pragma once

#include <QSslCertificate>
#include <QString>
#include <functional>

// The update check. The host and the product's section of the published
// version file are settings of the installation (DefStyle.ini [FrmVerCheck]
// "Host", "Section"); without a host nothing is requested. The file is fetched
// over HTTPS with the certificate verified, without blocking the window, and
// saved as AppFolder()/QsQuelboVer.Ini.

enum class VersionCheckResult { Newer, Current, Unreachable };

// Mode 1 at start-up (silent unless there is news and the user has not turned
// the window off), 0 from the version window (always answers). `done` runs
// when the answer is known, after any window or box.
void CheckNewVersion(int mode, std::function<void(VersionCheckResult)> done = {});

// Versions compared part by part as numbers: "1.03.100" is newer than "1.03.25".
// Empty texts are never newer.
bool IsNewerVersion(const QString& published, const QString& current);

// The key's text from the saved version file, "" when absent.
QString ReadVerIni(const QString& section, const QString& key);

// Where the version file and the login page live: "https://" + host.
QString VersionHostUrl();
// A download address is opened only when it is https on the update host.
bool IsTrustedDownloadUrl(const QString& url);

// Further trusted certificates (tests trust their own server's).
void SetVersionCheckCaCertificates(const QList<QSslCertificate>& certificates);
// Start-up and About windows as the check shows them; tests replace it.
// Mode 0 start-up texts, 1 About texts.
void SetNewVersionPresenter(std::function<void(int mode)> presenter);
