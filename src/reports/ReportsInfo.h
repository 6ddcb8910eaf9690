#pragma once

#include <QWidget>

class AppContext;
class ProgramInfoPages;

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
    ProgramInfoPages* m_pages = nullptr;
    QWidget* m_caller = nullptr;
};
