#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <memory>

class ClaSpread;
class SpreadGrid;

// The docked property window: the comment, the formula and the value of the
// field in focus, as the active report screen publishes them in the document
// session.
class frmProperty : public QWidget {
    Q_OBJECT
public:
    explicit frmProperty(QWidget* parent = nullptr);
    ~frmProperty() override;

    Q_INVOKABLE void Load_Property(const QString& strComent, const QString& strFormula, const QString& strValue);
    Q_INVOKABLE void SetBarPicture(const QString& resourceId);

    SpreadGrid* grid() const;
    QSize sizeHint() const override;
    const ClaSpread& spread() const { return *spd_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void fitGrid();

    std::unique_ptr<ClaSpread> spd_;
    QString barPicture_;
    QPixmap background_;
};
