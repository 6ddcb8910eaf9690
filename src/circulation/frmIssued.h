#pragma once

#include "circulation/Ledger.h"
#include "circulation/Listing.h"

#include <QDate>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class AppContext;
class AppError;
class Navigation;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class ListingModel;
class QListView;
class QMenu;
class QPushButton;
namespace Ui {
class frmIssued;
}

// The issue-return desk: the availability check and issue, returns, the circulation listings
// and their saved files, the hand-over to the report program, and the identity views. Made once
// per run and hidden and shown; its close box ends the program.
class frmIssued : public QMainWindow {
    Q_OBJECT
public:
    frmIssued(AppContext& app, Navigation& navigation, QWidget* parent = nullptr);
    ~frmIssued() override;

    void Form_Load();

    // Check and issue
    void Doc_Status_Click();
    void Okay_Click();
    void FindMember();
    void AskPassword();

    // Return
    void Returned_Click();
    void RecordReturn();

    // Listings
    void All_Issued_Click();
    void ListAllIssued_Click();
    void Issued_1User_Click();
    void IssueDet_1Doc_Click();
    void MemList_Click();
    void ListMembers();
    void SaveList_Click();
    void Issued_Member_Click();
    void ReadPeriod();
    void ClearListing();

    // Identity views
    void ViewSign_Click();
    void PhotoView_Click();

    void Backz_Click();
    void Aboutz_Click();

    // Window state
    bool MemberFound = false;
    QString MemberName;
    QString DocTitle;
    bool ReturnPending = false;
    QString ListHeading;
    QDate PeriodFrom;
    QDate PeriodTo;

protected:
    void closeEvent(QCloseEvent* event) override; // Form_QueryUnload

private:
    // What the last availability check accepted for issue, after its question was answered Yes.
    struct Accepted {
        QString memberId;
        QString docId;
        QString memberName;
        QString title;
    };

    void takeControls();
    void connectControls();

    struct IdentityView;
    void showIdentity(const QString& id, const IdentityView& view);

    void recordIssue();
    void hidePasswordBox();
    QDate today() const;
    // Shows the listing read, with its heading and totals, or says that there is nothing to
    // list; a listing that cannot be read leaves the lines shown and their heading.
    void readListing(const std::function<circulation::Listing()>& read);
    // The one box for a database failure where the desk has no text of its own; the whole
    // driver text goes to the diagnostic output.
    void sayDatabaseFailure(const AppError& error, const char* doing);

    AppContext& m_app;
    Navigation& m_navigation;
    circulation::Ledger m_ledger;
    std::optional<Accepted> m_accepted;
    ListingModel* m_shown; // the listing List1 shows, which Save List writes
    std::unique_ptr<Ui::frmIssued> ui;

public:
    // Controls, by their design names.
    QGroupBox* Frame2 = nullptr;
    QLabel* Label1[2] = {};
    QLineEdit* Text1[2] = {};
    QPushButton* Doc_Status = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Okay = nullptr;

    QGroupBox* Frame3 = nullptr;
    QLabel* Label6[3] = {};
    QLineEdit* Text2[2] = {};
    QLineEdit* Mask1 = nullptr;
    QPushButton* Returned = nullptr;

    QGroupBox* Frame5 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo4 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QPushButton* Issued_1User = nullptr;
    QLineEdit* Text4 = nullptr;
    QPushButton* IssueDet_1Doc = nullptr;

    QGroupBox* Frame9 = nullptr;
    QPushButton* All_Issued = nullptr;

    QListView* List1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label10 = nullptr;

    QGroupBox* Frame7 = nullptr;
    QLabel* Image3 = nullptr;
    QGroupBox* Frame8 = nullptr;
    QLabel* Image6 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;

    QAction* Backz = nullptr;
    QMenu* Verfiy = nullptr;
    QAction* ViewSign = nullptr;
    QAction* PhotoView = nullptr;
    QAction* MemList = nullptr;
    QAction* SaveList = nullptr;
    QAction* Issued_Member = nullptr;
    QAction* ListAllIssued = nullptr;
    QAction* Aboutz = nullptr;
    QAction* Helpz = nullptr;
};
