/*
 * Fills, selects and reads the panels' combo boxes: numbered lists whose item texts are the
 * numbers, and vocabulary lists whose items carry their table row's value as item data.
 */
#include "ui/widgets/ComboBoxItems.h"

#include <QComboBox>

// A last below 1 adds nothing.
void FillNumbers(QComboBox& combo, int last)
{
    for (int number = 1; number <= last; ++number)
        combo.addItem(QString::number(number));
}

void SelectNumber(QComboBox& combo, int number)
{
    const QString text = QString::number(number);
    int index = combo.findText(text);
    if (index < 0) {
        combo.addItem(text);
        index = combo.count() - 1;
    }
    combo.setCurrentIndex(index);
}

void ReadNumber(const QComboBox& combo, std::int32_t& value)
{
    if (combo.currentIndex() >= 0)
        value = combo.currentText().toInt();
}

void SelectValue(QComboBox& combo, VocabularyTable table, std::int32_t value)
{
    if (combo.count() == 0) {
        for (const VocabularyEntry& entry : table)
            combo.addItem(QString::fromWCharArray(entry.display), entry.value);
    }
    // findData returns -1 for a value not in the table, which leaves no item selected.
    combo.setCurrentIndex(combo.findData(value));
}

void ReadValue(const QComboBox& combo, VocabularyTable table, std::int32_t& value)
{
    const QVariant data = combo.currentData();
    if (data.isValid() && HasValue(table, data.toInt()))
        value = data.toInt();
}
