#pragma once

#include "platform/notice/MessageBox.h"
#include "support/DesktopInput.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

// While it lives, the program's message boxes show for real (not recorded)
// and each is answered with Enter, as a person does, once it is the active
// window; their texts are kept.
class RealBoxAnswer {
public:
    RealBoxAnswer() : recorder_(ui::setMsgHandler({}))
    {
        // A driver that closes windows nobody asked for leaves the boxes to this.
        qApp->setProperty(kAnsweringProperty, qApp->property(kAnsweringProperty).toInt() + 1);
        poll_.setInterval(20);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || QApplication::activeWindow() != box || box == answering_)
                return;
            answering_ = box;
            texts << box->text();
            desktop::enter();
            if (!desktop::waitUntil([box] { return !box->isVisible(); }, 5000))
                box->reject();
            answering_ = nullptr;
        });
        poll_.start();
    }
    ~RealBoxAnswer()
    {
        qApp->setProperty(kAnsweringProperty, qApp->property(kAnsweringProperty).toInt() - 1);
        poll_.stop();
        ui::setMsgHandler(recorder_);
    }
    RealBoxAnswer(const RealBoxAnswer&) = delete;
    RealBoxAnswer& operator=(const RealBoxAnswer&) = delete;

    // Waits until `count` boxes have been answered and none shows.
    bool waitAnswered(int count = 1)
    {
        return desktop::waitUntil([&] { return texts.size() >= count && !QApplication::activeModalWidget(); });
    }

    QStringList texts;

    static constexpr const char* kAnsweringProperty = "qsRealBoxesAnswered";

private:
    ui::MsgHandler recorder_;
    QTimer poll_;
    QMessageBox* answering_ = nullptr;
};
