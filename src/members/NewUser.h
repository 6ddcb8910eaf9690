#pragma once

#include "members/MemberImages.h"
#include "members/MemberStore.h"

#include <QMainWindow>
#include <memory>

namespace Ui {
class NewUser;
}

class AppContext;
class Navigation;
enum class MsgIcon;
class QImage;
class QLabel;
class MemberListModel;

// The member window: registers new members, shows registered ones and stores their photographs
// and specimen signatures. A password panel covers it every time it is shown. Its fixed layout,
// with the controls named below, is NewUser.ui.
class NewUser : public QMainWindow {
    Q_OBJECT
public:
    NewUser(AppContext& app, Navigation& navigation, QWidget* parent = nullptr);
    ~NewUser() override;

    // Loading
    void Form_Load();
    void ReadLastRecordID();
    void FillMemberList();
    void LockEntryFields();
    void UnlockEntryFields();

    // Password panel
    void PasswordOK_Click();
    void Cloze_Click();

    // Registering
    void AddNew_Click();
    void NewRegister_Click();
    void Cancel_Click();
    void Backz_Click();

    // Browsing
    void List1_Click();
    void DisplayRecord(const QString& recordNo);

    // Photographs and signatures
    void AddPhoto_Click();
    void AddSign_Click();

    // The record number of the last member row, raised at each registration.
    int LastRecordID() const;
    QString statusPanelText() const;

    // Whether an existing image may be overwritten; the file's own permission unless a test
    // puts another check in its place.
    void setOverwriteCheck(memberimages::OverwriteCheck check);

protected:
    void closeEvent(QCloseEvent* event) override; // acts as Back, then the window is unloaded
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void completeWindow();
    void completeEntryFrame();
    void completeList();

    void showPasswordPanel();
    void leave();
    void setEntryFieldsEnabled(bool enabled);
    void setStatus(const QString& text);
    QString dateBoxText() const;
    void showDateInBox(const QDate& date);
    void showTodayInBox();
    QString addressText() const;
    void setAddressText(const QString& text);
    void say(const QString& text, MsgIcon icon);

    void showCurrentLine();

    void storeImage(memberimages::Kind kind);
    void showPreview(memberimages::Kind kind, const QImage& image);
    void hidePreviews();

    AppContext& m_app;
    Navigation& m_navigation;
    MemberStore m_store;
    std::unique_ptr<Ui::NewUser> ui; // the controls NewUser.ui lays out
    MemberListModel* m_lines;        // what List1 shows
    memberimages::OverwriteCheck m_mayOverwrite = memberimages::fileIsWritable;
    int m_maskYear = 0;      // the year the date box is fixed to, that of the window's loading
    int m_displayedRow = -1; // the list line whose member the boxes show
    bool m_listKeyInProgress = false;

    // Made here: NewUser.ui gives no widgets of a status bar.
    QLabel* statusPanel = nullptr;
};
