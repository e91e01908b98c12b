#pragma once

class QFrame;
class QLabel;
class QString;
class QWidget;

// The pale band at the top of the input dialogs: a large bold title over a
// one-line prompt.
struct DialogBand {
    QFrame* band = nullptr;
    QLabel* title = nullptr;
    QLabel* prompt = nullptr;
};

// A new band in `parent`; the caller names the labels and lays the band out.
DialogBand NewDialogBand(QWidget* parent, const QString& title, const QString& prompt);
