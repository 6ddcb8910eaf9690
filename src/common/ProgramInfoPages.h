#pragma once

#include <QTabWidget>
#include <vector>

class QComboBox;
class QLabel;
class QTextEdit;
class QTimer;

// The pages of a program information window: the program's name, version and a line about it,
// the maker's contact, and the maker's products with a description of the one chosen. The
// program page's picture cycles through the products' pictures while the timer runs.
class ProgramInfoPages : public QTabWidget {
    Q_OBJECT
public:
    struct Product {
        const char* name;
        const char* picture; // a resource path
        const char* description;
    };

    struct Content {
        QString programName;
        QString summary;     // the line about the program, below its version
        QString contactNote; // a last contact line; empty for none
        std::vector<Product> products;
    };

    explicit ProgramInfoPages(const Content& content, QWidget* parent = nullptr);

    // The window starts and stops the picture cycle as it is shown and hidden.
    void startCycle();
    void stopCycle();
    void showNextPicture();          // Timer1's tick
    void showDescription(int index); // Combo1's choice

    QLabel* picture() const { return Image1; }
    QLabel* logo() const { return m_logo; }
    QComboBox* productPicker() const { return Combo1; }

private:
    std::vector<Product> m_products;
    QComboBox* Combo1 = nullptr;
    QTextEdit* Text1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* m_logo = nullptr;
    QTimer* Timer1 = nullptr;
    int m_picture = 0;
};
