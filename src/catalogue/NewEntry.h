#pragma once

#include <QColor>
#include <QMainWindow>
#include <array>
#include <memory>

class AppContext;
class Navigation;
class Presets;
class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace Ui {
class NewEntry;
}

// The append window: one new document at a time, appended to the catalogue as a new row.
class NewEntry : public QMainWindow {
    Q_OBJECT
public:
    NewEntry(AppContext& app, Navigation& navigation, QWidget* parent = nullptr);
    ~NewEntry() override;

    // The window's background, shared by the presets window whose values fill its boxes.
    static inline const QColor BackColour{229, 249, 255};

    // The catalogue count under "TOTAL RECORDS".
    void ShowCount(int count);
public slots:
    // A fresh entry: the presets, the proposed Database ID and Document ID, the append enabled.
    // (The main window's "&Append" button invokes it after showing this window.)
    void Resetz_Click();

public:
    // The preset values into the boxes, the class and type lists filled.
    void setDefaults();

    void Updated_Click();
    void UnlockEntry();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void buildWindow();
    void Write_Months();
    void Write_Years();
    void SetColors();
    bool Text1_KeyDown(int index, int key);
    void Label5_Click();
    void Optionz_Click();
    void Back_Click();
    void About_Click();
    Presets& presets(); // the presets window of this run
    // LastRecordNo raised to the database's last record number when that is larger.
    void CatchUpLastRecordNo();

    AppContext& m_app;
    Navigation& m_navigation;
    std::unique_ptr<Ui::NewEntry> ui; // the fixed layout: NewEntry.ui

    std::array<QLineEdit*, 16> Text1{};
    std::array<QLabel*, 16> Label1{};
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo4 = nullptr;
    QComboBox* Combo5 = nullptr;
    QComboBox* Combo6 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QWidget* Frame2 = nullptr;
    QFrame* Frame4 = nullptr; // the logo frame of the maker's panel
    QGroupBox* Frame5 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QGroupBox* Frame9 = nullptr;
    QPushButton* Resetz = nullptr;
    QPushButton* Updated = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label7 = nullptr;
    QAction* Back = nullptr;
    QAction* Optionz = nullptr;
    QAction* About = nullptr;
    QAction* Help = nullptr;
};
