/*
 * Shows a printer's settings in Qt controls and writes the choices back. The constructor builds
 * the controls and connections once; run fills them from the application printer and hands the
 * dialog to the runner. Choices leave the controls through applyTo alone: onto a scratch QPrinter
 * when another printer is picked or the properties are opened, and onto the application printer in
 * accept. showPrinter and showLayout work the other way, from a QPrinter into the controls.
 * Throughout, empty item data in the printer box stands for the PDF printer.
 */
#include "desktop/PrintSetupDialog.h"

#include "desktop/ApplicationPrinter.h"
#include "desktop/DialogRunner.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

// The papers offered for the PDF printer.
constexpr QPageSize::PageSizeId PDF_PAPERS[] = {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B5,
    QPageSize::Letter, QPageSize::Legal, QPageSize::Executive};

struct tagSourceName {
    QPrinter::PaperSource source;
    const char* name;
};
// Searched by value, so the order of the rows is free, unlike that of STATE_NAMES below.
constexpr tagSourceName SOURCE_NAMES[] = {
    {QPrinter::OnlyOne, "Only One"},
    {QPrinter::Lower, "Lower"},
    {QPrinter::Middle, "Middle"},
    {QPrinter::Manual, "Manual Feed"},
    {QPrinter::Envelope, "Envelope"},
    {QPrinter::EnvelopeManual, "Envelope Manual Feed"},
    {QPrinter::Auto, "Automatically Select"},
    {QPrinter::Tractor, "Tractor"},
    {QPrinter::SmallFormat, "Small Format"},
    {QPrinter::LargeFormat, "Large Format"},
    {QPrinter::LargeCapacity, "Large Capacity"},
    {QPrinter::Cassette, "Cassette"},
    {QPrinter::FormSource, "Form Source"},
    {QPrinter::CustomSource, "Custom"},
};

QString SourceName(QPrinter::PaperSource source)
{
    for (const tagSourceName& s : SOURCE_NAMES) {
        if (s.source == source)
            return QString::fromLatin1(s.name);
    }
    // A source outside the table still gets a label: value 300 reads "Source 300".
    return QStringLiteral("Source %1").arg(int(source));
}

// The state's value is the index here, so the order has to follow Qt's enum: Idle is 0 and reads
// "Ready".
const char* const STATE_NAMES[] = {"Ready", "Printing", "Aborted", "Error"}; // QPrinter::PrinterState

QString StateName(QPrinter::PrinterState state)
{
    const int index = int(state);
    // A state outside the table gives an empty text rather than a read past its end.
    return index >= 0 && index < int(std::size(STATE_NAMES)) ? QString::fromLatin1(STATE_NAMES[index]) : QString();
}

// A sheet upright or on its side, with lines of text.
QPixmap OrientationPicture(QPageLayout::Orientation orientation)
{
    // The sheet is centred in a square of the long side, so the picture keeps its size when the
    // orientation changes: portrait is 23 by 32 at (4, 0), landscape 32 by 23 at (0, 4).
    constexpr int LONG_SIDE = 32;
    constexpr int SHORT_SIDE = 23;
    const bool landscape = orientation == QPageLayout::Landscape;
    const QSize sheet = landscape ? QSize(LONG_SIDE, SHORT_SIDE) : QSize(SHORT_SIDE, LONG_SIDE);
    // One pixel more than the side, because drawRect with a one-pixel pen covers width + 1 by
    // height + 1 pixels.
    QPixmap picture(LONG_SIDE + 1, LONG_SIDE + 1);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    const QRect page(QPoint((LONG_SIDE - sheet.width()) / 2, (LONG_SIDE - sheet.height()) / 2), sheet);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(page);
    // QRect's bottom is top + height - 1. Portrait therefore runs from 4 to below 28, which makes
    // eight lines, and landscape from 8 to below 23, which makes five.
    for (int y = page.top() + 4; y < page.bottom() - 3; y += 3)
        p.drawLine(page.left() + 3, y, page.right() - 3, y);
    return picture;
}

// Sets the object name that control() searches for, the id in decimal, and returns the widget with
// its own type, so that creating, naming and placing it fit in one expression.
template <class T>
T* Named(T* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

// Selects the item of this data, adding it when missing.
void SelectData(QComboBox& box, int data, const QString& text)
{
    int index = box.findData(data);
    if (index < 0) {
        // addItem appends, so the new item is the last one. A setting the list does not offer is
        // thus still shown, and applyTo reads it back unchanged from the item's data.
        box.addItem(text, data);
        index = box.count() - 1;
    }
    box.setCurrentIndex(index);
}

} // namespace

PrintSetupDialog::PrintSetupDialog(ApplicationPrinter& printer, QWidget* parent)
    : QDialog(parent)
    , m_printer(printer)
{
    setObjectName(QStringLiteral("PrintSetup"));
    setWindowTitle(QStringLiteral("Print Setup"));
    auto* layout = new QVBoxLayout(this);

    auto* printerGroup = Named(new QGroupBox(QStringLiteral("Printer"), this), 1075);
    auto* printerForm = new QFormLayout(printerGroup);
    auto* nameRow = new QHBoxLayout;
    m_printers = Named(new QComboBox(printerGroup), ID_PRINTER);
    auto* properties = Named(new QPushButton(QStringLiteral("&Properties"), printerGroup), ID_PROPERTIES);
    nameRow->addWidget(m_printers, 1);
    nameRow->addWidget(properties);
    printerForm->addRow(Named(new QLabel(QStringLiteral("&Name:"), printerGroup), 1093), nameRow);
    m_status = Named(new QLabel(printerGroup), ID_STATUS);
    m_type = Named(new QLabel(printerGroup), ID_TYPE);
    m_where = Named(new QLabel(printerGroup), ID_WHERE);
    m_comment = Named(new QLabel(printerGroup), ID_COMMENT);
    printerForm->addRow(Named(new QLabel(QStringLiteral("Status:"), printerGroup), 1095), m_status);
    printerForm->addRow(Named(new QLabel(QStringLiteral("Type:"), printerGroup), 1094), m_type);
    printerForm->addRow(Named(new QLabel(QStringLiteral("Where:"), printerGroup), 1097), m_where);
    printerForm->addRow(Named(new QLabel(QStringLiteral("Comment:"), printerGroup), 1096), m_comment);
    layout->addWidget(printerGroup);

    auto* paperRow = new QHBoxLayout;
    auto* paperGroup = Named(new QGroupBox(QStringLiteral("Paper"), this), 1073);
    auto* paperForm = new QFormLayout(paperGroup);
    m_paper = Named(new QComboBox(paperGroup), ID_PAPER);
    m_source = Named(new QComboBox(paperGroup), ID_SOURCE);
    paperForm->addRow(Named(new QLabel(QStringLiteral("Si&ze:"), paperGroup), 1089), m_paper);
    paperForm->addRow(Named(new QLabel(QStringLiteral("&Source:"), paperGroup), 1090), m_source);
    paperRow->addWidget(paperGroup, 1);
    auto* orientationGroup = Named(new QGroupBox(QStringLiteral("Orientation"), this), 1072);
    auto* orientationBox = new QHBoxLayout(orientationGroup);
    auto* picture = Named(new QLabel(orientationGroup), 1084);
    orientationBox->addWidget(picture);
    auto* radios = new QVBoxLayout;
    orientationBox->addLayout(radios);
    m_orientation = new QButtonGroup(this);
    auto* portrait = Named(new QRadioButton(QStringLiteral("P&ortrait"), orientationGroup), ID_PORTRAIT);
    auto* landscape = Named(new QRadioButton(QStringLiteral("L&andscape"), orientationGroup), ID_LANDSCAPE);
    // The group's ids are Qt's orientation values, so showLayout can look a button up by
    // orientation, and the picture and applyTo can read an id as one.
    m_orientation->addButton(portrait, QPageLayout::Portrait);
    m_orientation->addButton(landscape, QPageLayout::Landscape);
    radios->addWidget(portrait);
    radios->addWidget(landscape);
    // A change of orientation toggles two buttons, one off and one on; only the one switched on
    // draws. No button is checked yet, so the picture first appears when showLayout checks one.
    connect(m_orientation, &QButtonGroup::idToggled, picture, [picture](int id, bool checked) {
        if (checked)
            picture->setPixmap(OrientationPicture(QPageLayout::Orientation(id)));
    });
    paperRow->addWidget(orientationGroup);
    layout->addLayout(paperRow);

    // Stays empty here; a derived dialog fills it through extraArea().
    m_extra = new QVBoxLayout;
    layout->addLayout(m_extra);

    auto* buttons = new QDialogButtonBox(this);
    Named(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), ID_OK)->setDefault(true);
    Named(buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole), ID_CANCEL);
    connect(buttons, &QDialogButtonBox::accepted, this, &PrintSetupDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PrintSetupDialog::reject);
    layout->addWidget(buttons);

    connect(properties, &QPushButton::clicked, this, [this] { showProperties(); });
    // activated comes from the user's choice only, not from setCurrentIndex, so filling the box in
    // initDialog does not run this.
    connect(m_printers, &QComboBox::activated, this, [this](int index) {
        QPrinter settings(QPrinter::HighResolution);
        // Has to come before showPrinter, which clears the paper and source boxes. The box already
        // stands on the new printer, so the scratch printer gets that name along with the paper,
        // source and orientation chosen so far.
        applyTo(settings);
        showPrinter(index, settings);
    });
}

PrintSetupDialog::~PrintSetupDialog() = default;

int PrintSetupDialog::run()
{
    // Called here and not in the constructor, where a virtual call would not reach a derived
    // dialog's override. It also refreshes the controls on each run.
    initDialog();
    return runDialog(*this);
}

void PrintSetupDialog::initDialog()
{
    const QPrinter& current = m_printer.printer();
    // Without this a second run would list the printers twice.
    m_printers->clear();
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        m_printers->addItem(name, name);
    // The PDF printer goes last, which the next line relies on: with two system printers it has
    // index 2. Its empty data is what chosenPrinter returns for it.
    m_printers->addItem(QStringLiteral("PDF file"), QString());
    const int index = m_printer.isPdf() ? m_printers->count() - 1 : m_printers->findData(current.printerName());
    // findData gives -1 when the current printer is no longer available; the first entry is taken
    // then. There is one in any case, since the PDF entry was just added.
    m_printers->setCurrentIndex(std::max(index, 0));
    showPrinter(m_printers->currentIndex(), current);
}

QString PrintSetupDialog::chosenPrinter() const { return m_printers->currentData().toString(); }

void PrintSetupDialog::showPrinter(int index, const QPrinter& settings)
{
    const QString name = m_printers->itemData(index).toString();
    // The old choices may go, because the settings argument carries what has to be selected again.
    m_paper->clear();
    m_source->clear();
    if (name.isEmpty()) {
        m_status->setText(StateName(QPrinter::Idle));
        m_type->setText(QStringLiteral("PDF file"));
        m_where->setText(m_printer.outputFile());
        m_comment->clear();
        for (const QPageSize::PageSizeId id : PDF_PAPERS)
            m_paper->addItem(QPageSize(id).name(), int(id));
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        m_status->setText(StateName(info.state()));
        m_type->setText(info.makeAndModel());
        m_where->setText(info.location());
        m_comment->setText(info.description());
        for (const QPageSize& size : info.supportedPageSizes())
            m_paper->addItem(size.name(), int(size.id()));
    }
    // Qt names a printer's paper sources only on Windows: the automatic choice, and the one the
    // printer has.
    m_source->addItem(SourceName(QPrinter::Auto), int(QPrinter::Auto));
    // With the automatic source this selects the item just added; another source becomes a second
    // item.
    SelectData(*m_source, int(settings.paperSource()), SourceName(settings.paperSource()));
    // Comes last because it selects among the papers filled in above, and adds the size when this
    // printer does not list it.
    showLayout(settings);
}

void PrintSetupDialog::showLayout(const QPrinter& settings)
{
    const QPageSize size = settings.pageLayout().pageSize();
    SelectData(*m_paper, int(size.id()), size.name());
    // Checking the button also redraws the picture, through the idToggled connection.
    m_orientation->button(settings.pageLayout().orientation())->setChecked(true);
}

void PrintSetupDialog::applyTo(QPrinter& printer) const
{
    // The printer is set before the page, since the sizes and sources a QPrinter accepts depend on
    // the printer it stands for.
    const QString name = chosenPrinter();
    if (name.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(name);
    }
    // A custom size cannot be made again from its id: it stays as the printer has it.
    const auto paper = QPageSize::PageSizeId(m_paper->currentData().toInt());
    if (paper != QPageSize::Custom)
        printer.setPageSize(QPageSize(paper));
    printer.setPaperSource(QPrinter::PaperSource(m_source->currentData().toInt()));
    // checkedId is -1 while no button is checked, which counts as portrait.
    printer.setPageOrientation(m_orientation->checkedId() == QPageLayout::Landscape ? QPageLayout::Landscape
                                                                                     : QPageLayout::Portrait);
}

void PrintSetupDialog::showProperties()
{
    // A scratch printer takes what the page set-up changes, so Cancel there leaves both these
    // controls and the application printer as they were. It is declared before the dialog that
    // points to it, and so outlives it.
    QPrinter chosen(QPrinter::HighResolution);
    applyTo(chosen);
    QPageSetupDialog setup(&chosen, this);
    setup.setObjectName(QStringLiteral("PageSetup"));
    // Only the page size and the orientation come back into the controls; the application printer
    // gets them with OK.
    if (runDialog(setup) == QDialog::Accepted)
        showLayout(chosen);
}

void PrintSetupDialog::accept()
{
    // Stored before the base class closes the dialog, so that the caller of run() and receivers of
    // the finished signal find the printer up to date. Cancel goes through reject and stores
    // nothing.
    applyTo(m_printer.printer());
    QDialog::accept();
}

} // namespace platform
