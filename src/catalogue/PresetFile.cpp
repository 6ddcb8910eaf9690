#include "catalogue/PresetFile.h"

#include "common/AppContext.h"
#include "common/AppError.h"
#include "common/TextFiles.h"
#include "common/VbFormat.h"

namespace presetfile {

PresetBoxes initialBoxes() {
    PresetBoxes boxes;
    boxes.values = QStringList{
        "0.00",
        "7EM001",
        "0-306-40615-2",
        "Report/ Book/ Flat File/ Cover File/ Others",
        "Tender Document/ Reference Book/ Energy Audit",
        "Vantaa",
        "",
        "",
        "13",
        "16/9/2004",
        "VANTO",
        "",
        "SA/E&M-1/L2/BS4",
        "",
        "R7/Lib/E&M/",
    };
    boxes.prefix = "7EM";
    boxes.classText = "Class1\nClass2\nClass3\nClass4\nClass5\nClass6\n";
    boxes.typeText = "Type1\nType2\nType3\nType4\nType5\nType6\n";
    return boxes;
}

QString cutPrefix(const QString& prefix) {
    return prefix.left(PrefixLength);
}

// A box's text as file lines: every line break ends a line, and the text gets one more line end.
static QStringList boxLines(const QString& text) {
    QString t = text;
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t.split('\n');
}

QStringList fileLines(const PresetBoxes& boxes) {
    QStringList lines;
    // A slot is one line whatever it holds: a line break in it would shift every later slot.
    for (int slot = 0; slot < SlotCount; ++slot)
        lines << textfiles::oneLine(boxes.values.value(slot));
    lines << textfiles::oneLine(boxes.prefix);
    lines << boxLines(boxes.classText);
    lines << ClassEnd;
    lines << boxLines(boxes.typeText);
    lines << TypeEnd;
    return lines;
}

bool writeFile(const QString& path, const PresetBoxes& boxes) {
    return textfiles::writeLines(path, fileLines(boxes));
}

namespace {

// Whole lines from the start of the file, then data items from where they stop.
class Reader {
public:
    explicit Reader(const QString& text) : m_text(text) {}

    bool readLine(QString& line) {
        if (m_pos >= m_text.size()) return false;
        int end = m_pos;
        while (end < m_text.size() && m_text[end] != '\r' && m_text[end] != '\n')
            ++end;
        line = m_text.mid(m_pos, end - m_pos);
        m_pos = end;
        if (m_pos < m_text.size() && m_text[m_pos] == '\r') ++m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == '\n') ++m_pos;
        return true;
    }

    QString rest() const { return m_text.mid(m_pos); }

private:
    const QString& m_text;
    int m_pos = 0;
};

// Entries up to the end marker. False when the text ends first.
bool readList(vb::InputReader& items, const QString& endMarker, QStringList& entries,
              bool& tooMany) {
    while (!items.atEnd()) {
        const QString entry = items.readItem();
        if (entry == endMarker) return true;
        if (entries.size() < MaxListEntries)
            entries << entry;
        else
            tooMany = true;
    }
    return false;
}

} // namespace

PresetReading parseText(const QString& text) {
    PresetReading reading;
    Reader lines(text);
    QString line;
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (!lines.readLine(line)) return reading;
        reading.values << line;
    }
    if (!lines.readLine(line)) return reading;
    reading.hasPrefix = true;
    reading.prefix = line;

    vb::InputReader items(lines.rest());
    reading.classesStarted = true;
    reading.classesComplete = readList(items, ClassEnd, reading.classes, reading.tooManyClasses);
    if (!reading.classesComplete) return reading;
    reading.typesStarted = true;
    reading.typesComplete = readList(items, TypeEnd, reading.types, reading.tooManyTypes);
    return reading;
}

PresetReading readFile(const QString& path) {
    return parseText(textfiles::readText(path));
}

static void overwriteList(QStringList& list, const QStringList& read, bool complete) {
    if (complete) {
        list = read;
        return;
    }
    for (int i = 0; i < read.size() && i < list.size(); ++i)
        list[i] = read[i];
}

void applyReading(const PresetReading& reading, AppContext& app) {
    while (app.PresetValues.size() < SlotCount + 1)
        app.PresetValues << QString();
    for (int slot = 0; slot < reading.values.size(); ++slot)
        app.PresetValues[slot] = reading.values[slot];
    if (reading.hasPrefix) {
        app.DocIdPrefix = reading.prefix;
        app.PresetValues[1] = reading.prefix;
    }
    if (reading.classesStarted)
        overwriteList(app.DocumentClasses, reading.classes, reading.classesComplete);
    if (reading.typesStarted)
        overwriteList(app.DocumentTypes, reading.types, reading.typesComplete);
}

QString listText(const QStringList& entries) {
    return entries.join('\n');
}

QString countCaption(int entries) {
    // A hand-made file can end a list before its first entry: that list counts none, not -1.
    return "(" + QString::number(qMax(entries - 1, 0)) + ")";
}

} // namespace presetfile
