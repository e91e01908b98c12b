/*
 * Runs the version check against an HTTPS server inside the test process and looks at the result,
 * the requests for the new-version window and the message boxes. The fixture makes the server's
 * certificate the accepted one and records window requests in a list. A test writes the host with
 * settings(), puts the published ini text in https.body and then calls run(), which turns an event
 * loop that serves both the check and the server. Version comparison is tested directly, without
 * the server.
 */
#include "ProgramFolderFixture.h"
#include "shell/FrmVerCheck.h"
#include "shell/VersionCheck.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QPlainTextEdit>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>

namespace {

QString ShellTestData(const char* name)
{
    return QString::fromUtf8(QS_TESTS_DIR "/shell/data/") + QString::fromUtf8(name);
}

// A loopback HTTPS server answering one path with a fixed status and body.
class LoopbackHttps {
public:
    LoopbackHttps()
    {
        QFile crt(ShellTestData("loopback.crt"));
        QFile key(ShellTestData("loopback.key"));
        crt.open(QIODevice::ReadOnly);
        key.open(QIODevice::ReadOnly);
        cert = QSslCertificate(crt.readAll(), QSsl::Pem);
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(cert);
        conf.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa, QSsl::Pem));
        // The server asks the client for no certificate; only the client's check of the server is
        // under test.
        conf.setPeerVerifyMode(QSslSocket::VerifyNone);
        server.setSslConfiguration(conf);
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                auto* buffer = new QByteArray;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
                    buffer->append(s->readAll());
                    // A request may arrive in pieces, so nothing is answered or counted until the
                    // blank line that ends the headers is in.
                    if (!buffer->contains("\r\n\r\n"))
                        return;
                    ++requests;
                    // "GET /path HTTP/1.1" split at spaces has the path as item 1; value() gives
                    // an empty array when there is none, which ends in the 404 answer.
                    const QByteArray path = buffer->split(' ').value(1);
                    const bool found = path == "/VerCheck/QsQuelboVerCheck/QsQuelboVer.Ini";
                    // The member is read when the request comes, so a test can change the
                    // published text between runs.
                    const QByteArray body = found ? this->body : QByteArray("missing");
                    const QByteArray head = found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n";
                    s->write(head + "Content-Length: " + QByteArray::number(body.size()) +
                             "\r\nConnection: close\r\n\r\n" + body);
                    s->disconnectFromHost();
                    delete buffer;
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        // Port 0 lets the system pick a free port, which host() then reports.
        server.listen(QHostAddress::LocalHost, 0);
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(server.serverPort()); }

    QSslServer server;
    QSslCertificate cert;
    QByteArray body;
    int requests = 0;
};

}  // namespace

class VersionCheckTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(QSslSocket::supportsSsl());
        ASSERT_TRUE(https.server.isListening());
        SetVersionCheckCaCertificates({https.cert});
        SetNewVersionPresenter([this](int mode) { shown << mode; });
    }
    // The presenter captures this fixture, so it is taken out before the fixture goes.
    void TearDown() override
    {
        SetVersionCheckCaCertificates({});
        SetNewVersionPresenter({});
        ProgramFolderTest::TearDown();
    }
    void settings(const QString& host)
    {
        WriteIni(QStringLiteral("FrmVerCheck"), QStringLiteral("Host"), defStyle(), host);
        WriteIni(QStringLiteral("FrmVerCheck"), QStringLiteral("Section"), defStyle(), QStringLiteral("QsQuelbo"));
    }
    VersionCheckResult run(int mode)
    {
        QEventLoop loop;
        // A timeout leaves this value too, so the check of finished below is what tells a real
        // Unreachable from no answer at all.
        VersionCheckResult result = VersionCheckResult::Unreachable;
        bool finished = false;
        CheckNewVersion(mode, [&](VersionCheckResult r) {
            result = r;
            finished = true;
            loop.quit();
        });
        // The callback may run before CheckNewVersion returns. A quit() sent before exec() has no
        // effect, so entering the loop then would wait out the full 15 seconds.
        if (!finished) {
            QTimer::singleShot(15000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        EXPECT_TRUE(finished);
        return result;
    }

    LoopbackHttps https;
    QList<int> shown;
};

TEST(VersionCompare, PartsCompareAsNumbers)
{
    // As text "1.03.100" sorts before "1.03.25", but as numbers 100 is above 25. A version that
    // merely lacks the last part is not newer, and an empty or non-numeric one on the published
    // side gives false, as does an empty current one.
    const struct {
        const char* published;
        const char* current;
        bool newer;
    } cases[] = {
        {"2024.11.07", "2024.11.06", true},  {"2024.11.06", "2024.11.06", false},
        {"1.03.100", "1.03.25", true},       {"1.03.25", "1.03.100", false},
        {"2025.1.1", "2024.11.06", true},    {"2024.11", "2024.11.06", false},
        {"", "2024.11.06", false},           {"2024.11.07", "", false},
        {"next", "2024.11.06", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNewerVersion(QString::fromUtf8(c.published), QString::fromUtf8(c.current)), c.newer)
            << c.published << " vs " << c.current;
}

TEST_F(VersionCheckTest, NewerSameAndUnreachableOverHttps)
{
    settings(https.host());
    // Mode 1 reads key 1 and mode 0 key 2, so one body gives both outcomes. The doubled backslash
    // puts a backslash and an n in the ini, not a line break.
    https.body = "[QsQuelbo]\r\n1=2024.11.07\r\n2=2024.11.06\r\nMsg=New\\nversion\r\n";

    // Start-up: newer, the new-version window with the start-up texts.
    EXPECT_EQ(run(1), VersionCheckResult::Newer);
    EXPECT_EQ(shown, QList<int>{0});
    EXPECT_TRUE(QFileInfo::exists(app + QStringLiteral("QsQuelboVer.Ini")));
    EXPECT_EQ(boxes.count(), 0);

    // The About box reads key 2: the same version.
    EXPECT_EQ(run(0), VersionCheckResult::Current);
    EXPECT_EQ(boxes.last().text, QStringLiteral("現在のバージョンは最新です。"));

    // The user asked not to see the window at start-up.
    SaveAppSetting(QStringLiteral("FrmVerCheck"), QStringLiteral("ExeOpen"), QStringLiteral("1"));
    shown.clear();
    // The choice holds back the window only; the result is still Newer.
    EXPECT_EQ(run(1), VersionCheckResult::Newer);
    EXPECT_TRUE(shown.isEmpty());

    // Unreachable: silent at start-up, told from the About box.
    https.server.close();
    // The box from the earlier About run would otherwise be counted as one shown at start-up.
    boxes.clear();
    EXPECT_EQ(run(1), VersionCheckResult::Unreachable);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(run(0), VersionCheckResult::Unreachable);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("確認がとれませんでした。")));
}

TEST_F(VersionCheckTest, AnUntrustedCertificateOrNoHostIsNoAnswer)
{
    SetVersionCheckCaCertificates({});
    settings(https.host());
    // A version this high would give Newer if the answer were accepted, so Unreachable can only
    // come from the certificate.
    https.body = "[QsQuelbo]\r\n1=2099.1.1\r\n";
    EXPECT_EQ(run(1), VersionCheckResult::Unreachable);
    EXPECT_TRUE(shown.isEmpty());

    settings(QString());
    // With no host the result is the same as for a failed connection; the unchanged count shows
    // that the server got no request.
    const int before = https.requests;
    EXPECT_EQ(run(1), VersionCheckResult::Unreachable);
    EXPECT_EQ(https.requests, before);
}

TEST_F(VersionCheckTest, OnlyHttpsDownloadLinksOnTheUpdateHostOpen)
{
    settings(https.host());
    const QString port = QString::number(https.server.serverPort());
    // Scheme, host and port must all match the configured host. The fourth address has the right
    // host but no port, which for https means 443 and not the server's own.
    const struct {
        QString url;
        bool trusted;
    } cases[] = {
        {QStringLiteral("https://127.0.0.1:") + port + QStringLiteral("/setup.exe"), true},
        {QStringLiteral("http://127.0.0.1:") + port + QStringLiteral("/setup.exe"), false},
        {QStringLiteral("https://example.invalid/setup.exe"), false},
        {QStringLiteral("https://127.0.0.1/setup.exe"), false},
        {QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsTrustedDownloadUrl(c.url), c.trusted) << c.url.toStdString();

    // The window shows the message with its line breaks and the stored choice.
    https.body = "[QsQuelbo]\r\n1=2099.1.1\r\nMsg=line1\\nline2\r\n";
    // The check runs before the window is filled, since the message comes from the text it
    // fetched.
    EXPECT_EQ(run(1), VersionCheckResult::Newer);
    FrmVerCheck win;
    win.Fill(0);
    EXPECT_EQ(win.messageBox()->toPlainText(), QStringLiteral("line1\nline2"));
}
