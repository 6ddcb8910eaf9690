#pragma once

#include <QWidget>

class AppContext;
class Navigation;
class ProgramInfoPages;

// The program information window: name and version, the maker's contact and products. One
// window per run; it opens beside the window that asks for it and blocks nothing. Its Close
// button or a click on it closes it; its User Guide button opens the guide.
class prginfo : public QWidget {
    Q_OBJECT
public:
    prginfo(AppContext& app, Navigation& navigation, QWidget* parent = nullptr);

    // Shows the window next to caller (or where it is, when already open) and brings it up. A
    // plain show() opens it beside the active window.
    void ShowBeside(QWidget* caller);
    void Close_Click();
    // Opens the user guide shipped with the programs in the desktop's browser.
    void Guide_Click();
    void Combo1_Click(int index);
    void Timer1_Timer();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void placeBeside(const QWidget* caller);

    AppContext& m_app;
    Navigation& m_navigation;
    ProgramInfoPages* m_pages = nullptr;
    QWidget* m_caller = nullptr; // the window that asked, until the window is shown
};
