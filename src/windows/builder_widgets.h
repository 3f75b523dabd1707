#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <string>
#include <vector>

class QButtonGroup;
class QListWidget;

namespace quillfen {

// An edit field above a list that is always open, each a tab stop of its
// own. Up and Down in the field or the list move the list's selection; Enter
// is left to the dialog, so it clicks the dialog's default button. The list shows what the
// dialog's model holds; picking an item, by mouse or arrow key, is reported
// as Picked and changes nothing else (the field keeps what was typed).
class SimpleComboBox : public QWidget {
    Q_OBJECT

  public:
    explicit SimpleComboBox(QWidget* parent = nullptr);

    // The edit field's text as UTF-8.
    std::string Text() const;
    void ClearText();
    QLineEdit* Field() const { return field_; }
    QListWidget* List() const { return list_; }
    // Names the field after its label for assistive technology, and the
    // list "<label> list".
    void SetLabel(const QString& label);

    // Shows the items with one selected (-1 for none). The list is rebuilt
    // only when the items changed, and Picked is not raised.
    void Show(const std::vector<std::string>& items, int selection);
    int Selection() const;

  signals:
    void Picked(int position);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* field_;
    QListWidget* list_;
    std::vector<std::string> shown_;
};

// A multi-line text field: Enter starts a new line and Tab moves on to the
// next control. Text() hands the text on as UTF-8 with CR LF line ends.
class MultiLineField : public QPlainTextEdit {
  public:
    explicit MultiLineField(QWidget* parent = nullptr);
    std::string Text() const;
};

// Makes the checked option of the group its only tab stop (the arrow keys
// move between the options), as the toolkit does once an option has had the
// focus. Call it again after checking an option from the program.
void TabStopAtCheckedOption(const QButtonGroup& group);

// Lets every single-line field of the window take text of any length. A
// line edit cuts what is typed or pasted at 32,767 characters otherwise, and
// a builder never shortens the user's text.
void AllowAnyLength(QWidget& window);

// Chains the widgets' tab order in the order given.
void ChainTabOrder(const std::vector<QWidget*>& widgets);

}  // namespace quillfen
