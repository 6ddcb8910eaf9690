#pragma once

#include "members/MemberImages.h"
#include "members/MemberStore.h"

#include <QMainWindow>
#include <array>

class AppContext;
class Navigation;
enum class MsgIcon;
class QGroupBox;
class QImage;
class QLabel;
class QLineEdit;
class QListView;
class MemberListModel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

// The member window: registers new members, shows registered ones and stores their photographs
// and specimen signatures. A password panel covers it every time it is shown.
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
    void buildWindow();
    QGroupBox* buildPasswordPanel();
    QGroupBox* buildEntryFrame();
    QWidget* buildButtons();
    QGroupBox* buildListFrame();
    QGroupBox* buildImageFrame();
    QWidget* buildPreviews();
    void setTabOrders();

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
    MemberListModel* m_lines; // what List1 shows
    memberimages::OverwriteCheck m_mayOverwrite = memberimages::fileIsWritable;
    int m_maskYear = 0;      // the year the date box is fixed to, that of the window's loading
    int m_displayedRow = -1; // the list line whose member the boxes show
    bool m_listKeyInProgress = false;

    QStackedWidget* m_pages = nullptr;
    QWidget* m_workingArea = nullptr;

    // Password panel
    QGroupBox* Frame5 = nullptr;
    QLabel* Label17 = nullptr;
    QLineEdit* Text6 = nullptr;
    QPushButton* PasswordOK = nullptr;
    QPushButton* Cloze = nullptr;

    // Entry
    QGroupBox* Frame1 = nullptr;
    std::array<QLabel*, 4> Label1{};
    QLineEdit* Text1_0 = nullptr;
    QLineEdit* Text1_1 = nullptr;
    QPlainTextEdit* Text1_2 = nullptr;
    QLineEdit* Mask1 = nullptr;
    QLabel* Image4_0 = nullptr;
    QPushButton* NewRegister = nullptr;
    QPushButton* AddNew = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Backz = nullptr;

    // List
    QGroupBox* Frame2 = nullptr;
    QListView* List1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* statusPanel = nullptr;

    // Photographs and signatures
    QGroupBox* Frame3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* AddPhoto = nullptr;
    QPushButton* AddSign = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Image4_1 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QGroupBox* Frame7 = nullptr;
    QLabel* Image3 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
};
