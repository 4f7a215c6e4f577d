#pragma once
// The print set-up dialog on the application printer: printer with its properties and
// information, paper size and source, orientation. Controls are named by their ids, so that
// scripted runs find them; a derived dialog adds its own groups to the extra area. The printer
// choice is stored only on OK.

#include <QDialog>
#include <QString>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPrinter;
class QVBoxLayout;

namespace platform {

class ApplicationPrinter;

class PrintSetupDialog : public QDialog {
public:
    static constexpr int ID_PRINTER = 1136;
    static constexpr int ID_PROPERTIES = 1025;
    static constexpr int ID_STATUS = 1099;
    static constexpr int ID_TYPE = 1098;
    static constexpr int ID_WHERE = 1101;
    static constexpr int ID_COMMENT = 1100;
    static constexpr int ID_PAPER = 1137;
    static constexpr int ID_SOURCE = 1138;
    static constexpr int ID_PORTRAIT = 1056;
    static constexpr int ID_LANDSCAPE = 1057;
    static constexpr int ID_OK = 1;
    static constexpr int ID_CANCEL = 2;

    explicit PrintSetupDialog(ApplicationPrinter& printer, QWidget* parent = nullptr);
    ~PrintSetupDialog() override;

    // Sets the controls up, then runs the dialog through the dialog runner.
    int run();

    // A control by its id; null when there is none of that type.
    template <class T>
    T* control(int id) const
    {
        return findChild<T*>(QString::number(id));
    }

    // OK: the printer choice is stored in the application printer, then the dialog closes.
    void accept() override;

protected:
    // Fills the controls from the application printer; derived dialogs add their own fields.
    virtual void initDialog();
    // Where a derived dialog puts its groups, above the buttons.
    QVBoxLayout& extraArea() { return *m_extra; }

private:
    // Information, papers and sources of the printer at the index, the printer's own choice
    // selected.
    void showPrinter(int index, const QPrinter& settings);
    void showLayout(const QPrinter& settings);
    // Qt's page set-up for the chosen printer; what it sets shows in these controls.
    void showProperties();
    // The choices of the controls, on a printer.
    void applyTo(QPrinter& printer) const;
    // The chosen system printer's name; empty for the PDF printer.
    QString chosenPrinter() const;

    ApplicationPrinter& m_printer;
    QComboBox* m_printers;
    QComboBox* m_paper;
    QComboBox* m_source;
    QLabel* m_status;
    QLabel* m_type;
    QLabel* m_where;
    QLabel* m_comment;
    QButtonGroup* m_orientation;
    QVBoxLayout* m_extra;
};

} // namespace platform
