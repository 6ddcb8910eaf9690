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
#include "ui_Presets.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

Presets::Presets(AppContext& app, Navigation& navigation, QWidget* parent)
    : QWidget(parent), m_app(app), m_navigation(navigation), ui(std::make_unique<Ui::Presets>()) {
    buildWindow();
}

Presets::~Presets() = default;

void Presets::buildWindow() {
    ui->setupUi(this);
    Text1 = {ui->Text1_0,  ui->Text1_1,  ui->Text1_2,  ui->Text1_3,  ui->Text1_4,
             ui->Text1_5,  ui->Text1_6,  ui->Text1_7,  ui->Text1_8,  ui->Text1_9,
             ui->Text1_10, ui->Text1_11, ui->Text1_12, ui->Text1_13, ui->Text1_14};
    Text4 = ui->Text4;
    Text2 = ui->Text2;
    Text3 = ui->Text3;
    Label5 = ui->Label5;
    Label6 = ui->Label6;

    const presetfile::PresetBoxes initial = presetfile::initialBoxes();
    for (int slot = 0; slot < 15; ++slot)
        Text1[slot]->setText(initial.values.value(slot));
    Text4->setText(initial.prefix);
    Text2->setPlainText(initial.classText);
    Text3->setPlainText(initial.typeText);
    // One line each, as long as typed: each is one line of the file.
    for (QLineEdit* box : Text1)
        OneLineValidator::keep(box);
    OneLineValidator::keep(Text4);
    for (QLabel* count : {Label5, Label6})
        count->setText(presetfile::countCaption(6 + 1));

    // The boxes of both frames start in one column; the prefix box is as wide as a saved prefix.
    const QFontMetrics metrics(font());
    ui->Label1_14->setMinimumWidth(metrics.horizontalAdvance("Document ID prefix set as"));
    Text4->setMaximumWidth(metrics.horizontalAdvance("MMMMMMMM") + 12);
    SetColors(this, {ui->listsPage, ui->firstPage, ui->secondPage}, NewEntry::BackColour);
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
