#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

namespace dao {
class Database;
}

// The open document as every window sees it: the current data folder, the
// open item (report or standard lot) and its databases, the current node and
// whether the active screen holds unsaved input. Windows never read another
// window's controls for these; they ask the session and follow its signals.
// The data folder and the open item are the process-wide settings of
// common/Folders, so code that reads DatFolder() and CurrentItemCode() sees
// the same values.
class DocumentSession : public QObject {
    Q_OBJECT
public:
    static DocumentSession& instance();

    QString dataFolder() const;
    void setDataFolder(const QString& folder);

    std::int32_t currentItemCode() const;
    // Opens the item of the data folder: the item code, no node, no unsaved input.
    void openItem(const QString& folder, std::int32_t itemCode);
    // Closes the item and its databases; the data folder stays.
    void closeItem();
    bool hasOpenItem() const { return currentItemCode() != 0; }

    // The report database of the open item's folder, opened on first use
    // through the one opener (never created). nullptr when it cannot be opened;
    // the opener has told the user why.
    dao::Database* reportDatabase();

    std::int32_t currentNodeCode() const { return nodeCode_; }
    QString currentNodeKey() const { return nodeKey_; }
    void setCurrentNode(std::int32_t nodeCode, const QString& nodeKey);

    bool isModified() const { return modified_; }
    void setModified(bool modified);

    // What the property window shows: the comment, formula and value of the
    // field in focus on the active screen, as that screen last published them
    // (empty texts for none). Every publication is announced, so a window
    // that joins late shows the present state and one that follows shows each
    // change.
    void showFieldProperty(const QString& comment, const QString& formula, const QString& value);
    QString propertyComment() const { return propertyComment_; }
    QString propertyFormula() const { return propertyFormula_; }
    QString propertyValue() const { return propertyValue_; }

    // Step navigation of the report screens: the tree window answers these.
    void requestNextStep(const QString& nodeKey) { emit nextStepRequested(nodeKey); }
    void requestPrevStep(const QString& nodeKey) { emit prevStepRequested(nodeKey); }

signals:
    void dataFolderChanged(const QString& folder);
    void itemChanged(std::int32_t itemCode);
    void nodeChanged(std::int32_t nodeCode, const QString& nodeKey);
    void modifiedChanged(bool modified);
    void fieldPropertyChanged(const QString& comment, const QString& formula, const QString& value);
    void nextStepRequested(const QString& nodeKey);
    void prevStepRequested(const QString& nodeKey);

private:
    DocumentSession();
    ~DocumentSession() override;
    void closeDatabases();

    std::unique_ptr<dao::Database> reportDb_;
    std::int32_t nodeCode_ = 0;
    QString nodeKey_;
    bool modified_ = false;
    QString propertyComment_;
    QString propertyFormula_;
    QString propertyValue_;
};
