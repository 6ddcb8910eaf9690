#pragma once

#include <QWidget>

class AppContext;
class QComboBox;
class QLabel;
class QTextEdit;
class QTimer;

// The report program's information window: its name and version, the maker's contact and
// products. It opens beside the report window and blocks nothing; Close or a click on it
// closes it.
class ReportsInfo : public QWidget {
    Q_OBJECT
public:
    explicit ReportsInfo(AppContext& app, QWidget* parent = nullptr);

    void ShowBeside(QWidget* caller);
    void Close_Click();
    void Combo1_Click(int index);
    void Timer1_Timer();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    AppContext& m_app;
    QComboBox* Combo1 = nullptr;
    QTextEdit* Text1 = nullptr;
    QLabel* Image1 = nullptr;
    QTimer* Timer1 = nullptr;
    int m_picture = 0;
    QWidget* m_caller = nullptr;
};
