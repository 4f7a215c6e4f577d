/*
 * Edits the user's colour list while one colour, held in m_red, m_green and m_blue, is shown three
 * ways: in the number boxes, the hexagon picker and the luminance picker. Whichever of them the
 * user changes, its handler stores the bytes and brings the other two into line. Add, Modify and
 * Delete change m_colors, refill the list, write the file and then call UpdateButtons, so the file
 * write has been tried before the notify window hears of the change. A list row is used directly
 * as an index into m_colors, so the two must keep the same order.
 */
#include "colors/CustomColorDialog.h"

#include "AppMessages.h"
#include "colors/NumberText.h"
#include "desktop/ColorPickers.h"
#include "desktop/DialogRunner.h"
#include "desktop/KeyCodes.h"
#include "desktop/Strings.h"
#include "model/color/ColorName.h"
#include "model/color/UserColorFile.h"
#include "resources/DeletePicture.h"
#include "resources/RangeCheck.h"
#include "resources/StringIds.h"
#include "resources/StringMessageBox.h"
#include "system/CodePage.h"
#include "system/MessageWindow.h"

#include <QRegularExpressionValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace {

constexpr int NAME_MAX_CHARACTERS = 30;
// Index 0 is red, 1 green and 2 blue here, in CHANNEL_LABELS and in m_channels; the three orders
// must stay the same.
constexpr int CHANNEL_IDS[3] = {CColorListDialog::IDC_RED, CColorListDialog::IDC_GREEN, CColorListDialog::IDC_BLUE};
constexpr const char* CHANNEL_LABELS[3] = {"R:", "G:", "B:"};
constexpr int ROW_NUMBER_WIDTH = 30;
constexpr int NAME_WIDTH = 160;
constexpr int BUTTON_HEIGHT = DELETE_PICTURE_SIZE + 4; // room for the Delete button's icon

QString ByteText(BYTE value) { return QString::number(value); }

} // namespace

// Each widget is created with the dialog, or a child of it, as its parent, so Qt deletes them and
// no destructor code is needed.
CCustomColorDialog::CCustomColorDialog(HWND notify, QWidget* parent)
    : CColorListDialog(parent)
    , m_name(new QLineEdit(this))
    , m_picker(new platform::HexagonColorPicker(this))
    , m_luminance(new platform::LuminancePicker(this))
    , m_count(new QLabel(this))
    , m_add(new QPushButton(QStringLiteral("Add"), this))
    , m_modify(new QPushButton(QStringLiteral("Modify"), this))
    , m_delete(new QPushButton(QStringLiteral("Delete"), this))
    , m_notify(notify)
{
    // Control ids serve as object names, in decimal text, so that a control can be looked up by
    // its id.
    setObjectName(QString::number(IDD));
    setWindowTitle(QString::fromStdU16String(platform::loadString(IDS_CUSTOM_COLOR)));
    resize(470, 330);
    m_colorList.widget().setGeometry(10, 10, 210, 270);
    m_count->setObjectName(QString::number(IDC_COUNT));
    m_count->setGeometry(10, 286, 210, 20);
    m_picker->setObjectName(QString::number(IDC_COLOR_PICKER));
    m_picker->setGeometry(232, 10, 180, 160);
    m_luminance->setObjectName(QString::number(IDC_LUMINANCE));
    m_luminance->setGeometry(420, 10, 36, 160);
    for (int channel = 0; channel < 3; ++channel) {
        auto* label = new QLabel(QString::fromLatin1(CHANNEL_LABELS[channel]), this);
        // Columns are 76 pixels apart: the labels start at 232, 308 and 384, and each box 20
        // pixels further right.
        label->setGeometry(232 + channel * 76, 180, 20, 22);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::number(CHANNEL_IDS[channel]));
        edit->setGeometry(252 + channel * 76, 180, 48, 22);
        // Lets through digits and an empty box only; the upper bound is left to TakeValues, so 300
        // can be typed and is refused there.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        edit->installEventFilter(this);
        // textEdited fires for the user's typing but not for setText, so ShowValues and the
        // corrections in the handler don't call it again.
        connect(edit, &QLineEdit::textEdited, this, [this, channel] { OnRgbChange(channel); });
        m_channels[std::size_t(channel)] = edit;
    }
    m_name->setObjectName(QString::number(IDC_NAME));
    m_name->setGeometry(232, 210, 224, 22);
    m_name->installEventFilter(this);
    m_add->setObjectName(QString::number(IDC_ADD));
    m_add->setGeometry(232, 244, 64, BUTTON_HEIGHT);
    m_modify->setObjectName(QString::number(IDC_MODIFY));
    m_modify->setGeometry(301, 244, 64, BUTTON_HEIGHT);
    m_delete->setObjectName(QString::number(IDC_DELETE));
    m_delete->setGeometry(370, 244, 86, BUTTON_HEIGHT);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setGeometry(386, 292, 70, 26);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_modify, &QPushButton::clicked, this, [this] { OnModify(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    m_picker->clicked = [this] { OnColorPicker(); };
    m_luminance->clicked = [this] { OnLuminance(); };
    m_colorList.clicked = [this](int row) { OnListClick(row); };
    m_colorList.keyDown = [this](UINT key) { OnListKeyDown(key); };
}

CCustomColorDialog::~CCustomColorDialog() = default;

int CCustomColorDialog::run()
{
    OnInitDialog();
    return platform::runDialog(*this);
}

void CCustomColorDialog::OnInitDialog()
{
    m_delete->setIcon(QPixmap::fromImage(DeletePicture()));
    m_delete->setIconSize(QSize(DELETE_PICTURE_SIZE, DELETE_PICTURE_SIZE));
    // Must come before SetupList, which reads the file at this path.
    m_path = GetUserColorFilePath();
    SetupList();
    m_name->setMaxLength(NAME_MAX_CHARACTERS);
    m_picker->setColor(Color());
    m_luminance->setColor(Color());
    m_name->clear();
    ShowValues();
    UpdateCountText();
    // This also sends the notify window its message, with row 0, although nothing has changed yet.
    UpdateButtons(0);
}

void CCustomColorDialog::SetupList()
{
    m_colorList.SetColumns({{u"", 0, true}, {u"", ROW_NUMBER_WIDTH, true},
        {platform::loadString(IDS_COLOR_NAME), NAME_WIDTH, false}});
    // After a failed read the dialog opens with an empty list, whatever the reader had already put
    // into the vector.
    if (!ReadUserColors(m_path, m_colors))
        m_colors.clear();
    FillFromColors(m_colors);
}

void CCustomColorDialog::UpdateCountText()
{
    // Both numbers are padded to two places: 5 colours of 80 read " 5 / 80" between the outer
    // blanks.
    m_count->setText(QString::fromStdU16String(NumberText("   %2d / %2d  ", int(m_colors.size()), CUSTOM_COLOR_MAX)));
}

void CCustomColorDialog::UpdateButtons(int show)
{
    m_add->setEnabled(int(m_colors.size()) < CUSTOM_COLOR_MAX);
    const bool marked = !m_colors.empty() && m_colorList.SelectionMark() >= 0;
    m_delete->setEnabled(marked);
    m_modify->setEnabled(marked);
    // Deleting row 0 passes -1: nothing is scrolled, but the message below still goes out with -1
    // in its LPARAM.
    if (show >= 0)
        m_colorList.ensureVisible(show);
    // Sent for a mere row selection too, so the receiver can't take it as proof that the list has
    // changed.
    if (m_notify)
        platform::sendMessage(m_notify, {WM_CUSTOM_COLORS_CHANGED, 0, LPARAM(show)});
}

void CCustomColorDialog::OnListClick(int row)
{
    // A negative row is no item; the selection and the colour being edited stay as they are.
    if (row < 0)
        return;
    m_colorList.SelectOnly(row);
    LoadSelected(row);
    UpdateButtons(row);
}

void CCustomColorDialog::OnListKeyDown(UINT key)
{
    HandleListKey(key, [this](int row) {
        LoadSelected(row);
        UpdateButtons(row);
    });
}

void CCustomColorDialog::LoadSelected(int row)
{
    // Without an item at this row the boxes, the name and the pickers keep their contents.
    const tagColorListItem* item = m_colorList.GetItem(row);
    if (!item)
        return;
    // Color() is put together from these three bytes, so they are set before the pickers and boxes
    // are refreshed.
    m_red = item->record.red;
    m_green = item->record.green;
    m_blue = item->record.blue;
    m_name->setText(QString::fromStdU16String(ThreadNameOf(item->record)));
    m_picker->setColor(Color());
    m_luminance->setColor(Color());
    ShowValues();
}

void CCustomColorDialog::ShowValues()
{
    m_channels[0]->setText(ByteText(m_red));
    m_channels[1]->setText(ByteText(m_green));
    m_channels[2]->setText(ByteText(m_blue));
}

void CCustomColorDialog::ShowPickedColor(COLORREF color)
{
    // Red is the low byte of a COLORREF: 0x000080FF gives red 255, green 128 and blue 0.
    m_red = GetRValue(color);
    m_green = GetGValue(color);
    m_blue = GetBValue(color);
    ShowValues();
    update();
}

void CCustomColorDialog::OnColorPicker()
{
    // Only the other picker needs setting, as the clicked one already holds the colour;
    // OnLuminance does the same the other way round.
    m_luminance->setColor(m_picker->color());
    ShowPickedColor(m_picker->color());
}

void CCustomColorDialog::OnLuminance()
{
    m_picker->setColor(m_luminance->color());
    ShowPickedColor(m_luminance->color());
}

bool CCustomColorDialog::TakeValues()
{
    BYTE* fields[3] = {&m_red, &m_green, &m_blue};
    for (int channel = 0; channel < 3; ++channel) {
        QLineEdit* edit = m_channels[std::size_t(channel)];
        // The exchange works on a copy, so a refused number never reaches the stored byte. The
        // boxes are taken in order: with 300 in the green box, red is already stored, green falls
        // back to its old value and blue is not looked at.
        int value = *fields[channel];
        if (!platform::exchangeInteger(0, edit->text().toStdU16String(), 0, 255, value, TAVELNOR_RANGE_CHECK)) {
            edit->setText(ByteText(*fields[channel]));
            edit->setFocus();
            edit->selectAll();
            return false;
        }
        *fields[channel] = BYTE(value);
    }
    return true;
}

void CCustomColorDialog::OnRgbChange(int channel)
{
    QLineEdit* edit = m_channels[std::size_t(channel)];
    // An emptied box turns into a selected "0", so the next digit replaces it: typing 7 gives "7"
    // and not "07".
    if (edit->text().isEmpty()) {
        edit->setText(QStringLiteral("0"));
        edit->selectAll();
    }
    // The result can be ignored here: after a refusal the byte still has its old value, so the
    // pickers get a valid colour either way.
    TakeValues();
    m_picker->setColor(Color());
    m_luminance->setColor(Color());
    update();
}

void CCustomColorDialog::GetNameFromEdit(tagColorData& color)
{
    const QString trimmed = m_name->text().trimmed();
    // Written back only when blanks were cut, because setText moves the cursor and clears the
    // box's undo history.
    if (trimmed != m_name->text())
        m_name->setText(trimmed);
    SetColorName(color, platform::utf16ToAnsi(trimmed.toStdU16String()));
}

void CCustomColorDialog::Save()
{
    // The folder maker's answer is not looked at; if the folder is missing, the write below fails
    // and gives the warning.
    if (m_makeFolder)
        m_makeFolder();
    // Zero means written. After a failure the change stays in m_colors, and since the whole list
    // is written each time, the next Save that works includes it.
    if (WriteUserColors(m_path, m_colors) != 0)
        ShowStringMessage(0, IDS_USER_COLORS_NOT_SAVED, IDS_WARNING, platform::MessageIcon::Warning);
}

void CCustomColorDialog::OnAdd()
{
    // The boxes are checked first, so a wrong number is reported even when the list is full.
    if (!TakeValues() || int(m_colors.size()) >= CUSTOM_COLOR_MAX)
        return;
    tagColorData color;
    color.red = m_red;
    color.green = m_green;
    color.blue = m_blue;
    color.makerId = 0;
    color.number = -1;
    GetNameFromEdit(color);
    m_colors.push_back(color);
    FillFromColors(m_colors);
    UpdateCountText();
    Save();
    // The new colour is the last one: with five colours now in the list, row 4 is scrolled into
    // view. It is not selected here.
    UpdateButtons(int(m_colors.size()) - 1);
}

void CCustomColorDialog::OnModify()
{
    if (!TakeValues())
        return;
    const int row = m_colorList.SelectionMark();
    if (row < 0 || row >= int(m_colors.size()))
        return;
    // Changed in place, so the entry keeps its position, its makerId and its number.
    tagColorData& color = m_colors[std::size_t(row)];
    color.red = m_red;
    color.green = m_green;
    color.blue = m_blue;
    GetNameFromEdit(color);
    FillFromColors(m_colors);
    Save();
    // Selected after the refill and before UpdateButtons, which reads the selection mark to enable
    // Modify and Delete.
    m_colorList.SelectOnly(row);
    UpdateButtons(row);
}

void CCustomColorDialog::OnDelete()
{
    const int row = m_colorList.SelectionMark();
    if (row < 0 || row >= int(m_colors.size()))
        return;
    // Any answer other than Yes, closing the box included, leaves the colour in the list.
    if (ShowStringMessage(0, IDS_DELETE_CUSTOM_COLOR, IDS_CONFIRM_DELETING, platform::MessageIcon::Question,
            platform::MessageButtons::YesNo)
        != platform::ANSWER_YES)
        return;
    m_colors.erase(m_colors.begin() + row);
    FillFromColors(m_colors);
    UpdateCountText();
    Save();
    // The row above the deleted one is shown: deleting row 2 shows row 1, and deleting row 0
    // passes -1.
    UpdateButtons(row - 1);
}
