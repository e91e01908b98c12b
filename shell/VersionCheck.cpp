/*
 * Finds out whether a newer version has been published and tells the user. CheckNewVersion reads
 * the host and section from DefStyle.ini, downloads the version file into the program folder,
 * reads the published number back from that saved copy and compares it with the running version.
 * The download is asynchronous, so the outcome is decided in a callback that runs from the event
 * loop after CheckNewVersion has returned; only a missing host is answered at once. The extra
 * certificates and the window presenter are process-wide settings and take effect from the next
 * use on.
 */
#include "shell/VersionCheck.h"

#include "common/AppFolder.h"
#include "common/IniFiles.h"
#include "common/ProgramVersion.h"
#include "platform/notice/MessageBox.h"
#include "shell/FrmVerCheck.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslConfiguration>
#include <QUrl>

namespace {

const QString kVerSection = QStringLiteral("FrmVerCheck");
const QString kVerFile = QStringLiteral("QsQuelboVer.Ini");
// At most this many bytes of a reply are read and saved.
constexpr qint64 kMaxVerBytes = 1000000;
constexpr int kConnectTimeoutMs = 10000;

// Kept inside a function so that it is constructed at first use; the reference lets the setter
// replace the list.
QList<QSslCertificate>& extraCas()
{
    static QList<QSslCertificate> cas;
    return cas;
}

std::function<void(int)>& presenter()
{
    static std::function<void(int)> p;
    return p;
}

// An absent key and one holding only blanks both give an empty text.
QString VerSetting(const QString& key)
{
    return ReadIni(kVerSection, key, AppFolder() + QStringLiteral("DefStyle.ini"), QString()).trimmed();
}

// Created at the first request, when the application object exists, and kept until the process
// ends, so replies in progress never lose their manager.
QNetworkAccessManager& Network()
{
    static QNetworkAccessManager* nam = new QNetworkAccessManager;
    return *nam;
}

void ShowNewVersion(int windowMode)
{
    if (presenter()) {
        presenter()(windowMode);
        return;
    }
    FrmVerCheck w;
    w.Disp(windowMode);
}

// Fetches the version file and saves it; calls back with success.
void DownloadVerFile(std::function<void(bool)> done)
{
    const QString host = VersionHostUrl();
    if (host.isEmpty()) {
        done(false);
        return;
    }
    QNetworkRequest req(QUrl(host + QStringLiteral("/VerCheck/QsQuelboVerCheck/") + kVerFile));
    // Bypasses any cache, as an old copy would hide a new release.
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("GetVerFile"));
    req.setTransferTimeout(kConnectTimeoutMs);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    // Added to the system's default certificates, not put in their place.
    if (!extraCas().isEmpty())
        ssl.addCaCertificates(extraCas());
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    req.setSslConfiguration(ssl);
    QNetworkReply* reply = Network().get(req);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done] {
        // Deleted later, not here, because the reply is still emitting the signal being handled.
        reply->deleteLater();
        // Without an HTTP answer the attribute is empty and reads as 0, which the range test
        // rejects too.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
            done(false);
            return;
        }
        const QByteArray body = reply->read(kMaxVerBytes);
        // QSaveFile replaces the earlier version file only on commit, so a failed write leaves
        // that one as it was.
        QSaveFile file(AppFolder() + kVerFile);
        done(file.open(QIODevice::WriteOnly) && file.write(body) == body.size() && file.commit());
    });
}

// One part that is not a number clears `ok` for the whole text: "1.a.3" and "1..3" both fail.
QList<qint64> VersionParts(const QString& text, bool& ok)
{
    QList<qint64> parts;
    ok = true;
    for (const QString& p : text.trimmed().split(QLatin1Char('.'))) {
        bool n = false;
        parts << p.trimmed().toLongLong(&n);
        ok = ok && n;
    }
    return parts;
}

}  // namespace

QString VersionHostUrl()
{
    const QString host = VerSetting(QStringLiteral("Host"));
    return host.isEmpty() ? QString() : QStringLiteral("https://") + host;
}

bool IsTrustedDownloadUrl(const QString& url)
{
    const QString host = VersionHostUrl();
    if (host.isEmpty())
        return false;
    const QUrl u(url, QUrl::StrictMode);
    const QUrl h(host);
    // port(443) fills in the default, so an address with ":443" and one without a port count as
    // the same.
    return u.isValid() && u.scheme() == QStringLiteral("https") &&
           u.host().compare(h.host(), Qt::CaseInsensitive) == 0 && u.port(443) == h.port(443);
}

// An unreadable version on either side means "not newer", so a damaged version file announces
// nothing.
bool IsNewerVersion(const QString& published, const QString& current)
{
    if (published.trimmed().isEmpty() || current.trimmed().isEmpty())
        return false;
    bool okP = false, okC = false;
    const QList<qint64> p = VersionParts(published, okP);
    const QList<qint64> c = VersionParts(current, okC);
    if (!okP || !okC)
        return false;
    // Missing parts count as 0: "1.2" equals "1.2.0", and "1.2.1" is newer than "1.2" because the
    // third parts are 1 and 0.
    for (int i = 0; i < std::max(p.size(), c.size()); ++i) {
        const qint64 a = i < p.size() ? p[i] : 0;
        const qint64 b = i < c.size() ? c[i] : 0;
        if (a != b)
            return a > b;
    }
    return false;
}

QString ReadVerIni(const QString& section, const QString& key)
{
    return ReadIni(section, key, AppFolder() + kVerFile, QString());
}

void SetVersionCheckCaCertificates(const QList<QSslCertificate>& certificates)
{
    extraCas() = certificates;
}

void SetNewVersionPresenter(std::function<void(int)> p)
{
    presenter() = std::move(p);
}

void CheckNewVersion(int mode, std::function<void(VersionCheckResult)> done)
{
    const bool about = mode == 0;
    const QString section = VerSetting(QStringLiteral("Section"));
    // Lets the code below report its result without testing each time whether a callback was
    // given.
    auto finish = [done](VersionCheckResult r) {
        if (done)
            done(r);
    };
    if (VersionHostUrl().isEmpty()) {
        // No host configured: nothing is asked, and the About box says so.
        if (about)
            ui::msgBox(QStringLiteral("確認がとれませんでした。\r\nしばらくして、再度確認をしてください。\r\n"),
                       ui::MsgIcon::Information);
        finish(VersionCheckResult::Unreachable);
        return;
    }
    // Everything is captured by value, since the locals are gone when the answer arrives.
    DownloadVerFile([about, section, finish](bool fetched) {
        // An exception must not pass through Qt's signal delivery; it is turned into an
        // Unreachable result.
        try {
            if (!fetched) {
                if (about)
                    ui::msgBox(QStringLiteral("確認がとれませんでした。\r\nしばらくして、再度確認をしてください。\r\n"),
                               ui::MsgIcon::Information);
                finish(VersionCheckResult::Unreachable);
                return;
            }
            // The section holds two numbers: key "2" is compared for the version window, key "1"
            // at start-up.
            const QString published = ReadVerIni(section, about ? QStringLiteral("2") : QStringLiteral("1"));
            if (!IsNewerVersion(published, ProgramVersionText())) {
                if (about)
                    ui::msgBox(QStringLiteral("現在のバージョンは最新です。"), ui::MsgIcon::Information);
                finish(VersionCheckResult::Current);
                return;
            }
            // A saved "ExeOpen" of 1 only keeps the start-up window away; the result is still
            // Newer.
            if (about)
                ShowNewVersion(1);
            else if (FrmVerCheck::NLCnvN(GetAppSetting(kVerSection, QStringLiteral("ExeOpen"), QString())) != 1)
                ShowNewVersion(0);
            finish(VersionCheckResult::Newer);
        } catch (...) {
            finish(VersionCheckResult::Unreachable);
        }
    });
}
