#pragma once

#include <QFrame>

class QLabel;
class ShellService;

// The maker's panel of the catalogue and append windows: the maker's name, a line about the
// product, a contact line, a link to the maker's web page (opened through the shell) and the
// maker's logo, which asks for the program information window when clicked.
class MakerPanel : public QFrame {
    Q_OBJECT
public:
    static const char* const WebPage; // "https://tarvonix.example/quirelle"

    explicit MakerPanel(ShellService& shell, QWidget* parent = nullptr);

    // The frame that holds the logo, for the window to name and colour as its own.
    QFrame* logoFrame() const { return m_logoFrame; }
    QLabel* logo() const { return m_logo; }
    QLabel* link() const { return m_link; }

    // The logo drawn at a size, for other windows that show the maker's mark.
    static QPixmap logoPixmap(int side);

signals:
    void logoClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openWebPage();

    ShellService& m_shell;
    QFrame* m_logoFrame = nullptr;
    QLabel* m_logo = nullptr;
    QLabel* m_link = nullptr;
};
