#include "catalogue/Presets.h"

#include "catalogue/NewEntry.h"
#include "catalogue/PresetFile.h"
#include "common/AppContext.h"
#include "common/AppError.h"
#include "common/AppPaths.h"
#include "common/ErrorMessage.h"
#include "common/MessageService.h"
#include "common/OneLineValidator.h"
#include "common/TextFiles.h"
#include "common/WindowColors.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <limits>

namespace {

const char* const SlotCaptions[15] = {
    "Price",           "Doc. ID",          "ISBN/ EAN Code",    "Document Class",
    "Document Type",   "Subject/ Project", "Title Description", "Publisher",
    "Pages",           "Date Recorded",    "Name of Author(s)", "Brief History",
    "Search Location", "Remarks",          "Prefix To"};

QLabel* caption(const QString& text, const QString& name, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

} // namespace

Presets::Presets(AppContext& app, Navigation& navigation, QWidget* parent)
    : QWidget(parent), m_app(app), m_navigation(navigation) {
    buildWindow();
}

void Presets::buildWindow() {
    setObjectName("Presets");
    setWindowTitle("Reset Options - Presets");
    const presetfile::PresetBoxes initial = presetfile::initialBoxes();

    for (int slot = 0; slot < 15; ++slot) {
        Text1[slot] = new QLineEdit(initial.values.value(slot));
        Text1[slot]->setObjectName(QString("Text1_%1").arg(slot));
    }
    Text4 = new QLineEdit(initial.prefix);
    Text4->setObjectName("Text4");
    // One line each, as long as typed: each is one line of the file.
    for (QLineEdit* box : Text1) {
        OneLineValidator::keep(box);
        box->setMaxLength(std::numeric_limits<int>::max());
    }
    OneLineValidator::keep(Text4);
    Text2 = new QPlainTextEdit(initial.classText);
    Text2->setObjectName("Text2");
    Text3 = new QPlainTextEdit(initial.typeText);
    Text3->setObjectName("Text3");
    for (QPlainTextEdit* list : {Text2, Text3}) {
        list->setTabChangesFocus(true);
        list->setLineWrapMode(QPlainTextEdit::NoWrap);
    }

    SSTab1 = new QTabWidget;
    SSTab1->setObjectName("SSTab1");

    // Class/Types: the two lists side by side, each with its count.
    auto* listsPage = new QWidget;
    auto* listsLayout = new QVBoxLayout(listsPage);
    auto* Frame1 = new QGroupBox("Add/ Remove Document Types and Classes");
    Frame1->setObjectName("Frame1");
    auto* listsGrid = new QGridLayout(Frame1);
    listsGrid->setHorizontalSpacing(18);
    Label5 = new QLabel(presetfile::countCaption(6 + 1));
    Label5->setObjectName("Label5");
    Label6 = new QLabel(presetfile::countCaption(6 + 1));
    Label6->setObjectName("Label6");
    for (QLabel* count : {Label5, Label6})
        count->setTextFormat(Qt::PlainText);
    listsGrid->addWidget(caption("Document Classes", "Label2", Text2), 0, 0);
    listsGrid->addWidget(Label5, 0, 1, Qt::AlignRight);
    listsGrid->addWidget(caption("Document Types", "Label3", Text3), 0, 2);
    listsGrid->addWidget(Label6, 0, 3, Qt::AlignRight);
    listsGrid->addWidget(Text2, 1, 0, 1, 2);
    listsGrid->addWidget(Text3, 1, 2, 1, 2);
    listsLayout->addWidget(Frame1);
    SSTab1->addTab(listsPage, "Class/Types");

    // Slots 0 to 9.
    auto* firstPage = new QWidget;
    auto* firstLayout = new QVBoxLayout(firstPage);
    auto* Frame2 = new QGroupBox("Preset Values");
    Frame2->setObjectName("Frame2");
    auto* firstForm = new QFormLayout(Frame2);
    for (int slot = 0; slot <= 9; ++slot)
        firstForm->addRow(caption(SlotCaptions[slot], QString("Label1_%1").arg(slot), Text1[slot]),
                          Text1[slot]);
    firstLayout->addWidget(Frame2);
    firstLayout->addStretch(1);
    SSTab1->addTab(firstPage, " Default Settings");

    // Slots 10 to 13, the Document ID prefix, and the record-number prefix.
    auto* secondPage = new QWidget;
    auto* secondLayout = new QVBoxLayout(secondPage);
    auto* Frame3 = new QGroupBox("Preset Values");
    Frame3->setObjectName("Frame3");
    auto* secondForm = new QFormLayout(Frame3);
    for (int slot = 10; slot <= 13; ++slot)
        secondForm->addRow(caption(SlotCaptions[slot], QString("Label1_%1").arg(slot), Text1[slot]),
                           Text1[slot]);
    secondForm->addRow(caption("Document ID prefix set as", "Label4", Text4), Text4);
    Label7 = new QLabel("Prefix must not be more than six characters long.");
    Label7->setObjectName("Label7");
    Label7->setStyleSheet("color: #a03000;");
    secondForm->addRow(QString(), Label7);
    auto* Frame4 = new QGroupBox("Library Record No.");
    Frame4->setObjectName("Frame4");
    auto* recordForm = new QFormLayout(Frame4);
    auto* prefixCaption = caption(SlotCaptions[14], "Label1_14", Text1[14]);
    recordForm->addRow(prefixCaption, Text1[14]);
    // The boxes of both frames start in one column; the prefix box is as wide as a saved prefix.
    const QFontMetrics metrics(font());
    prefixCaption->setMinimumWidth(metrics.horizontalAdvance("Document ID prefix set as"));
    Text4->setMaximumWidth(metrics.horizontalAdvance("MMMMMMMM") + 12);
    secondLayout->addWidget(Frame3);
    secondLayout->addWidget(Frame4);
    secondLayout->addStretch(1);
    SSTab1->addTab(secondPage, " Default Settings");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(SSTab1);
    auto* closeNote = new QLabel("The presets are saved when this window is closed.");
    closeNote->setObjectName("Label8");
    closeNote->setStyleSheet("color: #505050;");
    layout->addWidget(closeNote);
    resize(540, 440);
    SetColors(this, {listsPage, firstPage, secondPage}, NewEntry::BackColour);
}

QString Presets::filePath() const {
    return paths::join(m_app.applicationFolder, presetfile::FileName);
}

bool Presets::Write_settings() {
    if (Text4->text().size() > presetfile::PrefixLength)
        Text4->setText(presetfile::cutPrefix(Text4->text()));
    presetfile::PresetBoxes boxes;
    for (QLineEdit* box : Text1)
        boxes.values << box->text();
    boxes.prefix = Text4->text();
    boxes.classText = Text2->toPlainText();
    boxes.typeText = Text3->toPlainText();
    try {
        if (!presetfile::writeFile(filePath(), boxes))
            m_app.services.messages.show(textfiles::lostCharactersMessage(filePath()),
                                         MsgIcon::Exclamation, MsgButtons::OK);
        return true;
    } catch (const AppError& error) {
        m_app.services.messages.show("The presets could not be saved in " + filePath() + ".\r\n" +
                                         errormessage::shortDetail(error.description()),
                                     MsgIcon::Exclamation, MsgButtons::OK);
        return false;
    }
}

void Presets::Read_settings() {
    presetfile::PresetReading reading;
    try {
        reading = presetfile::readFile(filePath());
    } catch (const AppError& error) {
        if (error.number() != ErrorCode::FileNotFound) return;
        // First run: the boxes as they stand become the file, then it is read back.
        if (!Write_settings()) return;
        try {
            reading = presetfile::readFile(filePath());
        } catch (const AppError&) {
            return;
        }
    }

    presetfile::applyReading(reading, m_app);
    for (int slot = 0; slot < reading.values.size(); ++slot)
        Text1[slot]->setText(reading.values[slot]);
    if (reading.hasPrefix) {
        Text4->setText(reading.prefix);
        Text2->clear();
    }
    if (reading.classesComplete) Text3->clear();
    if (!reading.complete()) return; // a file cut short: what was read stays, the rest as it was

    Text2->setPlainText(presetfile::listText(m_app.DocumentClasses));
    Label5->setText(presetfile::countCaption(m_app.DocumentClasses.size()));
    Text3->setPlainText(presetfile::listText(m_app.DocumentTypes));
    Label6->setText(presetfile::countCaption(m_app.DocumentTypes.size()));

    const int max = presetfile::MaxListEntries;
    for (const auto& [tooMany, name] : {std::pair{reading.tooManyClasses, "Document Classes"},
                                        std::pair{reading.tooManyTypes, "Document Types"}}) {
        if (!tooMany) continue;
        m_app.services.messages.show(QString("The list of %1 in %2 has more than %3 entries.\r\n"
                                             "Only the first %3 are used.")
                                         .arg(name, presetfile::FileName)
                                         .arg(max),
                                     MsgIcon::Exclamation, MsgButtons::OK);
    }
}

void Presets::closeEvent(QCloseEvent* event) {
    // A file that could not be written is not read back over what was typed.
    if (Write_settings()) Read_settings();
    emit saved(); // an open append window takes the presets again
    event->accept();
}
